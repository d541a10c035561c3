#include "host/window/window_picture.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "common/font8x8.h"

namespace tabrxed {
namespace {

// For each glyph row byte, eight bytes of 0xFF where a pixel is lit, leftmost pixel first.
constexpr std::array<std::array<std::uint8_t, 8>, 256> kRowMasks = [] {
  std::array<std::array<std::uint8_t, 8>, 256> masks{};
  for (int bits = 0; bits < 256; ++bits) {
    for (int x = 0; x < 8; ++x) masks[bits][x] = (bits & (0x80 >> x)) ? 0xFF : 0x00;
  }
  return masks;
}();

// One glyph row into 8 pixels: fg where lit, bg elsewhere.
void ExpandRow(std::uint8_t bits, std::uint8_t fg, std::uint8_t bg, std::uint8_t* out) {
  std::uint64_t mask;
  std::memcpy(&mask, kRowMasks[bits].data(), 8);
  const std::uint64_t pixels =
      (mask & (0x0101010101010101u * fg)) | (~mask & (0x0101010101010101u * bg));
  std::memcpy(out, &pixels, 8);
}

void DrawTextScreen(const DisplayView& view, bool cursor_lit, std::uint8_t* picture) {
  const int columns = std::clamp(view.text_width, 1, kMaxTextColumns);
  const int cell_width = kTextPictureWidth / columns;  // 8, or 16 at 40 columns
  const int used_width = cell_width * columns;
  for (int row = 0; row < kTextRows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const TextCell& cell = view.cells[row * kMaxTextColumns + column];
      const std::uint8_t* glyph = Glyph(cell.ch);
      const std::uint8_t fg = cell.attr & 15;
      const std::uint8_t bg = cell.attr >> 4;
      // The cursor shows in the character's colour: an underline, or the lower half of the cell
      // in insert mode; both start on an even row, the first of a glyph row's two.
      const bool cursor_here = cursor_lit && view.cursor_visible && row == view.cursor_row - 1 &&
                               column == view.cursor_column - 1;
      const int cursor_top = view.cursor_insert ? 8 : 14;
      std::uint8_t* top_left = picture + row * 16 * kTextPictureWidth + column * cell_width;
      for (int y = 0; y < 16; y += 2) {
        std::uint8_t* line = top_left + y * kTextPictureWidth;
        const std::uint8_t bits = cursor_here && y >= cursor_top ? 0xFF : glyph[y / 2];
        if (cell_width == 8) {
          ExpandRow(bits, fg, bg, line);
        } else {
          for (int x = 0; x < cell_width; ++x) {
            line[x] = (bits & (0x80 >> (x * 8 / cell_width))) ? fg : bg;
          }
        }
        std::memcpy(line + kTextPictureWidth, line, cell_width);
      }
    }
    // A width that does not divide the picture leaves a black strip at the right.
    if (used_width < kTextPictureWidth) {
      for (int y = row * 16; y < row * 16 + 16; ++y) {
        std::fill(picture + y * kTextPictureWidth + used_width,
                  picture + (y + 1) * kTextPictureWidth, std::uint8_t{0});
      }
    }
  }
}

void DrawCanvas(const DisplayView& view, bool cursor_lit, std::uint8_t* picture) {
  std::memcpy(picture, view.canvas, kCanvasWidth * kCanvasHeight);
  if (!(cursor_lit && view.cursor_visible)) return;
  // The 8x8 cell of the 40x25 grid: the bottom row, or the lower half in insert mode.
  const int left = (view.cursor_column - 1) * 8;
  const int top = (view.cursor_row - 1) * 8;
  if (left < 0 || left + 8 > kCanvasWidth || top < 0 || top + 8 > kCanvasHeight) return;
  for (int y = view.cursor_insert ? 4 : 7; y < 8; ++y) {
    std::fill_n(picture + (top + y) * kCanvasWidth + left, 8, std::uint8_t{15});
  }
}

// Output offset d in a fit of fit_size shows the picture position under its centre,
// (2d + 1) * picture_size / (2 * fit_size), rounded down.
int SourceOf(int d, int fit_size, int picture_size) {
  return static_cast<int>((2L * d + 1) * picture_size / (2L * fit_size));
}

// The first output offset that shows picture position `source` or a later one.
int FirstOutputOf(int source, int fit_size, int picture_size) {
  const long numerator = 2L * source * fit_size - picture_size;
  if (numerator <= 0) return 0;
  return static_cast<int>((numerator + 2L * picture_size - 1) / (2L * picture_size));
}

void StorePixel(std::uint8_t* at, int bytes_per_pixel, std::uint32_t value) {
  switch (bytes_per_pixel) {
    case 4:
      std::memcpy(at, &value, 4);
      break;
    case 2: {
      auto v = static_cast<std::uint16_t>(value);
      std::memcpy(at, &v, 2);
      break;
    }
    default:  // the low bytes of the value, in memory order
      for (int i = 0; i < bytes_per_pixel; ++i) {
        at[i] = static_cast<std::uint8_t>(value >> (8 * i));
      }
      break;
  }
}

}  // namespace

int WindowPictureWidth(const DisplayView& view) {
  return view.screen == ScreenMode::kGraphics ? kCanvasWidth : kTextPictureWidth;
}

int WindowPictureHeight(const DisplayView& view) {
  return view.screen == ScreenMode::kGraphics ? kCanvasHeight : kTextPictureHeight;
}

void DrawWindowPicture(const DisplayView& view, bool cursor_lit, std::uint8_t* picture) {
  if (view.screen == ScreenMode::kGraphics) {
    DrawCanvas(view, cursor_lit, picture);
  } else {
    DrawTextScreen(view, cursor_lit, picture);
  }
}

LetterboxRect LetterboxPicture(int output_width, int output_height) {
  LetterboxRect rect;
  if (output_width <= 0 || output_height <= 0) return rect;
  if (static_cast<long>(output_width) * 3 >= static_cast<long>(output_height) * 4) {
    rect.height = output_height;
    rect.width = static_cast<int>(static_cast<long>(output_height) * 4 / 3);
  } else {
    rect.width = output_width;
    rect.height = static_cast<int>(static_cast<long>(output_width) * 3 / 4);
  }
  rect.x = (output_width - rect.width) / 2;
  rect.y = (output_height - rect.height) / 2;
  return rect;
}

LetterboxRect ScalePicture(const std::uint8_t* picture, int picture_width, int picture_height,
                           const LetterboxRect& fit, int x0, int y0, int x1, int y1,
                           const OutputPixels& output) {
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, picture_width);
  y1 = std::min(y1, picture_height);
  if (x0 >= x1 || y0 >= y1 || fit.width <= 0 || fit.height <= 0) return {};
  const int out_x0 = FirstOutputOf(x0, fit.width, picture_width);
  const int out_x1 = FirstOutputOf(x1, fit.width, picture_width);
  const int out_y0 = FirstOutputOf(y0, fit.height, picture_height);
  const int out_y1 = FirstOutputOf(y1, fit.height, picture_height);
  std::vector<int> source_column(out_x1 - out_x0);
  for (int x = out_x0; x < out_x1; ++x) {
    source_column[x - out_x0] = SourceOf(x, fit.width, picture_width);
  }
  auto* base = static_cast<std::uint8_t*>(output.pixels);
  const int bpp = output.bytes_per_pixel;
  for (int y = out_y0; y < out_y1; ++y) {
    const int source_row = SourceOf(y, fit.height, picture_height);
    const std::uint8_t* in = picture + source_row * picture_width;
    std::uint8_t* out = base + static_cast<long>(fit.y + y) * output.pitch +
                        static_cast<long>(fit.x + out_x0) * bpp;
    if (bpp == 4) {
      for (int i = 0; i < out_x1 - out_x0; ++i, out += 4) {
        std::uint32_t value = output.colours[in[source_column[i]] & 15];
        std::memcpy(out, &value, 4);
      }
    } else {
      for (int i = 0; i < out_x1 - out_x0; ++i, out += bpp) {
        StorePixel(out, bpp, output.colours[in[source_column[i]] & 15]);
      }
    }
  }
  return {fit.x + out_x0, fit.y + out_y0, out_x1 - out_x0, out_y1 - out_y0};
}

}  // namespace tabrxed
