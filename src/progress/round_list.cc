#include "progress/round_list.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <new>
#include <numeric>

#include "platform/platform.h"
#include "platform/utf8.h"
#include "progress/sort_keys.h"
#include "records/records_format.h"

namespace {

// Rounds of one second that one run of the copies' index holds together, each looked at when a
// round of that second is read: a file of many more rounds of one second keeps the rest in a map.
constexpr std::uint32_t ONE_SECOND_IN_A_RUN = 16;
// The runs of the copies' index; the texts that would begin more go to the map.
constexpr std::size_t MOST_RUNS = 8;
// The spelling slot that holds none.
constexpr std::uint32_t NO_SPELLING = UINT32_MAX;

// Asks for the memory at `address` to be brought into the cache, where the compiler can.
inline void prefetch(const void* address) {
#if defined(__GNUC__)
  __builtin_prefetch(address);
#else
  (void)address;
#endif
}

// Appends learnerKey(`name`) to `keys`.
void appendLearnerKey(std::string& keys, std::string_view name) {
  name = name.substr(0, wholeCharactersLength(name.data(), name.size()));
  const std::size_t begin = keys.size();
  keys.resize(begin + name.size());
  // Written in place into room for the whole name, not appended a byte at a time: the keys of
  // 100,000 learners took 47 million instructions rather than 35.
  auto at = keys.begin() + static_cast<std::ptrdiff_t>(begin);
  const auto first = at;
  bool blank = false;
  for (const char c : name) {
    if (c == ' ' || c == '\t') {
      blank = at != first;
      continue;
    }
    if (blank) *at++ = ' ';
    blank = false;
    *at++ = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  keys.erase(at, keys.end());
}

}  // namespace

std::string learnerKey(std::string_view name) {
  std::string key;
  appendLearnerKey(key, name);
  return key;
}

void RoundCollector::expect(std::uint64_t bytes) {
  // No block is shorter than its template without its eleven conversions and with one byte for
  // its "%%" and 24 for each of its two clock texts. Rounds reserved and never read take no
  // memory, only addresses; where those run short the list grows as it must.
  constexpr std::uint64_t CONVERSIONS = 11;
  constexpr std::uint64_t CLOCK_TEXT = 24;
  constexpr std::uint64_t SHORTEST_BLOCK =
      sizeof(LOG_BLOCK) - 1 - 2 * CONVERSIONS - 1 + 2 * CLOCK_TEXT;
  const std::uint64_t rounds = texts_.size() + bytes / SHORTEST_BLOCK;
  if (rounds > texts_.capacity() && rounds < std::numeric_limits<std::uint32_t>::max()) {
    try {
      texts_.reserve(rounds);
      hashes_.reserve(rounds);
      // In large pages, filling the list takes 2,400 fewer page faults for 100 MB of records,
      // 3% of the time of reading them.
      adviseLargePages(texts_.data(), texts_.capacity() * sizeof(Round));
      adviseLargePages(hashes_.data(), hashes_.capacity() * sizeof(std::uint64_t));
    } catch (const std::bad_alloc&) {
    }
  }
}

void RoundCollector::add(const RoundRecord& record, std::string_view blockText) {
  if (record.ended.key < latest_) ++stretch_;  // back in time
  latest_ = record.ended.key;
  // The name for its learner, whose place in the spelling table is fetched while the whole text
  // for the round is hashed and looked for: with 100,000 learners the place is seldom in the
  // cache, and waiting for it took a seventh of the time of the table.
  const std::uint64_t nameHash = hash_(record.learner);
  if (!spellingSlots_.empty()) prefetch(&spellingSlots_[nameHash & (spellingSlots_.size() - 1)]);
  const Fingerprint fingerprint{record.ended.key, hash_(blockText)};
  const std::uint32_t index = find(fingerprint);
  const bool tookTime = record.elapsedSeconds > std::chrono::seconds(0);
  if (index == texts_.size()) {
    texts_.push_back(Round{record.ended.key, record.elapsedSeconds,
                           spellingOf(record.learner, nameHash), record.score, record.performance,
                           static_cast<std::uint8_t>(record.percent), record.grade});
    hashes_.push_back(fingerprint.second);
    keep(fingerprint);
    if (!tookTime) tallies_.emplace(index, Tally{stretch_, 1, stretch_, 1, stretch_});
  } else if (tookTime) {  // read again
    ++copies_;
    ++copiesOf_[texts_[index].learner];
  } else {
    Tally& tally = tallies_[index];
    tally.found = tally.stretch == stretch_ ? tally.found + 1 : 1;
    tally.stretch = stretch_;
    if (tally.found >= tally.count) {  // the later stretch, as a copy that has grown since
      tally.count = tally.found;
      tally.counted = stretch_;
    }
    repeats_.push_back(Repeat{index, stretch_, static_cast<std::uint32_t>(texts_.size())});
  }
}

std::uint32_t RoundCollector::find(const Fingerprint& fingerprint) const {
  const auto none = static_cast<std::uint32_t>(texts_.size());
  const WallTime ended = fingerprint.first;
  if (texts_.empty() || ended < earliest_ || ended > last_) return none;
  for (const Run& run : runs_) {
    const auto begin = texts_.begin() + run.begin;
    const auto end = texts_.begin() + run.end;
    auto at =
        run.direction >= 0
            ? std::lower_bound(begin, end, ended,
                               [](const Round& round, WallTime time) { return round.ended < time; })
            : std::lower_bound(begin, end, ended, [](const Round& round, WallTime time) {
                return round.ended > time;
              });
    for (; at != end && at->ended == ended; ++at) {
      const auto index = static_cast<std::uint32_t>(at - texts_.begin());
      if (hashes_[index] == fingerprint.second) return index;
    }
  }
  const auto found = otherFingerprints_.find(fingerprint);
  return found == otherFingerprints_.end() ? none : found->second;
}

void RoundCollector::keep(const Fingerprint& fingerprint) {
  const WallTime ended = fingerprint.first;
  earliest_ = std::min(earliest_, ended);
  last_ = std::max(last_, ended);
  const auto index = static_cast<std::uint32_t>(texts_.size() - 1);
  if (!runs_.empty() && runs_.back().end == index) {  // on with the run of the text before
    Run& run = runs_.back();
    const WallTime before = texts_[index - 1].ended;
    const int direction = ended > before ? 1 : ended < before ? -1 : 0;
    const auto sameSecond = [this, &run, ended] {
      std::uint32_t at = run.end;
      while (at > run.begin && texts_[at - 1].ended == ended) --at;
      return run.end - at;
    };
    if (direction == 0 ? sameSecond() < ONE_SECOND_IN_A_RUN
                       : run.direction == 0 || run.direction == direction) {
      if (run.direction == 0) run.direction = direction;
      ++run.end;
      return;
    }
  }
  if (runs_.size() < MOST_RUNS) {
    runs_.push_back(Run{index, index + 1, 0});
  } else {
    otherFingerprints_.emplace(fingerprint, index);
  }
}

std::uint32_t RoundCollector::spellingOf(std::string_view name, std::uint64_t hash) {
  if (spellings_.size() * 2 >= spellingSlots_.size()) {  // half full: twice the slots
    std::vector<std::pair<std::uint64_t, std::uint32_t>> slots(
        std::max<std::size_t>(64, 2 * spellingSlots_.size()), {0, NO_SPELLING});
    for (const auto& slot : spellingSlots_) {
      if (slot.second == NO_SPELLING) continue;
      std::size_t at = slot.first & (slots.size() - 1);
      while (slots[at].second != NO_SPELLING) at = (at + 1) & (slots.size() - 1);
      slots[at] = slot;
    }
    spellingSlots_.swap(slots);
  }
  const std::size_t mask = spellingSlots_.size() - 1;
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    auto& slot = spellingSlots_[at];
    if (slot.second == NO_SPELLING) {
      slot = {hash, static_cast<std::uint32_t>(spellings_.size())};
      spellings_.emplace_back(name);
      copiesOf_.push_back(0);
      return slot.second;
    }
    if (slot.first == hash && spellings_[slot.second] == name) return slot.second;
  }
}

RoundList RoundCollector::finish() {
  // No longer needed: room for the list. (Assigning {} would keep the vector's room.)
  std::vector<std::uint64_t>().swap(hashes_);
  runs_.clear();
  otherFingerprints_.clear();
  RoundList list;
  // Each text where it was read, in the stretch that counts it: a text that took time at its
  // first reading, one of no time wherever it was found in the stretch that holds it most often.
  const auto counts = [this](std::uint32_t text, const std::uint32_t* stretch) {
    const auto tally = tallies_.find(text);
    return tally == tallies_.end() ||
           tally->second.counted == (stretch != nullptr ? *stretch : tally->second.first);
  };
  const std::size_t read = texts_.size() + repeats_.size();
  if (repeats_.empty() && std::all_of(tallies_.begin(), tallies_.end(), [](const auto& tally) {
        return tally.second.counted == tally.second.first;
      })) {  // no copies: the texts are the rounds
    list.rounds = std::move(texts_);
  } else {
    list.rounds.reserve(read);
    const auto take = [this, &list](std::uint32_t text, bool counted) {
      if (counted) {
        list.rounds.push_back(texts_[text]);
      } else {
        ++copiesOf_[texts_[text].learner];
      }
    };
    auto repeat = repeats_.begin();
    for (std::uint32_t text = 0; text <= texts_.size(); ++text) {
      for (; repeat != repeats_.end() && repeat->after == text; ++repeat) {
        take(repeat->text, counts(repeat->text, &repeat->stretch));
      }
      if (text < texts_.size()) take(text, counts(text, nullptr));
    }
  }
  list.repeated = copies_ + read - list.rounds.size();
  std::vector<Round>& rounds = list.rounds;
  const auto earlier = [](const Round& a, const Round& b) { return a.ended < b.ended; };
  const auto later = [](const Round& a, const Round& b) { return a.ended > b.ended; };
  if (std::is_sorted(rounds.begin(), rounds.end(), earlier)) {
    // as a log is written
  } else if (std::is_sorted(rounds.begin(), rounds.end(), later)) {
    // A log read backwards: turned round in place, where a sort would take room for half of it,
    // and the rounds of each second back in the order they were read.
    std::reverse(rounds.begin(), rounds.end());
    for (auto at = rounds.begin(); at != rounds.end();) {
      const WallTime second = at->ended;
      const auto end = std::find_if(at, rounds.end(),
                                    [second](const Round& round) { return round.ended != second; });
      std::reverse(at, end);
      at = end;
    }
  } else {
    std::stable_sort(rounds.begin(), rounds.end(), earlier);
  }

  // The spellings in the order of their keys, and those of one key in byte order: each
  // learner's spellings together. A std::map of each key to its spellings took 7% of the table's
  // time on 100 MB of 100,000 learners. The keys are kept in one text and compared by their
  // prefixes first (SortKeys): a text a key, and sorting by the keys themselves, took finish 168
  // rather than 140 million instructions for 100,000 learners, and 1,800 page faults more.
  SortKeys keys;
  keys.reserve(
      spellings_.size(),
      std::accumulate(spellings_.begin(), spellings_.end(), std::size_t{0},
                      [](std::size_t sum, const std::string& s) { return sum + s.size(); }));
  for (const std::string& spelling : spellings_) {
    appendLearnerKey(keys.text(), spelling);
    keys.endKey();
  }
  // Each spelling by its key's prefix, so that comparing two mostly looks at neither list; merged,
  // which compares fewer times than std::sort, whose quicksort names numbered in the order read
  // sent to its heap sort: finish took 313 rather than 180 million instructions on 100 MB of
  // 100,000 learners.
  struct Spelling {
    std::uint64_t prefix;  // SortKeys::prefix of its key
    std::uint32_t index;   // in spellings_
  };
  std::vector<Spelling> byKey(spellings_.size());
  for (std::uint32_t i = 0; i < spellings_.size(); ++i) byKey[i] = {keys.prefix(i), i};
  const auto keyOrder = [&keys](const Spelling& a, const Spelling& b) {
    return keys.compare(a.prefix, a.index, b.prefix, b.index);
  };
  std::stable_sort(byKey.begin(), byKey.end(), [this, &keyOrder](const auto& a, const auto& b) {
    const int order = keyOrder(a, b);
    return order != 0 ? order < 0 : spellings_[a.index] < spellings_[b.index];
  });
  // Each learner as the spelling shown and its run of spellings in byKey; a learner is shown in
  // the spelling of most rounds, the latest on a tie.
  struct Shown {
    std::uint32_t spelling;
    std::uint32_t begin;
    std::uint32_t end;
  };
  std::vector<Shown> learners;
  learners.reserve(spellings_.size());
  for (std::uint32_t begin = 0, end = 0; begin < byKey.size(); begin = end) {
    for (end = begin + 1; end < byKey.size() && keyOrder(byKey[begin], byKey[end]) == 0;) ++end;
    learners.push_back(Shown{byKey[begin].index, begin, end});
  }
  if (learners.size() < spellings_.size()) {
    // Each spelling's rounds and latest round, wanted only for learners of several spellings.
    std::vector<std::pair<std::size_t, std::size_t>> uses(spellings_.size());
    for (std::size_t i = 0; i < list.rounds.size(); ++i) {
      uses[list.rounds[i].learner] = {uses[list.rounds[i].learner].first + 1, i};
    }
    for (Shown& learner : learners) {
      learner.spelling =
          std::max_element(byKey.begin() + learner.begin, byKey.begin() + learner.end,
                           [&uses](const Spelling& a, const Spelling& b) {
                             return uses[a.index] < uses[b.index];
                           })
              ->index;
    }
  }
  keys = SortKeys();
  // By name: mostly in that order already, as names of a class differ from their keys alike.
  // Learners are told apart by their keys, so no two have one name.
  const auto byName = [this](const Shown& a, const Shown& b) {
    return spellings_[a.spelling] < spellings_[b.spelling];
  };
  if (!std::is_sorted(learners.begin(), learners.end(), byName)) {
    std::stable_sort(learners.begin(), learners.end(), byName);
  }
  std::vector<std::uint32_t> learnerOf(spellings_.size());
  list.learners.reserve(learners.size());
  // In large pages: 1,000 to 1,500 page faults fewer for 100,000 learners, in as little time. The
  // list is filled to its end, so no large page holds more than the learners need.
  adviseLargePages(list.learners.data(), list.learners.capacity() * sizeof(Learner));
  for (const Shown& shown : learners) {
    Learner& learner = list.learners.emplace_back(Learner{spellings_[shown.spelling], {}});
    learner.spellings.reserve(shown.end - shown.begin);
    for (std::size_t at = shown.begin; at < shown.end; ++at) {
      const std::uint32_t index = byKey[at].index;
      learnerOf[index] = static_cast<std::uint32_t>(list.learners.size() - 1);
      learner.spellings.push_back(std::move(spellings_[index]));  // its name is copied
      learner.repeated += copiesOf_[index];
    }
  }
  for (Round& round : list.rounds) round.learner = learnerOf[round.learner];
  // What was kept to read the rounds goes while the list is put in order and shown: the table of
  // 100,000 learners took 51.0 MiB at its peak with it, 44.7 without.
  std::vector<Round>().swap(texts_);
  std::map<std::uint32_t, Tally>().swap(tallies_);
  std::vector<Repeat>().swap(repeats_);
  std::vector<std::uint64_t>().swap(copiesOf_);
  std::deque<std::string>().swap(spellings_);
  std::vector<std::pair<std::uint64_t, std::uint32_t>>().swap(spellingSlots_);
  return list;
}

void keepPeriod(RoundList& list, const Period& period) {
  list.period = period;
  if (!period.first && !period.last) return;
  // The rounds are in the order they ended, so those of the period lie together.
  const auto endsBefore = [](const Round& round, WallTime time) { return round.ended < time; };
  const auto to = period.last ? std::lower_bound(list.rounds.begin(), list.rounds.end(),
                                                 WallTime{*period.last + Days{1}}, endsBefore)
                              : list.rounds.end();
  list.rounds.erase(to, list.rounds.end());
  const auto from = period.first ? std::lower_bound(list.rounds.begin(), list.rounds.end(),
                                                    WallTime{*period.first}, endsBefore)
                                 : list.rounds.begin();
  list.rounds.erase(list.rounds.begin(), from);

  // The learners left, in their order, and each round's learner among them.
  std::vector<bool> hasRounds(list.learners.size());
  for (const Round& round : list.rounds) hasRounds[round.learner] = true;
  std::vector<std::uint32_t> learnerOf(list.learners.size());
  std::uint32_t kept = 0;
  for (std::uint32_t i = 0; i < list.learners.size(); ++i) {
    if (!hasRounds[i]) continue;
    learnerOf[i] = kept;
    if (kept != i) list.learners[kept] = std::move(list.learners[i]);
    ++kept;
  }
  list.learners.resize(kept);
  for (Round& round : list.rounds) round.learner = learnerOf[round.learner];
}

RoundsByLearner::RoundsByLearner(const RoundList& list)
    : rounds_(list.rounds.size()), starts_(list.learners.size() + 1) {
  for (const Round& round : list.rounds) ++starts_[round.learner + 1];
  std::partial_sum(starts_.begin(), starts_.end(), starts_.begin());
  std::vector<std::size_t> next(starts_.begin(), starts_.end() - 1);
  for (const Round& round : list.rounds) rounds_[next[round.learner]++] = &round;
}

RoundsByLearner::RoundsByLearner(const std::vector<std::vector<const Round*>>& lists) {
  for (const std::vector<const Round*>& rounds : lists) {
    rounds_.insert(rounds_.end(), rounds.begin(), rounds.end());
    starts_.push_back(rounds_.size());
  }
}

RoundsByLearner roundsOfEachLearner(const RoundList& list) { return RoundsByLearner(list); }
