// The mouse as hosts report it: where the pointer stands in pixels of the 320x200 canvas (beyond
// 0..319 and 0..199 where it stands beside the picture) and which buttons are held.
#pragma once

namespace tabrxed {

struct PointerState {
  int x = 0;
  int y = 0;
  bool left = false;
  bool right = false;
  bool operator==(const PointerState&) const = default;
};

}  // namespace tabrxed
