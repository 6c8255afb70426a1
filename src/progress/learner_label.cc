#include "progress/learner_label.h"

#include <cmath>

#include "progress/display_text.h"
#include "progress/round_list.h"

std::string learnerLabel(std::string_view name) {
  return learnerKey(name).empty() ? std::string(NO_NAME_LABEL) : printableText(name);
}

std::string panelLabel(std::string_view name, const LearnerSummary& summary) {
  std::string label = learnerLabel(name) + ": " + counted(summary.rounds, "round") + ", mean " +
                      std::to_string(std::lround(summary.meanPercent)) + "%";
  if (summary.hasTrend) {
    label += summary.trend > 0 ? ", rising" : summary.trend < 0 ? ", falling" : ", level";
  }
  return label;
}
