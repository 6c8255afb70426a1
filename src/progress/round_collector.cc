/*
 * Each round is taken once, keyed by its end and a hash of its block text, and passed to the
 * table, the CSV rows and the chart's points. Each round is ordered by the latest end seen so far
 * in its file, then by the count of rounds taken.
 */
#include "progress/round_collector.h"

#include <algorithm>

RoundCollector::RoundCollector(std::FILE* csvOut, bool inOrder, bool chart)
    : csv_(csvOut != nullptr ? std::make_unique<CsvRows>(csvOut, inOrder) : nullptr),
      chart_(chart) {}

void RoundCollector::add(const RoundRecord& round, std::string_view blockText) {
  if (!remember({round.ended.key, std::hash<std::string_view>()(blockText)})) {
    ++repeated_;
    return;
  }
  fileLatest_ = std::max(fileLatest_, round.ended.key);
  // A round ending at 8 read after one ending at 10 gets order (10, 1) after (10, 0), so it stays
  // after it.
  const RoundOrder order{fileLatest_, sequence_++};
  table_.add(round, order);
  if (csv_ != nullptr) csv_->add(round, order);
  if (chart_) {
    chartPoints_.try_emplace(round.learner)
        .first->second.emplace_back(order, ChartRound{round.ended.key, round.percent});
  }
}

bool RoundCollector::remember(const Fingerprint& fingerprint) {
  std::vector<Fingerprint>& inOrder = fingerprintsInOrder_;
  // Only a fingerprint above the last one is appended, which keeps the vector sorted for
  // binary_search.
  if (inOrder.empty() || inOrder.back() < fingerprint) {
    inOrder.push_back(fingerprint);
    return true;
  }
  return !std::binary_search(inOrder.begin(), inOrder.end(), fingerprint) &&
         otherFingerprints_.insert(fingerprint).second;
}

void RoundCollector::finishCsv() {
  if (csv_ != nullptr) csv_->finish();
}

std::vector<ChartLearner> RoundCollector::chartLearners() {
  std::vector<ChartLearner> learners;
  for (auto& [name, points] : chartPoints_) {
    // Sorting by order puts the points back in reading order within each file.
    std::sort(points.begin(), points.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    learners.push_back(ChartLearner{name, {}});
    learners.back().rounds.reserve(points.size());
    for (const auto& point : points) learners.back().rounds.push_back(point.second);
  }
  return learners;
}
