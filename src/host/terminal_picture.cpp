#include "host/terminal_picture.h"

#include <algorithm>

#include "host/cp437.h"
#include "host/font8x8.h"
#include "host/terminal_colours.h"

namespace tabrxed {
namespace {

// The first pixel (or half-row) that cell n of count covers, out of total.
int Start(int n, int count, int total) { return n * total / count; }

// The brightest colour in the block; black only when every pixel is black.
std::uint8_t Brightest(const std::uint8_t* canvas, int x0, int x1, int y0, int y1) {
  std::uint8_t best = 0;
  int best_rank = 0;
  for (int y = y0; y < y1; ++y) {
    const std::uint8_t* row = canvas + y * kCanvasWidth;
    for (int x = x0; x < x1; ++x) {
      int rank = BrightnessRank(row[x]);
      if (rank > best_rank) best = row[x] & 15, best_rank = rank;
    }
  }
  return best;
}

// The colour of the character ch drawn at text (row, column) when the canvas shows exactly its
// glyph, in one colour on black; 0 when anything else is there.
std::uint8_t GlyphColour(const std::uint8_t* canvas, int row, int column, std::uint8_t ch) {
  const std::uint8_t* glyph = Glyph(ch);
  std::uint8_t colour = 0;
  for (int dy = 0; dy < 8; ++dy) {
    const std::uint8_t* pixels = canvas + (8 * (row - 1) + dy) * kCanvasWidth + 8 * (column - 1);
    for (int dx = 0; dx < 8; ++dx) {
      bool set = glyph[dy] & (0x80 >> dx);
      std::uint8_t p = pixels[dx];
      if (!set) {
        if (p != 0) return 0;
      } else if (p == 0) {
        return 0;
      } else if (colour == 0) {
        colour = p;
      } else if (p != colour) {
        return 0;
      }
    }
  }
  return colour;
}

}  // namespace

PictureSize FitPicture(int terminal_columns, int terminal_rows) {
  return {std::clamp(terminal_columns, 1, kCanvasWidth),
          std::clamp(terminal_rows, 1, kCanvasHeight / 2)};
}

void TextPositionInPicture(PictureSize size, int text_width, int row, int column, int* cell_row,
                           int* cell_column) {
  int cell_width = kCanvasWidth / std::max(text_width, 1);
  *cell_column = Start((column - 1) * cell_width, kCanvasWidth, size.columns);
  *cell_row = Start(8 * (row - 1), kCanvasHeight, size.rows);
}

std::vector<PictureCell> ComposePicture(const DisplayView& view, PictureSize size) {
  std::vector<PictureCell> cells(static_cast<std::size_t>(size.columns * size.rows));
  const std::uint8_t* canvas = view.canvas;
  if (canvas == nullptr) return cells;
  const int half_rows = 2 * size.rows;
  for (int r = 0; r < size.rows; ++r) {
    int top = Start(2 * r, half_rows, kCanvasHeight);
    int middle = Start(2 * r + 1, half_rows, kCanvasHeight);
    int bottom = Start(2 * r + 2, half_rows, kCanvasHeight);
    for (int c = 0; c < size.columns; ++c) {
      int left = Start(c, size.columns, kCanvasWidth);
      int right = Start(c + 1, size.columns, kCanvasWidth);
      PictureCell& cell = cells[static_cast<std::size_t>(r * size.columns + c)];
      cell.upper = Brightest(canvas, left, right, top, middle);
      cell.lower = Brightest(canvas, left, right, middle, bottom);
    }
  }

  // Shrunk, the 8x8 glyphs would be smudges: show the characters of the text grid as text
  // where the canvas still shows them unchanged.
  bool shrunk = size.columns < kCanvasWidth || size.rows < kCanvasHeight / 2;
  if (!shrunk || view.cells == nullptr || view.text_width != kCanvasWidth / 8) return cells;
  for (int row = 1; row <= kTextRows; ++row) {
    for (int column = 1; column <= view.text_width; ++column) {
      std::uint8_t ch = view.cells[(row - 1) * kMaxTextColumns + (column - 1)].ch;
      if (ch == ' ' || ch == 0 || ch == 0xFF) continue;
      std::uint8_t colour = GlyphColour(canvas, row, column, ch);
      if (colour == 0) continue;
      int r0, c0, r1, c1;
      TextPositionInPicture(size, view.text_width, row, column, &r0, &c0);
      TextPositionInPicture(size, view.text_width, row + 1, column + 1, &r1, &c1);
      if (r0 >= size.rows || c0 >= size.columns) continue;
      for (int r = r0; r < std::max(r1, r0 + 1) && r < size.rows; ++r) {
        for (int c = c0; c < std::max(c1, c0 + 1) && c < size.columns; ++c) {
          cells[static_cast<std::size_t>(r * size.columns + c)] = PictureCell{};
        }
      }
      PictureCell& cell = cells[static_cast<std::size_t>(r0 * size.columns + c0)];
      cell.upper = colour;
      cell.text = Cp437ToUnicode(ch);
    }
  }
  return cells;
}

}  // namespace tabrxed
