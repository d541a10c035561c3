// The graphics screen laid out on terminal cells, and the one place that knows how canvas
// pixels and cells correspond.
//
// Drawn with symbols, each text row of the canvas that holds nothing but its characters is a
// terminal row of text, crisp at one character a column. The rest is pictures, made of 8x8
// blocks of pixels sampled from the canvas, one block a cell, which a renderer (chafa) turns
// into a symbol and two colours. The scale is whole bricks: the grid's 16x10-pixel brick
// covers bw columns and bh rows of cells, as many columns as the width allows and rows for
// about the 4:3 screen of the PC, at least 4x2 cells where the terminal has room for them,
// so that a one-pixel and a two-pixel outline show as a thin and a thick line. Empty text rows
// are kept between the parts where rows are left over and dropped where there are none.
// Only a terminal too small for one cell a brick gets a picture squeezed to fit, in which a
// block pixel that covers several canvas pixels takes the brightest of them.
//
// Shown as pixels (sixel or kitty graphics), the canvas is an image zoomed by a whole number,
// whole cells of it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "common/display.h"

namespace tabrxed {

inline constexpr int kBlockSize = 8;  // pixels a side of the block that one cell shows
// The PC colours of a block, row by row.
using Block = std::array<std::uint8_t, kBlockSize * kBlockSize>;

// Canvas pixels per block pixel, num / den.
struct Ratio {
  int num = 1;
  int den = 1;
  bool operator==(const Ratio&) const = default;
};

struct PictureRow {
  enum class Kind { kPicture, kText, kBlank };
  Kind kind = Kind::kBlank;
  int text_row = 0;  // text and blank rows: the text row shown, 1 to 25
  int band = -1;     // picture rows: the band they belong to
  int band_row = 0;  // picture rows: the row within the band
  bool operator==(const PictureRow&) const = default;
};

// Consecutive text rows drawn as one picture. Terminal row band_row of the band shows the
// block rows from 8 * (row_origin + band_row); block row Y starts at canvas row
// y_origin + Y * y_scale, and only canvas rows first_y to last_y - 1 are sampled.
struct PictureBand {
  int y_origin = 0;
  int row_origin = 0;
  Ratio y_scale;
  int first_y = 0;
  int last_y = 0;
  bool operator==(const PictureBand&) const = default;
};

struct PictureGeometry {
  bool pixels = false;  // one zoomed image instead of symbols
  int columns = 0;      // cells the picture takes, from the top-left corner
  int rows = 0;
  // Symbols.
  int picture_columns = 0;  // the width of the bands
  Ratio x_scale;            // block pixel X starts at canvas column X * x_scale
  int brick_columns = 0;    // cells a brick covers, 0 where the picture is squeezed
  int brick_rows = 0;
  std::vector<PictureRow> row_kinds;  // one for each of the rows
  std::vector<PictureBand> bands;
  // Pixels.
  int zoom = 0;
  int cell_width = 0;  // pixels of one terminal cell
  int cell_height = 0;
  bool operator==(const PictureGeometry&) const = default;
};

// The layout for the view in a terminal of that many columns and rows.
PictureGeometry LayOutSymbols(const DisplayView& view, int columns, int rows);

// The zoomed image in a terminal with cells of cell_width x cell_height pixels: the largest
// whole zoom whose cells fit the terminal with the last row left free (so that nothing
// scrolls) and make an image of at most most_width x most_height pixels (the largest graphic
// the terminal shows); nothing where the canvas does not fit once.
std::optional<PictureGeometry> LayOutPixels(int columns, int rows, int cell_width, int cell_height,
                                            int most_width, int most_height);

// The terminal row (0-based) for a status line: the last, where the rows from it up to the
// picture show nothing (the empty rows below the symbols' last part, or the rows below the
// image); nothing where the picture reaches the terminal's last row.
std::optional<int> StatusRow(const PictureGeometry& geometry, int terminal_rows);

struct CanvasPoint {
  int x = 0;
  int y = 0;
  bool operator==(const CanvasPoint&) const = default;
};

// The canvas pixel that terminal cell (row, column), 0-based, shows: the middle of what it
// covers, where the mouse points. A cell that shows no pixel of the canvas (beside the
// picture, beyond the text) gives a pixel beyond it, as far out as the cell is.
CanvasPoint CanvasPointOfCell(const PictureGeometry& geometry, int row, int column);

struct CellPosition {
  int row = 0;
  int column = 0;
  bool operator==(const CellPosition&) const = default;
};

// The cell that shows text position (row, column), 1-based, of the graphics screen's 40x25
// grid; rows or columns past the picture where it is not shown.
CellPosition CellOfTextPosition(const PictureGeometry& geometry, int row, int column);

// Cells from first_row, first_column (included) to last_row, last_column (left out).
struct CellRect {
  int first_row = 0, first_column = 0, last_row = 0, last_column = 0;
  bool Empty() const { return first_row >= last_row || first_column >= last_column; }
  bool operator==(const CellRect&) const = default;
};

// The cells of a symbols layout whose blocks sample any canvas pixel of the rectangle x0..x1,
// y0..y1 (inclusive), or show a character standing there.
CellRect CellsShowingCanvas(const PictureGeometry& geometry, int x0, int y0, int x1, int y1);

// The cells of the zoomed image that any canvas pixel of the rectangle is drawn in, as far as
// the image's cells go: pixel x covers image columns x * zoom to (x + 1) * zoom - 1, and a cell
// shows cell_width of them (likewise down).
CellRect CellsOfZoomedPixels(const PictureGeometry& geometry, const CanvasRect& pixels);

// One terminal cell: a character and two colours, in the renderer's colour numbers.
struct PictureCell {
  char32_t ch = U' ';
  int fg = 0;
  int bg = 0;
  bool operator==(const PictureCell&) const = default;
};

// Turns blocks into cells.
class CellRenderer {
 public:
  virtual ~CellRenderer() = default;
  // One cell for each block, in order.
  virtual std::vector<PictureCell> Render(const std::vector<Block>& blocks) = 0;
  // A character in PC colour on black.
  virtual PictureCell Text(char32_t ch, int colour) = 0;
  // The whole cell in PC colour.
  virtual PictureCell Solid(int colour) = 0;
};

struct Picture {
  PictureGeometry geometry;
  std::vector<PictureCell> cells;  // geometry.columns x geometry.rows, row by row
  const PictureCell& At(int row, int column) const {
    return cells[static_cast<std::size_t>(row * geometry.columns + column)];
  }
};

// The block that cell (row, column) of a picture row samples.
Block SampleBlock(const DisplayView& view, const PictureGeometry& geometry, int row, int column);

// The cells of a picture row that show the view's mark whole: those whose blocks sample it
// over at least half of what they sample, or where there are none, the one whose blocks
// sample its middle. None where the mark has been drawn over.
CellRect CellsOfMark(const DisplayView& view, const PictureGeometry& geometry);

// Draws the cells of the area (all of them when it is empty) into picture, which is resized
// to the geometry when its cells do not match it. The mark's cells are whole cells of its
// colour.
void ComposePicture(const DisplayView& view, const PictureGeometry& geometry,
                    CellRenderer& renderer, const CellRect& area, Picture* picture);

}  // namespace tabrxed
