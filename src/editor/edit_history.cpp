/*
 * Standing and undone changes share one deque with the standing ones in front, so Undo and Redo
 * only move the boundary between them.
 */
#include "editor/edit_history.h"

namespace tabrxed {

void LevelHistory::Record(const CellChange& change) {
  // With 5 changes kept and 3 standing, the last 2 go.
  changes_.resize(standing_);
  changes_.push_back(change);
  if (changes_.size() > kMaxChanges) changes_.pop_front();
  standing_ = changes_.size();
}

std::optional<CellChange> LevelHistory::Undo() {
  if (standing_ == 0) return std::nullopt;
  return changes_[--standing_];
}

std::optional<CellChange> LevelHistory::Redo() {
  if (standing_ == changes_.size()) return std::nullopt;
  return changes_[standing_++];
}

}  // namespace tabrxed
