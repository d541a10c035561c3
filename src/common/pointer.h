// The mouse as hosts report it: where the pointer stands in pixels of the 320x200 canvas (beyond
// 0..319 and 0..199 where it stands beside the picture), which buttons are held, whether Shift
// is held with them, and the wheel's turn. A wheel event comes whether a button is held or not;
// the other events only while a button is held or just released. PointerTracker keeps that
// bookkeeping for a host.
#pragma once

#include <optional>
#include <vector>

namespace tabrxed {

struct PointerState {
  int x = 0;
  int y = 0;
  bool left = false;
  bool right = false;
  bool shift = false;  // Shift held as the event came (where the host can tell)
  int wheel = 0;       // notches turned with this event: 1 up (away from the user), -1 down
  bool operator==(const PointerState&) const = default;
};

// The buttons and Shift that a host's mouse events leave held, and the events that the program
// is told of: a press, release or move that leaves the state the program was last told gives
// none, nor does a move with no button held and none held at the last event; each notch of the
// wheel is an event of its own, and no move.
class PointerTracker {
 public:
  void SetLeft(bool held) { left_ = held; }
  void SetRight(bool held) { right_ = held; }
  void SetShift(bool held) { shift_ = held; }
  // No button held and nothing told yet, as after the mouse is asked for anew.
  void Reset() { *this = {}; }

  // Whether a move now is news to the program: a button is held or was held at the last event.
  bool Tracking() const;
  // The event for the pointer at canvas point (x, y) after a press, release or move, if any.
  std::optional<PointerState> MovedTo(int x, int y);
  // The events for a wheel turned by `notches` at canvas point (x, y): one for each notch.
  std::vector<PointerState> Turned(int x, int y, int notches) const;

 private:
  bool left_ = false;
  bool right_ = false;
  bool shift_ = false;
  PointerState sent_;  // the last press, release or move delivered
};

}  // namespace tabrxed
