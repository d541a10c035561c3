// The pictures that the window shows, drawn from a DisplayView as PC colour numbers: the text
// screen as 640x400 (80 columns of 8x16 cells, each 8x8 glyph row shown twice) and the graphics
// canvas as 320x200. Then where the 4:3 picture goes in a window, and the nearest-neighbour
// scaling into the window's pixels, a part at a time, so that a blinking cursor redraws one cell.
#pragma once

#include <array>
#include <cstdint>

#include "common/display.h"

namespace tabrxed {

inline constexpr int kTextPictureWidth = 640;
inline constexpr int kTextPictureHeight = 400;

// The pixel size of the picture for the screen that the view shows.
int WindowPictureWidth(const DisplayView& view);
int WindowPictureHeight(const DisplayView& view);

// Draws the screen of the view as colour numbers 0 to 15 (WindowPictureWidth x
// WindowPictureHeight, row-major). The cursor mark is drawn when the view shows it and
// cursor_lit is set (the blink phase).
void DrawWindowPicture(const DisplayView& view, bool cursor_lit, std::uint8_t* picture);

struct LetterboxRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const LetterboxRect&) const = default;
};

// The largest 4:3 rectangle in an output of the given size, centred; the rest is border.
LetterboxRect LetterboxPicture(int output_width, int output_height);

// Pixels of 1 to 4 bytes, with the value of each PC colour in their format.
struct OutputPixels {
  void* pixels = nullptr;
  int pitch = 0;  // bytes per row
  int bytes_per_pixel = 4;
  std::array<std::uint32_t, 16> colours{};
};

// Scales the columns x0..x1-1 and rows y0..y1-1 of a picture of picture_width x picture_height
// into its place `fit` in the output, nearest neighbour: each output pixel shows the picture
// pixel under its centre. Returns the output rectangle that was drawn.
LetterboxRect ScalePicture(const std::uint8_t* picture, int picture_width, int picture_height,
                           const LetterboxRect& fit, int x0, int y0, int x1, int y1,
                           const OutputPixels& output);

}  // namespace tabrxed
