#include "progress/learner_progress.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "progress/display_text.h"

namespace {

// Hashes a learner's name eight bytes at a time, mixing well enough for the low bits to serve.
std::uint64_t nameHash(const std::string& name) {
  const char* bytes = name.data();
  std::size_t left = name.size();
  std::uint64_t hash = left * 0x9E3779B97F4A7C15u;
  while (left > 0) {
    std::uint64_t word = 0;
    const std::size_t taken = left < 8 ? left : 8;
    std::memcpy(&word, bytes, taken);
    hash = (hash ^ word) * 0xBF58476D1CE4E5B9u;
    hash ^= hash >> 31;
    bytes += taken;
    left -= taken;
  }
  hash *= 0x94D049BB133111EBu;
  return hash ^ (hash >> 29);
}

// A number with one decimal, as a cell shows it; with its sign always for a difference.
std::string oneDecimal(double value, bool withSign = false) {
  char text[64];
  std::snprintf(text, sizeof text, withSign ? "%+.1f" : "%.1f", value);
  return text;
}

}  // namespace

void LearnerProgress::add(const RoundRecord& round) {
  if (rounds_ == 0) {
    first_ = round.ended;
    bestPercent_ = round.percent;
    bestPerformance_ = round.performance;
  }
  if (rounds_ < TREND_ROUNDS) firstPercents_[rounds_] = round.percent;
  lastPercents_[rounds_ % TREND_ROUNDS] = round.percent;
  ++rounds_;
  last_ = round.ended;
  percentSum_ += static_cast<std::uint64_t>(round.percent);
  elapsedSum_ += static_cast<double>(round.elapsedSeconds);
  bestPercent_ = std::max(bestPercent_, round.percent);
  bestPerformance_ = std::max(bestPerformance_, round.performance);
  latestGrade_ = round.grade;
}

double LearnerProgress::meanPercent() const {
  return rounds_ == 0 ? 0 : static_cast<double>(percentSum_) / static_cast<double>(rounds_);
}

double LearnerProgress::meanElapsedSeconds() const {
  return rounds_ == 0 ? 0 : elapsedSum_ / static_cast<double>(rounds_);
}

bool LearnerProgress::trend(double& points) const {
  if (rounds_ < 2) return false;
  const std::uint64_t each = std::min<std::uint64_t>(TREND_ROUNDS, rounds_ / 2);
  std::int64_t firstSum = 0;
  std::int64_t lastSum = 0;
  for (std::uint64_t i = 0; i < each; ++i) {
    firstSum += firstPercents_[i];
    lastSum += lastPercents_[(rounds_ - 1 - i) % TREND_ROUNDS];
  }
  points = static_cast<double>(lastSum - firstSum) / static_cast<double>(each);
  return true;
}

std::size_t ProgressTable::add(const RoundRecord& round) {
  const std::uint64_t hash = nameHash(round.learner);
  const Slot* slot = &slotFor(round.learner, hash);
  if (slot->learner == SIZE_MAX) {
    if (2 * (learners_.size() + 1) > slots_.size()) {
      grow();
      slot = &slotFor(round.learner, hash);
    }
    Slot& fresh = slots_[static_cast<std::size_t>(slot - slots_.data())];
    fresh.hash = hash;
    fresh.learner = learners_.size();
    learners_.emplace_back(round.learner);
  }
  const std::size_t index = slot->learner;
  learners_[index].add(round);
  if (rounds_ == 0 || round.ended.key < earliestKey_) earliestKey_ = round.ended.key;
  if (rounds_ == 0 || round.ended.key > latestKey_) latestKey_ = round.ended.key;
  ++rounds_;
  return index;
}

std::size_t ProgressTable::find(const std::string& name) const {
  return slotFor(name, nameHash(name)).learner;
}

const ProgressTable::Slot& ProgressTable::slotFor(const std::string& name,
                                                  std::uint64_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = static_cast<std::size_t>(hash) & mask;; at = (at + 1) & mask) {
    const Slot& slot = slots_[at];
    if (slot.learner == SIZE_MAX || (slot.hash == hash && learners_[slot.learner].name() == name)) {
      return slot;
    }
  }
}

void ProgressTable::grow() {
  std::vector<Slot> old(slots_.size() * 2);
  old.swap(slots_);
  const std::size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.learner == SIZE_MAX) continue;
    std::size_t at = static_cast<std::size_t>(slot.hash) & mask;
    while (slots_[at].learner != SIZE_MAX) at = (at + 1) & mask;
    slots_[at] = slot;
  }
}

std::vector<std::size_t> ProgressTable::byName() const {
  std::vector<std::size_t> order(learners_.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
    return learners_[a].name() < learners_[b].name();
  });
  return order;
}

void ProgressTable::print(std::FILE* out) const {
  static const char* const HEADINGS[] = {"rounds",    "first",      "last",
                                         "mean %",    "best %",     "best rating",
                                         "mean secs", "last grade", "trend"};
  constexpr std::size_t COLUMNS = sizeof HEADINGS / sizeof HEADINGS[0];
  std::vector<std::vector<std::string>> rows;
  rows.emplace_back(std::begin(HEADINGS), std::end(HEADINGS));
  const std::vector<std::size_t> order = byName();
  for (const std::size_t index : order) {
    const LearnerProgress& learner = learners_[index];
    std::vector<std::string> cells;
    char date[ISO_DATE_SIZE];
    cells.push_back(std::to_string(learner.rounds()));
    formatIsoDate(learner.firstEnded(), date);
    cells.emplace_back(date);
    formatIsoDate(learner.lastEnded(), date);
    cells.emplace_back(date);
    cells.push_back(oneDecimal(learner.meanPercent()));
    cells.push_back(std::to_string(learner.bestPercent()));
    cells.push_back(std::to_string(learner.bestPerformance()));
    cells.push_back(oneDecimal(learner.meanElapsedSeconds()));
    cells.emplace_back(learner.latestGrade());
    double points = 0;
    if (learner.trend(points)) {
      cells.push_back(oneDecimal(points, true));
    } else {
      cells.emplace_back();
    }
    rows.push_back(std::move(cells));
  }
  std::size_t widths[COLUMNS] = {};
  for (const auto& cells : rows) {
    for (std::size_t column = 0; column < COLUMNS; ++column) {
      widths[column] = std::max(widths[column], cells[column].size());
    }
  }
  for (std::size_t row = 0; row < rows.size(); ++row) {
    std::string line;
    for (std::size_t column = 0; column < COLUMNS; ++column) {
      const std::string& cell = rows[row][column];
      line.append(widths[column] - cell.size(), ' ');  // numbers and dates to the right
      line += cell;
      line += "  ";
    }
    line += row == 0 ? std::string("learner") : printableText(learners_[order[row - 1]].name());
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), out);
  }
}
