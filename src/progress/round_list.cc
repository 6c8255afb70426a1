#include "progress/round_list.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>

#include "platform/utf8.h"

namespace {

std::uint64_t rotate(std::uint64_t value, int bits) { return value << bits | value >> (64 - bits); }

}  // namespace

HashKey randomHashKey() {
  try {
    std::random_device device;
    const auto draw = [&device] { return std::uint64_t{device()} << 32 | device(); };
    return HashKey{draw(), draw()};
  } catch (...) {  // no source of randomness: the clock is a poorer secret, but still one
    const auto now = static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    return HashKey{now, rotate(now, 29) ^ 0x9E3779B97F4A7C15};
  }
}

std::uint64_t keyedHash(std::string_view text, const HashKey& key) {
  std::uint64_t v0 = key.first ^ 0x736f6d6570736575;
  std::uint64_t v1 = key.second ^ 0x646f72616e646f6d;
  std::uint64_t v2 = key.first ^ 0x6c7967656e657261;
  std::uint64_t v3 = key.second ^ 0x7465646279746573;
  const auto round = [&] {
    v0 += v1;
    v1 = rotate(v1, 13) ^ v0;
    v0 = rotate(v0, 32);
    v2 += v3;
    v3 = rotate(v3, 16) ^ v2;
    v0 += v3;
    v3 = rotate(v3, 21) ^ v0;
    v2 += v1;
    v1 = rotate(v1, 17) ^ v2;
    v2 = rotate(v2, 32);
  };
  // Eight bytes at a time, as a little-endian word, as on every system we build for; last the
  // rest of them with the length in the top byte.
  const std::size_t whole = text.size() / 8 * 8;
  for (std::size_t at = 0; at <= whole; at += 8) {
    std::uint64_t word = std::uint64_t{text.size() & 0xFF} << 56;
    if (at < whole) std::memcpy(&word, text.data() + at, 8);
    for (std::size_t i = at; at == whole && i < text.size(); ++i) {
      word |= std::uint64_t{static_cast<unsigned char>(text[i])} << (8 * (i - at));
    }
    v3 ^= word;
    round();
    round();
    v0 ^= word;
  }
  v2 ^= 0xFF;
  for (int i = 0; i < 4; ++i) round();
  return v0 ^ v1 ^ v2 ^ v3;
}

std::string learnerKey(std::string_view name) {
  name = name.substr(0, wholeCharactersLength(name.data(), name.size()));
  std::string key;
  bool blank = false;
  for (const char c : name) {
    if (c == ' ' || c == '\t') {
      blank = !key.empty();
      continue;
    }
    if (blank) key += ' ';
    blank = false;
    key += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return key;
}

void RoundCollector::add(const RoundRecord& record, std::string_view blockText) {
  if (record.ended.key < latest_) ++stretch_;  // back in time
  latest_ = record.ended.key;
  const std::uint32_t index = indexOf(Fingerprint{record.ended.key, keyedHash(blockText, key_)});
  if (index == texts_.size()) {
    auto spelling = spellingIndex_.find(record.learner);
    if (spelling == spellingIndex_.end()) {
      const auto next = static_cast<std::uint32_t>(spellings_.size());
      spelling = spellingIndex_.emplace(spellings_.emplace_back(record.learner), next).first;
      copiesOf_.push_back(0);
    }
    texts_.push_back(Round{record.ended.key, record.elapsedSeconds, record.grade, spelling->second,
                           record.score, record.percent, record.performance});
    tallies_.push_back(Tally{1, stretch_, 1, stretch_});
  } else if (record.elapsedSeconds > std::chrono::seconds(0)) {  // took time, read again
    ++copies_;
    ++copiesOf_[texts_[index].learner];
    return;
  } else {
    Tally& tally = tallies_[index];
    tally.found = tally.stretch == stretch_ ? tally.found + 1 : 1;
    tally.stretch = stretch_;
    if (tally.found >= tally.count) {  // the later stretch, as a copy that has grown since
      tally.count = tally.found;
      tally.counted = stretch_;
    }
  }
  read_.emplace_back(index, stretch_);
}

std::uint32_t RoundCollector::indexOf(const Fingerprint& fingerprint) {
  const auto next = static_cast<std::uint32_t>(texts_.size());
  auto& inOrder = fingerprintsInOrder_;
  if (inOrder.empty() || inOrder.back().first < fingerprint) {
    inOrder.emplace_back(fingerprint, next);
    return next;
  }
  const auto found =
      std::lower_bound(inOrder.begin(), inOrder.end(), std::make_pair(fingerprint, 0u));
  if (found != inOrder.end() && found->first == fingerprint) return found->second;
  return otherFingerprints_.try_emplace(fingerprint, next).first->second;
}

RoundList RoundCollector::finish() {
  fingerprintsInOrder_ = {};  // no longer needed: room for the list
  otherFingerprints_ = {};
  RoundList list;
  if (read_.size() == texts_.size()) {  // no copies: the texts are the rounds
    list.rounds = std::move(texts_);
  } else {  // each text where it was read in the stretch that counts it
    for (const auto& [text, stretch] : read_) {
      if (tallies_[text].counted == stretch) {
        list.rounds.push_back(texts_[text]);
      } else {
        ++copiesOf_[texts_[text].learner];
      }
    }
  }
  list.repeated = copies_ + read_.size() - list.rounds.size();
  const auto earlier = [](const Round& a, const Round& b) { return a.ended < b.ended; };
  if (!std::is_sorted(list.rounds.begin(), list.rounds.end(), earlier)) {
    std::stable_sort(list.rounds.begin(), list.rounds.end(), earlier);
  }

  // Each spelling's rounds and latest round; a learner is shown in the spelling of most rounds,
  // the latest on a tie.
  std::vector<std::pair<std::size_t, std::size_t>> uses(spellings_.size());
  for (std::size_t i = 0; i < list.rounds.size(); ++i) {
    uses[list.rounds[i].learner] = {uses[list.rounds[i].learner].first + 1, i};
  }
  std::map<std::string, std::vector<std::uint32_t>> byKey;
  for (std::uint32_t i = 0; i < spellings_.size(); ++i) {
    byKey[learnerKey(spellings_[i])].push_back(i);
  }
  std::vector<std::pair<std::string_view, const std::vector<std::uint32_t>*>> learners;
  for (auto& [key, indexes] : byKey) {
    std::sort(indexes.begin(), indexes.end(),
              [this](auto a, auto b) { return spellings_[a] < spellings_[b]; });
    const auto shown = *std::max_element(indexes.begin(), indexes.end(),
                                         [&uses](auto a, auto b) { return uses[a] < uses[b]; });
    learners.emplace_back(spellings_[shown], &indexes);
  }
  // By name: mostly in that order already, as names of a class differ from their keys alike.
  const auto byName = [](const auto& a, const auto& b) { return a.first < b.first; };
  if (!std::is_sorted(learners.begin(), learners.end(), byName)) {
    std::sort(learners.begin(), learners.end(), byName);
  }
  std::vector<std::uint32_t> learnerOf(spellings_.size());
  for (const auto& [name, indexes] : learners) {
    list.learners.push_back(Learner{std::string(name), {}});
    for (const auto index : *indexes) {
      learnerOf[index] = static_cast<std::uint32_t>(list.learners.size() - 1);
      list.learners.back().spellings.emplace_back(spellings_[index]);
      list.learners.back().repeated += copiesOf_[index];
    }
  }
  for (Round& round : list.rounds) round.learner = learnerOf[round.learner];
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

std::vector<std::vector<const Round*>> roundsOfEachLearner(const RoundList& list) {
  std::vector<std::vector<const Round*>> rounds(list.learners.size());
  for (const Round& round : list.rounds) rounds[round.learner].push_back(&round);
  return rounds;
}
