/*
 * Pixels are stored one byte each, row after row, so (x, y) lies at y * kCanvasWidth + x.
 * Characters go through SetPixel and so share its clipping and its ending of a mark they touch.
 * Clearing and scrolling write the buffer directly and drop the mark themselves.
 */
#include "screen/canvas.h"

#include <algorithm>
#include <cstring>

#include "common/font8x8.h"

namespace tabrxed {
namespace {

constexpr int kCellSize = 8;
// Text rows 1 to 24 scroll; row 25 keeps its pixels.
constexpr int kWindowPixelRows = kTextWindowRows * kCellSize;

bool OnCanvas(int x, int y) { return x >= 0 && x < kCanvasWidth && y >= 0 && y < kCanvasHeight; }

}  // namespace

void Canvas::Clear(std::uint8_t colour) {
  pixels_.fill(colour);
  mark_ = {};
}

void Canvas::SetPixel(int x, int y, std::uint8_t colour) {
  if (!OnCanvas(x, y)) return;
  pixels_[y * kCanvasWidth + x] = colour;
  if (mark_.Contains(x, y)) mark_ = {};
}

std::uint8_t Canvas::Pixel(int x, int y) const {
  return OnCanvas(x, y) ? pixels_[y * kCanvasWidth + x] : 0;
}

void Canvas::DrawCharacter(int row, int column, std::uint8_t ch, std::uint8_t fg, std::uint8_t bg) {
  const std::uint8_t* glyph = Glyph(ch);
  const int left = kCellSize * (column - 1);
  const int top = kCellSize * (row - 1);
  for (int dy = 0; dy < kCellSize; ++dy) {
    for (int dx = 0; dx < kCellSize; ++dx) {
      // Bit 7 of a glyph byte is the leftmost pixel, so dx 0 shifts by 7.
      bool lit = (glyph[dy] >> (7 - dx)) & 1;
      SetPixel(left + dx, top + dy, lit ? fg : bg);
    }
  }
}

void Canvas::ScrollTextWindow() {
  mark_ = {};
  std::uint8_t* data = pixels_.data();
  // Source and destination overlap, which memmove allows and memcpy does not.
  std::memmove(data, data + kCellSize * kCanvasWidth,
               (kWindowPixelRows - kCellSize) * kCanvasWidth);
  std::fill(data + (kWindowPixelRows - kCellSize) * kCanvasWidth,
            data + kWindowPixelRows * kCanvasWidth, std::uint8_t{0});
}

}  // namespace tabrxed
