// The graphics screen as terminal cells: each cell an upper half block (two pixels, one above
// the other) or, where the picture is shrunk, a character of the text grid drawn as text.
// A terminal smaller than 320x100 cells gets the canvas scaled down so that every non-black
// pixel still shows: a cell half takes the brightest colour of the pixels it covers.
#pragma once

#include <cstdint>
#include <vector>

#include "host/display.h"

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

// The picture for a terminal of that many columns and rows: at most 320x100 cells.
PictureSize FitPicture(int terminal_columns, int terminal_rows);

// The cells of the canvas in view, row by row.
std::vector<PictureCell> ComposePicture(const DisplayView& view, PictureSize size);

// The cell that shows text position (row, column), 1-based on the 40-column grid.
void TextPositionInPicture(PictureSize size, int text_width, int row, int column, int* cell_row,
                           int* cell_column);

}  // namespace tabrxed
