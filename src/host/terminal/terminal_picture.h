// The graphics screen as terminal cells: each cell an upper half block (two pixels, one above
// the other) or, where the picture is shrunk, a character of the text grid drawn as text.
// A terminal smaller than 320x100 cells gets the canvas scaled down so that every non-black
// pixel still shows: a cell half takes the brightest colour of the pixels it covers. Shrunk
// 8x8 glyphs would be smudges, so characters that the canvas still shows unchanged are drawn
// as text; a text row with nothing else on it is written out as one line from the left edge,
// so that it reads as words rather than letters spread two columns apart.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "common/display.h"

namespace tabrxed {

struct PictureCell {
  std::uint8_t upper = 0;  // colour of the upper half (the foreground of the half block)
  std::uint8_t lower = 0;  // colour of the lower half (its background)
  char32_t text = 0;       // a character shown instead, in colour upper on black; 0 for none
  bool operator==(const PictureCell&) const = default;
};

struct PictureSize {
  int columns = 0;
  int rows = 0;
  bool operator==(const PictureSize&) const = default;
};

struct Picture {
  PictureSize size;
  std::vector<PictureCell> cells;            // row by row
  std::array<bool, kTextRows> text_lines{};  // text rows written out as lines
  const PictureCell& At(int row, int column) const {
    return cells[static_cast<std::size_t>(row * size.columns + column)];
  }
};

// The picture for a terminal of that many columns and rows: at most 320x100 cells.
PictureSize FitPicture(int terminal_columns, int terminal_rows);

Picture ComposePicture(const DisplayView& view, PictureSize size);

// The canvas pixel in the middle of what terminal cell (cell_row, cell_column), 0-based from
// the picture's top-left cell, shows of a picture of that size: where the mouse points. Cells
// beyond the picture give pixels beyond the canvas.
struct CanvasPoint {
  int x = 0;
  int y = 0;
  bool operator==(const CanvasPoint&) const = default;
};
CanvasPoint CanvasPointOfCell(PictureSize size, int cell_row, int cell_column);

// The cell that shows text position (row, column), 1-based.
void TextPositionInPicture(const Picture& picture, int text_width, int row, int column,
                           int* cell_row, int* cell_column);

}  // namespace tabrxed
