/*
 * Keeps each learner's running figures as rounds arrive in any order, and prints them as an
 * aligned table. ProgressTable::add finds or creates the learner under its name and passes the
 * round, with its RoundOrder, to LearnerProgress::add. That call updates the sums and the bests
 * and keeps only the TREND_ROUNDS earliest and latest marks by that order, which trend later
 * reads. print walks the map in byte order of names, turns each learner into a row of text cells
 * and pads each column to its widest cell.
 */
#include "progress/learner_progress.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>
#include <vector>

#include "progress/display_text.h"
#include "progress/log_time.h"

namespace {

// A number with one decimal, as printf's "%.1f" writes it; with its sign always for a
// difference ("%+.1f").
std::string oneDecimal(double value, bool withSign = false) {
  char text[400];  // room for any double
  const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 1);
  std::string cell(text, written.ptr);
  // to_chars already writes a minus for a negative value, so only the other values get a '+'.
  if (withSign && cell.front() != '-') cell.insert(0, 1, '+');
  return cell;
}

std::string isoDate(const LogTime& time) {
  char date[ISO_DATE_SIZE];
  formatIsoDate(time, date);
  return date;
}

}  // namespace

void LearnerProgress::add(const RoundRecord& round, const RoundOrder& order) {
  const Mark mark{order, round.percent};
  const auto before = [](const Mark& a, const Mark& b) { return a.order < b.order; };
  // How many slots of first_ and last_ are filled: the rounds so far, but at most TREND_ROUNDS.
  const std::size_t held = static_cast<std::size_t>(std::min<std::uint64_t>(rounds_, TREND_ROUNDS));
  // The first round seeds the bests, so they hold the greatest value seen even where every value
  // is below the fields' starting 0.
  if (rounds_ == 0) {
    bestPercent_ = round.percent;
    bestPerformance_ = round.performance;
  }
  // Once first_ is full, a round goes in only if it comes before the latest mark held there; the
  // short circuit keeps first_[held - 1] from being read while held is 0.
  if (held < TREND_ROUNDS || mark.order < first_[held - 1].order) {  // among the first
    Mark* const end = first_ + std::min<std::size_t>(held + 1, TREND_ROUNDS);
    Mark* const at = std::upper_bound(first_, end - 1, mark, before);
    // Shifts the later marks up one slot; when first_ is full, end is first_ + TREND_ROUNDS and
    // the latest mark falls off.
    std::copy_backward(at, end - 1, end);
    *at = mark;
    if (at == first_) firstEnded_ = round.ended;
  }
  if (held < TREND_ROUNDS || last_[0].order < mark.order) {  // among the last
    Mark* const end = last_ + held;
    Mark* const at = std::upper_bound(last_, end, mark, before);
    if (held < TREND_ROUNDS) {
      std::copy_backward(at, end, end + 1);
      *at = mark;
    } else {
      // With last_ full, the earliest mark drops off the front and the marks before the insertion
      // point move down one. For example, with orders 1 to 5 and a new 3.5, at points at 4; 2 and
      // 3 move to slots 0 and 1, and 3.5 goes into slot 2.
      std::copy(last_ + 1, at, last_);
      *(at - 1) = mark;
    }
    // Only a round that sorts past every held mark is the latest, so only then do its end and
    // grade replace the stored ones.
    if (at == end) {
      lastEnded_ = round.ended;
      latestGrade_ = round.grade;
    }
  }
  ++rounds_;
  percentSum_ += static_cast<std::uint64_t>(round.percent);
  elapsedSum_ += static_cast<double>(round.elapsedSeconds);
  bestPercent_ = std::max(bestPercent_, round.percent);
  bestPerformance_ = std::max(bestPerformance_, round.performance);
}

double LearnerProgress::meanPercent() const {
  return rounds_ == 0 ? 0 : static_cast<double>(percentSum_) / static_cast<double>(rounds_);
}

double LearnerProgress::meanElapsedSeconds() const {
  return rounds_ == 0 ? 0 : elapsedSum_ / static_cast<double>(rounds_);
}

bool LearnerProgress::trend(double& points) const {
  if (rounds_ < 2) return false;
  const std::size_t held = static_cast<std::size_t>(std::min<std::uint64_t>(rounds_, TREND_ROUNDS));
  // each is at most half the rounds, so the two ends never share a round: with 3 rounds, each is
  // 1, and first_[0] is compared with last_[2].
  const std::size_t each =
      static_cast<std::size_t>(std::min<std::uint64_t>(TREND_ROUNDS, rounds_ / 2));
  std::int64_t firstSum = 0;
  std::int64_t lastSum = 0;
  for (std::size_t i = 0; i < each; ++i) {
    firstSum += first_[i].percent;
    lastSum += last_[held - 1 - i].percent;
  }
  points = static_cast<double>(lastSum - firstSum) / static_cast<double>(each);
  return true;
}

void ProgressTable::add(const RoundRecord& round, const RoundOrder& order) {
  learners_.try_emplace(round.learner).first->second.add(round, order);
  // The first round seeds both bounds, so the starting zero never counts as a round's end.
  if (rounds_ == 0 || round.ended.key < earliestKey_) earliestKey_ = round.ended.key;
  if (rounds_ == 0 || round.ended.key > latestKey_) latestKey_ = round.ended.key;
  ++rounds_;
}

void ProgressTable::print(std::FILE* out) const {
  using Row = std::array<std::string, 10>;  // the learner's name last
  std::vector<Row> rows = {{"rounds", "first", "last", "mean %", "best %", "best rating",
                            "mean secs", "last grade", "trend", "learner"}};
  rows.reserve(learners_.size() + 1);
  for (const auto& [name, learner] : learners_) {
    double points = 0;
    rows.push_back(
        {std::to_string(learner.rounds()), isoDate(learner.firstEnded()),
         isoDate(learner.lastEnded()), oneDecimal(learner.meanPercent()),
         std::to_string(learner.bestPercent()), std::to_string(learner.bestPerformance()),
         oneDecimal(learner.meanElapsedSeconds()), learner.latestGrade(),
         learner.trend(points) ? oneDecimal(points, true) : std::string(), printableText(name)});
  }
  constexpr std::size_t ALIGNED = 9;  // columns before the name
  std::size_t widths[ALIGNED] = {};
  // The heading row is measured too, so each column is as wide as its widest cell or its heading.
  for (const Row& cells : rows) {
    for (std::size_t column = 0; column < ALIGNED; ++column) {
      widths[column] = std::max(widths[column], cells[column].size());
    }
  }
  std::string line;
  for (const Row& cells : rows) {
    line.clear();
    for (std::size_t column = 0; column < ALIGNED; ++column) {
      line.append(widths[column] - cells[column].size(), ' ');  // numbers and dates to the right
      line += cells[column];
      line += "  ";
    }
    line += cells[ALIGNED];
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), out);
  }
}
