#include "host/window/window_pointer.h"

#include <algorithm>

namespace tabrxed {

int WheelNotches(const SDL_MouseWheelEvent& wheel) {
  const long long notches = wheel.direction == SDL_MOUSEWHEEL_FLIPPED
                                ? -static_cast<long long>(wheel.y)
                                : static_cast<long long>(wheel.y);
  return static_cast<int>(std::clamp<long long>(notches, -kMostWheelNotches, kMostWheelNotches));
}

void WindowPointer::SetButton(Uint8 button, bool down) {
  if (button == SDL_BUTTON_LEFT) left_ = down;
  if (button == SDL_BUTTON_RIGHT) right_ = down;
}

bool WindowPointer::Tracking() const { return left_ || right_ || sent_.left || sent_.right; }

std::optional<PointerState> WindowPointer::MovedTo(int x, int y) {
  if (!Tracking()) return std::nullopt;
  const PointerState pointer{x, y, left_, right_, shift_};
  if (pointer == sent_) return std::nullopt;
  sent_ = pointer;
  return pointer;
}

std::vector<PointerState> WindowPointer::Turned(int x, int y, int notches) const {
  const int step = notches > 0 ? 1 : -1;
  return std::vector<PointerState>(notches * step, PointerState{x, y, left_, right_, shift_, step});
}

}  // namespace tabrxed
