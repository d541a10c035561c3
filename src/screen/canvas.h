// The 320x200 canvas of colour indices that the graphics screen shows, with the 8x8 text grid
// laid over it.
#pragma once

#include <array>
#include <cstdint>

#include "common/display.h"

namespace tabrxed {

class Canvas {
 public:
  void Clear(std::uint8_t colour = 0);
  // Pixels outside the canvas are ignored.
  void SetPixel(int x, int y, std::uint8_t colour);
  std::uint8_t Pixel(int x, int y) const;  // 0 outside the canvas
  // The character at text (row, column), 1-based, on the 40x25 grid: glyph pixels in fg, the
  // rest of the cell in bg.
  void DrawCharacter(int row, int column, std::uint8_t ch, std::uint8_t fg, std::uint8_t bg);
  // Moves text rows 2..24 up to rows 1..23 and clears row 24 to colour 0; row 25 stays.
  void ScrollTextWindow();
  const std::uint8_t* Data() const { return pixels_.data(); }

  // The pixels of a mark drawn last (the grid editor's cursor); drawing over any of them, or
  // clearing or scrolling the canvas, ends the mark.
  void SetMark(const CanvasRect& mark) { mark_ = mark; }
  const CanvasRect& mark() const { return mark_; }

 private:
  std::array<std::uint8_t, kCanvasWidth * kCanvasHeight> pixels_{};
  CanvasRect mark_;
};

}  // namespace tabrxed
