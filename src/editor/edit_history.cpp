/*
 * Keeps the steps in one deque split by standing_: Undo() and Redo() only move that index and
 * return a copy of the step, which the caller applies to the level.
 */
#include "editor/edit_history.h"

#include <utility>

namespace tabrxed {

void LevelHistory::Record(EditStep step) {
  if (step.changes.empty()) return;
  // With five steps of which three stand, two go here and the new one becomes the fourth.
  while (steps_.size() > standing_) {
    cell_changes_ -= steps_.back().changes.size();
    steps_.pop_back();
  }
  cell_changes_ += step.changes.size();
  steps_.push_back(std::move(step));
  while (steps_.size() > kMaxSteps || cell_changes_ > kMaxCellChanges) {
    cell_changes_ -= steps_.front().changes.size();
    steps_.pop_front();
  }
  standing_ = steps_.size();
}

std::optional<EditStep> LevelHistory::Undo() {
  if (standing_ == 0) return std::nullopt;
  return steps_[--standing_];
}

std::optional<EditStep> LevelHistory::Redo() {
  if (standing_ == steps_.size()) return std::nullopt;
  return steps_[standing_++];
}

}  // namespace tabrxed
