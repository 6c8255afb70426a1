/*
 * Narrows a RoundList to the learners a teacher chose, from a class list, from --learner names or
 * both. parseClassList turns text into pupils, one a line, each with the spellings between its
 * bars, and refuses two lines whose spellings share a learnerKey. readClassList feeds it a file
 * read up to a size cap. keepChosenLearners then merges every record learner whose key matches a
 * chosen one, sorts the chosen by name and renumbers the rounds that stay. leftOutText words what
 * LeftOut collected.
 */
#include "progress/class_list.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <numeric>
#include <utility>

#include "platform/platform.h"
#include "progress/display_text.h"

namespace {

// Dropped only at the very start of the text; one inside a line stays part of that line.
constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
constexpr std::string_view BLANKS = " \t";

// An all-blank view gives an empty one, so callers can skip blank lines and fields; " Sam\t" gives
// "Sam".
std::string_view withoutBlanksAround(std::string_view text) {
  const std::size_t first = text.find_first_not_of(BLANKS);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(BLANKS) - first + 1);
}

}  // namespace

bool parseClassList(std::string_view text, std::vector<ClassPupil>& pupils, std::string& problem) {
  if (text.substr(0, BYTE_ORDER_MARK.size()) == BYTE_ORDER_MARK) {
    text.remove_prefix(BYTE_ORDER_MARK.size());
  }
  // The line and the spelling that first gave each key.
  std::map<std::string, std::pair<std::size_t, std::string_view>> firstOfKey;
  // Blank and comment lines are counted too, so the numbers in messages match what an editor
  // shows. A last line without LF ends where find gives npos and min turns it into the text's end.
  for (std::size_t number = 1; !text.empty(); ++number) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    // A CR is stripped before the UTF-8 test, so CR LF files read like LF files.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!isUtf8(line)) {
      problem = "line " + std::to_string(number) + " is not UTF-8";
      return false;
    }
    const std::string_view trimmed = withoutBlanksAround(line);
    if (trimmed.empty() || trimmed[0] == '#') continue;
    ClassPupil pupil{{}, number};
    // The test uses <= so the field after the last bar is read: for "Samuel | Sam" the bar is at
    // 7, "Samuel" is taken, at becomes 8, then "Sam" runs to 12 and at becomes 13, which ends the
    // loop. Empty fields such as those of "Sam||" are skipped.
    for (std::size_t at = 0; at <= trimmed.size();) {
      const std::size_t bar = std::min(trimmed.find('|', at), trimmed.size());
      const std::string_view spelling = withoutBlanksAround(trimmed.substr(at, bar - at));
      at = bar + 1;
      if (spelling.empty()) continue;
      // The same key twice on one line is accepted and both spellings are kept; only a key first
      // seen on another line is refused.
      const auto [first, isNew] = firstOfKey.try_emplace(learnerKey(spelling), number, spelling);
      if (!isNew && first->second.first != number) {
        problem = "lines " + std::to_string(first->second.first) + " and " +
                  std::to_string(number) + " name one pupil, " + quotedName(first->second.second) +
                  " and " + quotedName(spelling);
        return false;
      }
      pupil.spellings.emplace_back(spelling);
    }
    // A line of only bars and blanks gives no pupil.
    if (!pupil.spellings.empty()) pupils.push_back(std::move(pupil));
  }
  return true;
}

bool readClassList(const std::string& path, std::vector<ClassPupil>& pupils, std::string& problem) {
  const std::string named = "the class list " + quotedName(path);
  // A folder is not opened: POSIX systems would fail only at the first read.
  FileStatus status;
  const bool folder = fileStatus(path.c_str(), status) && status.directory;
  std::FILE* file = folder ? nullptr : std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    problem = "cannot open " + named + ": " + std::strerror(folder ? EISDIR : errno);
    return false;
  }
  std::string text;
  char chunk[65536];
  std::size_t got = 0;
  // Reading stops once the text passes the cap, so at most one chunk beyond it is held; going past
  // the cap is what lets the size test below see a list that is too long.
  while (text.size() <= CLASS_LIST_MOST_BYTES &&
         (got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
    text.append(chunk, got);
  }
  // errno is taken before fclose, which may change it.
  const int error = std::ferror(file) != 0 ? errno : 0;
  std::fclose(file);
  if (error != 0) {
    problem = "cannot read " + named + ": " + std::strerror(error);
    return false;
  }
  if (text.size() > CLASS_LIST_MOST_BYTES) {
    problem = named + " is too long: more than " +
              std::to_string(CLASS_LIST_MOST_BYTES / 1024 / 1024) + " MiB";
    return false;
  }
  if (!parseClassList(text, pupils, problem)) {
    problem = named + ": " + problem;
    return false;
  }
  return true;
}

bool keepChosenLearners(RoundList& list, const LearnerChoice& choice, LeftOut& leftOut,
                        std::string& problem) {
  // The learners chosen, each with the name it is shown by and the keys of its names.
  std::vector<Learner> kept;
  std::map<std::string, std::size_t> keptOfKey;
  if (choice.byClass) {
    // The parser keeps keys distinct between lines, so a key maps to one pupil; emplace keeps the
    // first index.
    std::map<std::string, std::size_t> pupilOfKey;
    for (std::size_t i = 0; i < choice.classList.size(); ++i) {
      for (const std::string& spelling : choice.classList[i].spellings) {
        pupilOfKey.emplace(learnerKey(spelling), i);
      }
    }
    // With no --learner, every pupil starts out named.
    std::vector<bool> named(choice.classList.size(), choice.learners.empty());
    for (const std::string& name : choice.learners) {
      const auto pupil = pupilOfKey.find(learnerKey(name));
      if (pupil == pupilOfKey.end()) {
        problem = quotedName(name) + " is not on the class list " + quotedName(choice.classPath);
        return false;
      }
      named[pupil->second] = true;
    }
    // classList.size() marks a pupil not yet in kept; the map is walked in key order, so pupils
    // enter kept in the order of their smallest key.
    std::vector<std::size_t> keptOfPupil(choice.classList.size(), choice.classList.size());
    for (const auto& [key, pupil] : pupilOfKey) {
      if (!named[pupil]) continue;
      if (keptOfPupil[pupil] == choice.classList.size()) {
        keptOfPupil[pupil] = kept.size();
        kept.push_back(Learner{choice.classList[pupil].spellings[0], {}});
      }
      keptOfKey.emplace(key, keptOfPupil[pupil]);
    }
  } else {
    for (const std::string& name : choice.learners) {
      // Names given twice under one key keep the first and its slot.
      if (keptOfKey.emplace(learnerKey(name), kept.size()).second) {
        kept.push_back(Learner{name, {}});
      }
    }
  }

  // Where each learner of the list goes, or kept.size() if nowhere.
  std::vector<std::size_t> keptOf(list.learners.size(), kept.size());
  // Every learner of the records whose key matches goes into one kept learner, so that learner's
  // spellings and copies add up across all those spellings.
  for (std::size_t i = 0; i < list.learners.size(); ++i) {
    const Learner& learner = list.learners[i];
    const auto found = keptOfKey.find(learnerKey(learner.name));
    if (found == keptOfKey.end()) continue;
    Learner& into = kept[found->second];
    // Named on the command line alone, a learner keeps the spelling of the records.
    if (!choice.byClass) into.name = learner.name;
    into.spellings.insert(into.spellings.end(), learner.spellings.begin(), learner.spellings.end());
    into.repeated += learner.repeated;
    keptOf[i] = found->second;
  }

  std::vector<std::size_t> order(kept.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Sorting indexes rather than learners keeps keptOf valid; position maps each kept index to its
  // place after the sort.
  std::sort(order.begin(), order.end(),
            [&kept](std::size_t a, std::size_t b) { return kept[a].name < kept[b].name; });
  std::vector<std::uint32_t> position(kept.size());
  RoundList chosen;
  chosen.period = list.period;
  for (const std::size_t i : order) {
    position[i] = static_cast<std::uint32_t>(chosen.learners.size());
    std::sort(kept[i].spellings.begin(), kept[i].spellings.end());
    chosen.repeated += kept[i].repeated;
    chosen.learners.push_back(std::move(kept[i]));
  }

  const bool tellLeftOut = choice.byClass && choice.learners.empty();
  // The rounds kept move up in place, in their order: no second list of them.
  std::vector<bool> leftOutHasRounds(list.learners.size(), false);
  std::size_t keptRounds = 0;
  // keptRounds never passes the round being read, so moving rounds forward in place overwrites
  // only rounds already read and keeps their order.
  for (const Round& round : list.rounds) {
    const std::size_t into = keptOf[round.learner];
    if (into == kept.size()) {
      ++leftOut.rounds;
      leftOutHasRounds[round.learner] = true;
      continue;
    }
    Round& moved = list.rounds[keptRounds++];
    moved = round;
    moved.learner = position[into];
  }
  list.rounds.resize(keptRounds);
  chosen.rounds = std::move(list.rounds);
  if (tellLeftOut) {
    for (std::size_t i = 0; i < list.learners.size(); ++i) {
      if (leftOutHasRounds[i]) leftOut.names.push_back(list.learners[i].name);
    }
  } else {
    // Without a class list, or with --learner given, nothing is reported left out.
    leftOut = LeftOut{};
  }
  list = std::move(chosen);
  return true;
}

std::string leftOutText(const LeftOut& leftOut) {
  std::string text = "left out " + counted(leftOut.rounds, "round") + " of " +
                     counted(leftOut.names.size(), "learner") + " not on the class list: ";
  // With 23 names the first 20 are quoted and " and 3 more" follows.
  const std::size_t shown = std::min(leftOut.names.size(), LEFT_OUT_NAMES_SHOWN);
  for (std::size_t i = 0; i < shown; ++i) {
    text += (i == 0 ? "" : ", ") + quotedName(leftOut.names[i]);
  }
  if (shown < leftOut.names.size()) {
    text += " and " + std::to_string(leftOut.names.size() - shown) + " more";
  }
  return text;
}
