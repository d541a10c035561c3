// The pictures that the window shows, drawn from a DisplayView into 0xAARRGGBB pixels: the text
// screen as 640x400 (80 columns of 8x16 cells, each 8x8 glyph row shown twice) and the graphics
// canvas as 320x200, both in the PC palette; and where a 4:3 picture goes in a window.
#pragma once

#include <cstdint>

#include "host/display.h"

namespace tabrxed {

inline constexpr int kTextPictureWidth = 640;
inline constexpr int kTextPictureHeight = 400;

// The pixel size of the picture for the screen that the view shows.
int WindowPictureWidth(const DisplayView& view);
int WindowPictureHeight(const DisplayView& view);

// Draws the screen of the view into pixels (WindowPictureWidth x WindowPictureHeight, row-major).
// The cursor mark is drawn when the view shows it and cursor_lit is set (the blink phase).
void DrawWindowPicture(const DisplayView& view, bool cursor_lit, std::uint32_t* pixels);

struct LetterboxRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const LetterboxRect&) const = default;
};

// The largest 4:3 rectangle in an output of the given size, centred; the rest is border.
LetterboxRect LetterboxPicture(int output_width, int output_height);

}  // namespace tabrxed
