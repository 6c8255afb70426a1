/*
 * Holds one read-ahead round per reader in heads_ and hands out the earliest of them on each call.
 */
#include "progress/round_merger.h"

#include <cstdint>
#include <utility>

RoundMerger::RoundMerger(std::vector<RecordsReader*> readers)
    : readers_(std::move(readers)), heads_(readers_.size()), ready_(readers_.size(), false) {
  for (std::size_t i = 0; i < readers_.size(); ++i) ready_[i] = readers_[i]->next(heads_[i]);
}

const RoundRecord* RoundMerger::next(std::size_t* source) {
  // Only the reader handed out last is advanced, so the round returned before stays valid until
  // this call.
  if (taken_ != SIZE_MAX) ready_[taken_] = readers_[taken_]->next(heads_[taken_]);
  taken_ = SIZE_MAX;
  for (std::size_t i = 0; i < readers_.size(); ++i) {
    // Strict less-than keeps the lowest index on ties, so rounds ending in the same second follow
    // file order.
    if (ready_[i] && (taken_ == SIZE_MAX || heads_[i].ended.key < heads_[taken_].ended.key)) {
      taken_ = i;
    }
  }
  if (taken_ == SIZE_MAX) return nullptr;
  if (source != nullptr) *source = taken_;
  return &heads_[taken_];
}
