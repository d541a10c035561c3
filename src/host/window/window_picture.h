// The pictures that the window shows, drawn from a DisplayView as PC colour numbers: the text
// screen as 640x400 (80 columns of 8x16 cells, each 8x8 glyph row shown twice) and the graphics
// canvas as 320x200. Then where the 4:3 picture goes in a window, and the sharp scaling into the
// window's pixels, a part at a time, so that a blinking cursor redraws about one cell.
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

// The picture pixel that output pixel (x, y) shows most of, in the geometry of ScalePicture:
// picture pixel p covers output [p * fit.width / picture_width, (p + 1) * fit.width /
// picture_width) across, and likewise down; the middle of the output pixel decides. Output
// pixels outside the fit give pixels beyond the picture's edges.
struct PicturePoint {
  int x = 0;
  int y = 0;
  bool operator==(const PicturePoint&) const = default;
};
PicturePoint PicturePointOfOutput(int output_x, int output_y, const LetterboxRect& fit,
                                  int picture_width, int picture_height);

// The same for a point of the window (the mouse), in the window's coordinates (window_width x
// window_height), which the output's pixels (output_width x output_height, more where the
// display is scaled) cover, with the picture in its letterbox.
PicturePoint PicturePointOfWindow(int x, int y, int window_width, int window_height,
                                  int output_width, int output_height, int picture_width,
                                  int picture_height);

// How a pixel of the output keeps its colour: 1 to 4 bytes (the low bytes of a value, in memory
// order), each channel the top `bits` of its 8 bits moved up by `shift`, and `opaque` set in
// every pixel (a full alpha channel, or nothing).
struct PixelFormat {
  int bytes_per_pixel = 4;
  int red_shift = 16;
  int green_shift = 8;
  int blue_shift = 0;
  int red_bits = 8;
  int green_bits = 8;
  int blue_bits = 8;
  std::uint32_t opaque = 0;
};

// The value of a colour 0xRRGGBB in the format.
std::uint32_t EncodeRgb(const PixelFormat& format, std::uint32_t rgb);

struct OutputPixels {
  void* pixels = nullptr;
  int pitch = 0;  // bytes per row
  PixelFormat format;
};

// Scales the columns x0..x1-1 and rows y0..y1-1 of a picture of picture_width x picture_height
// into its place `fit` in the output, in the PC palette, and returns the output rectangle that
// was drawn: every output pixel that any of those picture pixels reaches.
//
// The scaling is sharp: each picture pixel covers its exact share of the output (picture_width
// pixels fill fit.width), and an output pixel shows the average of the picture pixels under it,
// weighted by how much of it each covers. At a whole factor every picture pixel is a block of
// that many pixels in its exact palette colour. At any other size the output pixels wholly
// inside a picture pixel's share are a block of the largest whole factor or one fewer, between
// two neighbours stands at most one blended pixel, and every picture pixel keeps its share of
// light. Below one output pixel per picture pixel, neighbours are averaged and none is dropped.
LetterboxRect ScalePicture(const std::uint8_t* picture, int picture_width, int picture_height,
                           const LetterboxRect& fit, int x0, int y0, int x1, int y1,
                           const OutputPixels& output);

}  // namespace tabrxed
