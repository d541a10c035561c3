/*
 * Reduces SDL wheel events to bounded notch counts and passes left and right button changes to the
 * inherited tracker.
 */
#include "host/window/window_pointer.h"

#include <algorithm>

namespace tabrxed {

int WheelNotches(const SDL_MouseWheelEvent& wheel) {
  // Widened before negating, since negating the lowest int would overflow; flipped, it becomes
  // 2147483648 and clamps to 32.
  const long long notches = wheel.direction == SDL_MOUSEWHEEL_FLIPPED
                                ? -static_cast<long long>(wheel.y)
                                : static_cast<long long>(wheel.y);
  return static_cast<int>(std::clamp<long long>(notches, -kMostWheelNotches, kMostWheelNotches));
}

void WindowPointer::SetButton(Uint8 button, bool down) {
  if (button == SDL_BUTTON_LEFT) SetLeft(down);
  if (button == SDL_BUTTON_RIGHT) SetRight(down);
}

}  // namespace tabrxed
