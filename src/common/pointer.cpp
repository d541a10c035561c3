/*
 * Checks each move against the last state delivered, so a release still gets through once and
 * repeats do not; wheel turns leave that state alone.
 */
#include "common/pointer.h"

namespace tabrxed {

bool PointerTracker::Tracking() const { return left_ || right_ || sent_.left || sent_.right; }

std::optional<PointerState> PointerTracker::MovedTo(int x, int y) {
  if (!Tracking()) return std::nullopt;
  const PointerState pointer{x, y, left_, right_, shift_};
  if (pointer == sent_) return std::nullopt;
  sent_ = pointer;
  return pointer;
}

std::vector<PointerState> PointerTracker::Turned(int x, int y, int notches) const {
  const int step = notches > 0 ? 1 : -1;
  // Notches of -3 make step -1 and the count 3; 0 gives an empty list.
  return std::vector<PointerState>(notches * step, PointerState{x, y, left_, right_, shift_, step});
}

}  // namespace tabrxed
