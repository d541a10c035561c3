// The mouse as hosts report it: where the pointer stands in pixels of the 320x200 canvas (beyond
// 0..319 and 0..199 where it stands beside the picture), which buttons are held, whether Shift
// is held with them, and the wheel's turn. A wheel event comes whether a button is held or not;
// the other events only while a button is held or just released.
#pragma once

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

}  // namespace tabrxed
