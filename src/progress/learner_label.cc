#include "progress/learner_label.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "progress/display_text.h"
#include "progress/round_list.h"

namespace {

// The characters that show as nothing but space: Unicode's white space but for the control
// characters (which printableText shows as "\xHH"), and the zero-width ones (a space, a joiner, a
// byte order mark) that a name copied from elsewhere may bring along.
constexpr std::array<std::string_view, 22> INVISIBLE = {
    " ",      "\u00A0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003", "\u2004",
    "\u2005", "\u2006", "\u2007", "\u2008", "\u2009", "\u200A", "\u200B", "\u2028",
    "\u2029", "\u202F", "\u205F", "\u2060", "\u3000", "\uFEFF"};

}  // namespace

bool isBlankName(std::string_view name) {
  // A letter, digit or mark of ASCII shows: found at once in most names, where making the key
  // and matching it took 2% of the time of --html on 100,000 learners.
  if (std::any_of(name.begin(), name.end(), [](char c) { return c > ' ' && c <= '~'; })) {
    return false;
  }
  const std::string key = learnerKey(name);
  std::string_view rest = key;
  while (!rest.empty()) {
    const auto* found = std::find_if(INVISIBLE.begin(), INVISIBLE.end(), [rest](auto space) {
      return rest.substr(0, space.size()) == space;
    });
    if (found == INVISIBLE.end()) return false;
    rest.remove_prefix(found->size());
  }
  return true;
}

std::string learnerLabel(std::string_view name) {
  return isBlankName(name) ? std::string(NO_NAME_LABEL) : printableText(name);
}

std::string shortenedLabel(std::string_view name, std::size_t columns) {
  return isBlankName(name) ? std::string(NO_NAME_LABEL) : shortenedText(name, columns);
}

std::string_view shortenedLabel(std::string_view name, std::size_t columns, std::string& room) {
  // Printable ASCII within `columns`, not all blanks, is shown as it is: as most names are, where
  // making the label as a text took 220 instructions a learner of the table of 100,000.
  if (name.size() <= columns &&
      std::all_of(name.begin(), name.end(), [](char c) { return c >= ' ' && c <= '~'; }) &&
      name.find_first_not_of(' ') != std::string_view::npos) {
    return name;
  }
  room = shortenedLabel(name, columns);
  return room;
}

std::string isolatedLabel(std::string_view name, std::size_t columns) {
  return isBlankName(name) ? std::string(NO_NAME_LABEL)
                           : isolatedText(shortenedText(name, columns));
}

std::string isolatedHtmlLabel(std::string_view name) {
  return isBlankName(name) ? std::string(NO_NAME_LABEL) : isolatedHtmlName(name);
}

std::string panelLabel(std::string_view name, const LearnerSummary& summary) {
  std::string label = isolatedLabel(name) + ": " + counted(summary.rounds, "round") + ", mean " +
                      std::to_string(std::lround(summary.meanPercent)) + "%";
  if (summary.hasTrend) {
    label += summary.trend > 0 ? ", rising" : summary.trend < 0 ? ", falling" : ", level";
  }
  if (summary.needsHelp) label += ", " + std::string(NEEDS_HELP);
  return label;
}
