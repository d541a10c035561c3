#include "host/terminal/terminal_picture.h"

#include <algorithm>

#include "common/cp437.h"
#include "common/font8x8.h"
#include "host/terminal/terminal_colours.h"

namespace tabrxed {
namespace {

constexpr int kGlyphSize = 8;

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

enum class CellContent { kBlack, kGlyph, kOther };

// Whether the 8x8 cell at text (row, column) is all black, shows exactly the glyph of ch in one
// colour on black (that colour in *colour), or anything else.
CellContent Examine(const std::uint8_t* canvas, int row, int column, std::uint8_t ch,
                    std::uint8_t* colour) {
  const std::uint8_t* glyph = Glyph(ch);
  bool blank_glyph = ch == ' ' || ch == 0 || ch == 0xFF;
  bool black = true, glyph_match = !blank_glyph;
  *colour = 0;
  for (int dy = 0; dy < kGlyphSize; ++dy) {
    const std::uint8_t* pixels =
        canvas + (kGlyphSize * (row - 1) + dy) * kCanvasWidth + kGlyphSize * (column - 1);
    for (int dx = 0; dx < kGlyphSize; ++dx) {
      std::uint8_t p = pixels[dx];
      if (p != 0) black = false;
      if (!glyph_match) continue;
      bool set = glyph[dy] & (0x80 >> dx);
      if (set != (p != 0) || (set && *colour != 0 && p != *colour)) {
        glyph_match = false;
      } else if (set) {
        *colour = p;
      }
    }
    if (!black && !glyph_match) return CellContent::kOther;
  }
  if (black) return CellContent::kBlack;
  return glyph_match ? CellContent::kGlyph : CellContent::kOther;
}

PictureCell& CellAt(Picture& picture, int row, int column) {
  return picture.cells[static_cast<std::size_t>(row * picture.size.columns + column)];
}

// Terminal rows [first, last) that show text row `row`, at least one.
void RowSpan(PictureSize size, int row, int* first, int* last) {
  *first = Start(kGlyphSize * (row - 1), kCanvasHeight, size.rows);
  *last = std::max(Start(kGlyphSize * row, kCanvasHeight, size.rows), *first + 1);
}

}  // namespace

PictureSize FitPicture(int terminal_columns, int terminal_rows) {
  return {std::clamp(terminal_columns, 1, kCanvasWidth),
          std::clamp(terminal_rows, 1, kCanvasHeight / 2)};
}

CanvasPoint CanvasPointOfCell(PictureSize size, int cell_row, int cell_column) {
  // The cell's pixels across and its two halves' rows down, as ScaleCanvas takes them.
  const int left = Start(cell_column, std::max(size.columns, 1), kCanvasWidth);
  const int right = Start(cell_column + 1, std::max(size.columns, 1), kCanvasWidth);
  const int top = Start(2 * cell_row, 2 * std::max(size.rows, 1), kCanvasHeight);
  const int bottom = Start(2 * cell_row + 2, 2 * std::max(size.rows, 1), kCanvasHeight);
  return {(left + right - 1) / 2, (top + bottom - 1) / 2};
}

void TextPositionInPicture(const Picture& picture, int text_width, int row, int column,
                           int* cell_row, int* cell_column) {
  int first, last;
  RowSpan(picture.size, row, &first, &last);
  *cell_row = first;
  if (row >= 1 && row <= kTextRows && picture.text_lines[row - 1]) {
    *cell_column = column - 1;
  } else {
    int cell_width = kCanvasWidth / std::max(text_width, 1);
    *cell_column = Start((column - 1) * cell_width, kCanvasWidth, picture.size.columns);
  }
}

namespace {

// Each cell's two halves from the canvas scaled to the picture's size.
void ScaleCanvas(const std::uint8_t* canvas, Picture& picture) {
  const PictureSize size = picture.size;
  const int half_rows = 2 * size.rows;
  for (int r = 0; r < size.rows; ++r) {
    int top = Start(2 * r, half_rows, kCanvasHeight);
    int middle = Start(2 * r + 1, half_rows, kCanvasHeight);
    int bottom = Start(2 * r + 2, half_rows, kCanvasHeight);
    for (int c = 0; c < size.columns; ++c) {
      int left = Start(c, size.columns, kCanvasWidth);
      int right = Start(c + 1, size.columns, kCanvasWidth);
      PictureCell& cell = CellAt(picture, r, c);
      cell.upper = Brightest(canvas, left, right, top, middle);
      cell.lower = Brightest(canvas, left, right, middle, bottom);
    }
  }
}

// Where the picture is shrunk, the characters that the canvas still shows unchanged, as text.
void OverlayText(const DisplayView& view, Picture& picture) {
  const PictureSize size = picture.size;
  const std::uint8_t* canvas = view.canvas;
  const int width = view.text_width;
  for (int row = 1; row <= kTextRows; ++row) {
    std::array<CellContent, kCanvasWidth / kGlyphSize> content;
    std::array<std::uint8_t, kCanvasWidth / kGlyphSize> colour;
    bool any_glyph = false, all_text = true;
    for (int column = 1; column <= width; ++column) {
      std::uint8_t ch = view.cells[(row - 1) * kMaxTextColumns + (column - 1)].ch;
      content[column - 1] = Examine(canvas, row, column, ch, &colour[column - 1]);
      any_glyph |= content[column - 1] == CellContent::kGlyph;
      all_text &= content[column - 1] != CellContent::kOther;
    }
    if (!any_glyph) continue;
    int first, last;
    RowSpan(size, row, &first, &last);
    if (first >= size.rows) continue;
    last = std::min(last, size.rows);
    picture.text_lines[row - 1] = all_text;
    if (all_text) {
      for (int r = first; r < last; ++r) {
        for (int c = 0; c < size.columns; ++c) CellAt(picture, r, c) = PictureCell{};
      }
    }
    for (int column = 1; column <= width; ++column) {
      if (content[column - 1] != CellContent::kGlyph) continue;
      int r0, c0, r1, c1;
      TextPositionInPicture(picture, width, row, column, &r0, &c0);
      TextPositionInPicture(picture, width, row, column + 1, &r1, &c1);
      if (c0 >= size.columns) continue;
      if (!all_text) {
        // The cells that show this character's pixels, beside the one that shows it.
        for (int r = first; r < last; ++r) {
          for (int c = c0; c < std::max(c1, c0 + 1) && c < size.columns; ++c) {
            CellAt(picture, r, c) = PictureCell{};
          }
        }
      }
      PictureCell& cell = CellAt(picture, r0, c0);
      std::uint8_t ch = view.cells[(row - 1) * kMaxTextColumns + (column - 1)].ch;
      cell = PictureCell{colour[column - 1], 0, Cp437ToUnicode(ch)};
    }
  }
}

}  // namespace

Picture ComposePicture(const DisplayView& view, PictureSize size) {
  Picture picture;
  picture.size = size;
  picture.cells.resize(static_cast<std::size_t>(size.columns * size.rows));
  if (view.canvas == nullptr) return picture;
  ScaleCanvas(view.canvas, picture);
  const bool shrunk = size.columns < kCanvasWidth || size.rows < kCanvasHeight / 2;
  if (shrunk && view.cells != nullptr && view.text_width * kGlyphSize == kCanvasWidth) {
    OverlayText(view, picture);
  }
  return picture;
}

}  // namespace tabrxed
