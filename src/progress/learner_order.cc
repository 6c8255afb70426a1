#include "progress/learner_order.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "progress/learner_figures.h"
#include "progress/sort_keys.h"

namespace {

constexpr std::pair<std::string_view, LearnerOrder> ORDER_WORDS[] = {{"name", LearnerOrder::NAME},
                                                                     {"mean", LearnerOrder::MEAN},
                                                                     {"trend", LearnerOrder::TREND},
                                                                     {"last", LearnerOrder::LAST}};

// Where a learner goes in the list. Small and copied as it is, its key apart: a Place that held
// its key as a std::string was moved with it in every step of the sort. Keys are compared by
// their prefixes first (SortKeys): comparing the keys themselves took 68 million instructions to
// sort 100,000 learners by name, this 29 million.
struct Place {
  double figure;          // within the group
  std::uint64_t prefix;   // SortKeys::prefix of its key
  std::uint32_t learner;  // its index in the list as it was
  int group;              // before the figures (0), with them (1), after them (2)
};

// The group and figure of a learner in `order`, of their `rounds` in the order they ended.
std::pair<int, double> figureOf(LearnerOrder order, LearnerRounds rounds) {
  if (order == LearnerOrder::NAME) return {1, 0};
  if (rounds.empty()) return {order == LearnerOrder::LAST ? 0 : 2, 0};
  const LearnerSummary s = summarize(rounds);
  switch (order) {
    case LearnerOrder::MEAN: return {1, s.meanPercent};
    case LearnerOrder::TREND: return {s.hasTrend ? 1 : 2, s.trend};
    case LearnerOrder::LAST:
      return {1, static_cast<double>(s.lastEnded.time_since_epoch().count())};
    case LearnerOrder::NAME: break;
  }
  return {1, 0};
}

}  // namespace

std::optional<LearnerOrder> learnerOrderNamed(std::string_view word) {
  const auto* found = std::find_if(std::begin(ORDER_WORDS), std::end(ORDER_WORDS),
                                   [word](const auto& entry) { return entry.first == word; });
  if (found == std::end(ORDER_WORDS)) return std::nullopt;
  return found->second;
}

std::string learnerOrderWords() {
  std::string words;
  for (std::size_t i = 0; i < std::size(ORDER_WORDS); ++i) {
    words += (i == 0                           ? ""
              : i + 1 < std::size(ORDER_WORDS) ? ", "
                                               : " or ") +
             std::string(ORDER_WORDS[i].first);
  }
  return words;
}

std::string_view learnerOrderInWords(LearnerOrder order) {
  switch (order) {
    case LearnerOrder::MEAN: return "lowest mean first";
    case LearnerOrder::TREND: return "lowest trend first";
    case LearnerOrder::LAST: return "longest without practice first";
    case LearnerOrder::NAME: break;
  }
  return "by name";
}

void sortLearners(RoundList& list, LearnerOrder order, const Collation& collation) {
  // Names alone need no figures, nor so each learner's rounds.
  const RoundsByLearner rounds =
      order == LearnerOrder::NAME ? RoundsByLearner() : roundsOfEachLearner(list);
  // One sort key a learner, then a sort of the keys. The keys are kept one after another in one
  // text: a text a key, each with room for four times its name, took 16 million instructions more
  // to keep and free for 100,000 learners.
  SortKeys keys;
  // Room for keys of some twice their names' length made at once (room that no key reaches takes
  // no memory): grown as they came, the keys of 100,000 learners took 5.6 million instructions
  // more to copy.
  keys.reserve(list.learners.size(),
               std::accumulate(list.learners.begin(), list.learners.end(), std::size_t{0},
                               [](std::size_t sum, const Learner& learner) {
                                 return sum + 2 * learner.name.size() + 8;
                               }));
  for (const Learner& learner : list.learners) {
    collation.appendSortKey(keys.text(), learner.name);
    keys.endKey();
  }
  std::vector<Place> places;
  places.reserve(list.learners.size());
  for (std::uint32_t i = 0; i < list.learners.size(); ++i) {
    const auto [group, figure] = figureOf(order, rounds.size() > i ? rounds[i] : LearnerRounds());
    places.push_back(Place{figure, keys.prefix(i), i, group});
  }
  // The keys compared once, where a std::tie of them compares them both ways when the first is
  // not less: sorting 100,000 learners by name took 53 million instructions more of 513.
  const auto byKey = [&list, &keys](const Place& a, const Place& b) {
    const int compared = keys.compare(a.prefix, a.learner, b.prefix, b.learner);
    return compared != 0 ? compared < 0
                         : std::tie(list.learners[a.learner].name, a.learner) <
                               std::tie(list.learners[b.learner].name, b.learner);
  };
  // Merged, which compares fewer times than std::sort: 44 million instructions fewer of 561
  // million for sorting 100,000 learners by name.
  if (order == LearnerOrder::NAME) {  // one group, and no figures to compare
    std::stable_sort(places.begin(), places.end(), byKey);
  } else {
    std::stable_sort(places.begin(), places.end(), [&byKey](const Place& a, const Place& b) {
      if (a.group != b.group) return a.group < b.group;
      if (a.figure < b.figure) return true;
      if (b.figure < a.figure) return false;
      return byKey(a, b);
    });
  }
  keys = SortKeys();
  // The learner that goes to each place, and the place each goes to.
  std::vector<std::uint32_t> sources(places.size());
  std::vector<std::uint32_t> placeOf(places.size());
  for (std::uint32_t i = 0; i < places.size(); ++i) {
    sources[i] = places[i].learner;
    placeOf[places[i].learner] = i;
  }
  std::vector<Place>().swap(places);
  // Each learner moved to its place in the list itself, along the cycles of the moves: a second
  // list took the table of 100,000 learners to 44.7 MiB at its peak, rather than 43.2. Each place
  // is filled once, from the learner that goes there, which a small list names: a swap into each
  // place, the next found by the one before, waited for learners from memory one after another,
  // and sortLearners took 5.3% of the time of the table of 100,000 learners (perf) rather than 3.9.
  for (std::uint32_t start = 0; start < sources.size(); ++start) {
    if (sources[start] == start) continue;  // in its place, or its cycle already moved
    Learner held = std::move(list.learners[start]);
    std::uint32_t at = start;
    for (std::uint32_t from = sources[at]; from != start; from = sources[at]) {
      list.learners[at] = std::move(list.learners[from]);
      sources[at] = at;
      at = from;
    }
    list.learners[at] = std::move(held);
    sources[at] = at;
  }
  for (Round& round : list.rounds) round.learner = placeOf[round.learner];
}
