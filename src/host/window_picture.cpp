/*
 * Paints a DisplayView into the caller's pixel buffer and works out where the result sits in a
 * window. The size functions and the painter branch on the same screen kind, so the buffer must be
 * sized from the same view that is then drawn. Each draw repaints the whole picture, and no state
 * is kept between calls.
 */
#include "host/window_picture.h"

#include <algorithm>

#include "host/font8x8.h"
#include "host/pc_palette.h"

namespace tabrxed {
namespace {

constexpr std::uint32_t Opaque(int colour) { return 0xFF000000u | kPcPalette[colour & 15]; }

void DrawTextScreen(const DisplayView& view, bool cursor_lit, std::uint32_t* pixels) {
  // The clamp keeps the division below from meeting zero. A width that does not divide 640, such
  // as 50 (cells of 12), leaves a strip at the right that only the fill paints.
  const int columns = std::clamp(view.text_width, 1, kMaxTextColumns);
  const int cell_width = kTextPictureWidth / columns;  // 8, or 16 at 40 columns
  std::fill(pixels, pixels + kTextPictureWidth * kTextPictureHeight, Opaque(0));
  for (int row = 0; row < kTextRows; ++row) {
    for (int column = 0; column < columns; ++column) {
      // Rows lie kMaxTextColumns cells apart even when fewer columns are shown.
      const TextCell& cell = view.cells[row * kMaxTextColumns + column];
      const std::uint8_t* glyph = Glyph(cell.ch);
      const std::uint32_t fg = Opaque(cell.attr & 15);
      const std::uint32_t bg = Opaque(cell.attr >> 4);
      // The cursor shows in the character's colour: an underline, or the lower half of the cell
      // in insert mode.
      const bool cursor_here = cursor_lit && view.cursor_visible && row == view.cursor_row - 1 &&
                               column == view.cursor_column - 1;
      const int cursor_top = view.cursor_insert ? 8 : 14;
      for (int y = 0; y < 16; ++y) {
        std::uint32_t* line = pixels + (row * 16 + y) * kTextPictureWidth + column * cell_width;
        const std::uint8_t bits = glyph[y / 2];
        const bool cursor_line = cursor_here && y >= cursor_top;
        for (int x = 0; x < cell_width; ++x) {
          // Bit 7 is the leftmost dot. With 16-pixel cells each dot is doubled: x = 5 gives 5 * 8
          // / 16 = 2, so bit 5.
          const bool lit = cursor_line || ((bits >> (7 - x * 8 / cell_width)) & 1);
          line[x] = lit ? fg : bg;
        }
      }
    }
  }
}

void DrawCanvas(const DisplayView& view, bool cursor_lit, std::uint32_t* pixels) {
  for (int i = 0; i < kCanvasWidth * kCanvasHeight; ++i) pixels[i] = Opaque(view.canvas[i]);
  if (!(cursor_lit && view.cursor_visible)) return;
  // The 8x8 cell of the 40x25 grid: the bottom row, or the lower half in insert mode.
  const int left = (view.cursor_column - 1) * 8;
  const int top = (view.cursor_row - 1) * 8;
  // A cursor off the grid is not drawn, as its fill would leave its row or the buffer: column 41
  // gives left = 320.
  if (left < 0 || left + 8 > kCanvasWidth || top < 0 || top + 8 > kCanvasHeight) return;
  for (int y = view.cursor_insert ? 4 : 7; y < 8; ++y) {
    std::fill_n(pixels + (top + y) * kCanvasWidth + left, 8, Opaque(15));
  }
}

}  // namespace

int WindowPictureWidth(const DisplayView& view) {
  return view.screen == ScreenKind::kGraphics ? kCanvasWidth : kTextPictureWidth;
}

int WindowPictureHeight(const DisplayView& view) {
  return view.screen == ScreenKind::kGraphics ? kCanvasHeight : kTextPictureHeight;
}

void DrawWindowPicture(const DisplayView& view, bool cursor_lit, std::uint32_t* pixels) {
  if (view.screen == ScreenKind::kGraphics) {
    DrawCanvas(view, cursor_lit, pixels);
  } else {
    DrawTextScreen(view, cursor_lit, pixels);
  }
}

LetterboxRect LetterboxPicture(int output_width, int output_height) {
  LetterboxRect rect;
  if (output_width <= 0 || output_height <= 0) return rect;
  // Cross-multiplied to compare the shapes without fractions: 1920x1080 gives 5760 >= 4320, so the
  // height limits and the picture is 1440x1080 at x = 240.
  if (static_cast<long>(output_width) * 3 >= static_cast<long>(output_height) * 4) {
    rect.height = output_height;
    rect.width = output_height * 4 / 3;
  } else {
    rect.width = output_width;
    rect.height = output_width * 3 / 4;
  }
  rect.x = (output_width - rect.width) / 2;
  rect.y = (output_height - rect.height) / 2;
  return rect;
}

}  // namespace tabrxed
