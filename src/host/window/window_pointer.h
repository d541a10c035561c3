// The mouse as the window reports it to the program: SDL's button, motion and wheel events,
// already mapped to canvas pixels, become pointer events with the buttons and Shift held. A
// move with no button held, and a press, release or move that leaves the state the program was
// last told, give no event; each notch of the wheel is an event of its own.
#pragma once

#include <SDL2/SDL_events.h>

#include "common/pointer.h"

namespace tabrxed {

// The notches that a wheel event turns: positive up (away from the user), negative down, the
// way the hand turns the wheel even where the desktop flips scrolling ("natural" scrolling).
// SDL adds a smooth device's fractions up into these whole notches. A device that reports a
// whole page at once gives at most kMostWheelNotches.
inline constexpr int kMostWheelNotches = 32;
int WheelNotches(const SDL_MouseWheelEvent& wheel);

// The window's mouse in the terms of SDL: its key modifiers and button numbers.
class WindowPointer : public PointerTracker {
 public:
  // The modifiers that a key event (press or release) leaves held. SDL's mouse events carry
  // none, and SDL's own modifier state runs ahead of the events still queued.
  void SetModifiers(Uint16 modifiers) { SetShift((modifiers & KMOD_SHIFT) != 0); }
  // A button pressed (down) or released; only the left and the right one count.
  void SetButton(Uint8 button, bool down);
};

}  // namespace tabrxed
