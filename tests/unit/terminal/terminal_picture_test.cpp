#include "host/terminal/terminal_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/pc_palette.h"
#include "support/grid_screen.h"

namespace tabrxed {
namespace {

using testing::GridScreen;
using testing::kGridHelpLines;

// Gives each different block a number of its own, as its cell's foreground, so that cells
// are equal exactly when their blocks are.
class BlockNames : public CellRenderer {
 public:
  std::vector<PictureCell> Render(const std::vector<Block>& blocks) override {
    std::vector<PictureCell> cells;
    for (const Block& block : blocks) {
      auto [at, added] = names_.emplace(block, static_cast<int>(names_.size()) + 1000);
      cells.push_back(PictureCell{U'#', at->second, 0});
    }
    return cells;
  }
  PictureCell Text(char32_t ch, int colour) override { return PictureCell{ch, colour, 0}; }
  PictureCell Solid(int colour) override { return PictureCell{U'@', colour, colour}; }

 private:
  std::map<Block, int> names_;
};

Picture Compose(const GridScreen& screen, const PictureGeometry& geometry) {
  BlockNames names;
  Picture picture;
  ComposePicture(screen.view, geometry, names, CellRect{}, &picture);
  return picture;
}

std::string RowText(const Picture& picture, int row) {
  std::string text;
  for (int c = 0; c < picture.geometry.columns; ++c) {
    char32_t ch = picture.At(row, c).ch;
    text += ch < 128 ? static_cast<char>(ch) : '?';
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The cells of a brick: those whose canvas point lies in its 16x10 pixels.
std::vector<std::pair<int, int>> BrickCells(const PictureGeometry& geometry, int column, int row) {
  std::vector<std::pair<int, int>> cells;
  for (int r = 0; r < geometry.rows; ++r) {
    for (int c = 0; c < geometry.columns; ++c) {
      std::optional<CanvasPoint> point = CanvasPointOfCell(geometry, r, c);
      if (!point || point->x < 16 * column || point->x > 16 * column + 15 || point->y < 10 * row ||
          point->y > 10 * row + 9) {
        continue;
      }
      cells.emplace_back(r, c);
    }
  }
  return cells;
}

struct SizeCase {
  int columns, rows;
  int brick_columns, brick_rows;  // 0 where the picture is squeezed
};
const SizeCase kSizes[] = {
    {80, 24, 4, 2}, {80, 25, 4, 2},  {100, 30, 5, 2}, {120, 40, 7, 3},
    {60, 20, 3, 1}, {160, 50, 8, 3}, {200, 24, 5, 2},  // no wider than the rows allow
    {80, 14, 4, 0}, {30, 12, 1, 0},  {15, 30, 0, 2},   // squeezed
};

TEST(PictureLayoutTest, BricksAreWholeCellsAndEveryInstructionLineIsText) {
  GridScreen screen;
  for (const SizeCase& size : kSizes) {
    SCOPED_TRACE(std::to_string(size.columns) + "x" + std::to_string(size.rows));
    PictureGeometry geometry = LayOutSymbols(screen.view, size.columns, size.rows);
    EXPECT_EQ(geometry.brick_columns, size.brick_columns);
    EXPECT_EQ(geometry.brick_rows, size.brick_rows);
    EXPECT_EQ(geometry.columns, size.columns);
    ASSERT_EQ(static_cast<int>(geometry.row_kinds.size()), size.rows);

    // The six lines, in order, each on a row of its own, readable as it was printed.
    Picture picture = Compose(screen, geometry);
    std::vector<std::string> lines;
    for (int r = 0; r < geometry.rows; ++r) {
      if (geometry.row_kinds[r].kind == PictureRow::Kind::kText)
        lines.push_back(RowText(picture, r));
    }
    std::vector<std::string> expected;
    for (std::string_view line : kGridHelpLines) {
      expected.emplace_back(line.substr(0, std::min<std::size_t>(line.size(), size.columns)));
      while (expected.back().ends_with(' ')) expected.back().pop_back();
    }
    EXPECT_EQ(lines, expected);

    if (size.brick_rows == 0 || size.brick_columns == 0) continue;
    // Each brick covers brick_columns x brick_rows cells, in a rectangle, and none of them
    // shows the frame.
    for (int column = 1; column <= 16; ++column) {
      for (int row = 1; row <= 8; ++row) {
        std::vector<std::pair<int, int>> cells = BrickCells(geometry, column, row);
        ASSERT_EQ(static_cast<int>(cells.size()), size.brick_columns * size.brick_rows)
            << "brick " << column << "," << row;
        EXPECT_EQ(cells.back().first - cells.front().first + 1, size.brick_rows);
        EXPECT_EQ(cells.back().second - cells.front().second + 1, size.brick_columns);
        for (auto [r, c] : cells) {
          for (std::uint8_t colour : SampleBlock(screen.view, geometry, r, c)) {
            EXPECT_NE(colour, 3) << "the frame in brick " << column << "," << row;
          }
        }
      }
    }
  }
}

TEST(PictureLayoutTest, At80x24TheGridAndTheLinesFillTheRowsExactly) {
  GridScreen screen;
  PictureGeometry geometry = LayOutSymbols(screen.view, 80, 24);
  for (int r = 0; r < 18; ++r) {
    EXPECT_EQ(geometry.row_kinds[r].kind, PictureRow::Kind::kPicture) << r;
  }
  for (int r = 18; r < 24; ++r) {
    EXPECT_EQ(geometry.row_kinds[r], (PictureRow{PictureRow::Kind::kText, r - 3})) << r;
  }
  // With a row more, the empty rows between the grid and the lines get one.
  geometry = LayOutSymbols(screen.view, 80, 25);
  EXPECT_EQ(geometry.row_kinds[18], (PictureRow{PictureRow::Kind::kBlank, 13}));
  EXPECT_EQ(geometry.row_kinds[19], (PictureRow{PictureRow::Kind::kText, 15}));
}

TEST(PictureLayoutTest, BricksOfAKindLookTheSameWherever) {
  for (const SizeCase& size : kSizes) {
    if (size.brick_rows == 0 || size.brick_columns == 0) continue;
    SCOPED_TRACE(std::to_string(size.columns) + "x" + std::to_string(size.rows));
    for (int code = 1; code <= 3; ++code) {
      GridScreen screen;
      for (int column = 1; column <= 16; ++column) {
        for (int row = 1; row <= 8; ++row) screen.Brick(column, row, code);
      }
      PictureGeometry geometry = LayOutSymbols(screen.view, size.columns, size.rows);
      auto blocks = [&](int column, int row) {
        std::vector<Block> found;
        for (auto [r, c] : BrickCells(geometry, column, row)) {
          found.push_back(SampleBlock(screen.view, geometry, r, c));
        }
        return found;
      };
      const std::vector<Block> first = blocks(1, 1);
      for (int column = 1; column <= 16; ++column) {
        for (int row = 1; row <= 8; ++row) {
          EXPECT_TRUE(blocks(column, row) == first)
              << "code " << code << " at " << column << "," << row;
        }
      }
    }
  }
}

TEST(PictureLayoutTest, OnlyTextRowsAreDrawnAsText) {
  GridScreen screen;
  screen.Print(22, "Printed");
  screen.Print(2, "Over");  // text row 2 holds the frame and bricks' rows too
  screen.Print(24, "Drawn");
  screen.Set(300, 190, 1);  // and a pixel beside the last word
  PictureGeometry geometry = LayOutSymbols(screen.view, 100, 40);
  std::set<int> text_rows, picture_rows;
  for (const PictureRow& kind : geometry.row_kinds) {
    if (kind.kind == PictureRow::Kind::kText) text_rows.insert(kind.text_row);
  }
  EXPECT_EQ(text_rows, (std::set<int>{15, 16, 17, 18, 19, 20, 22}));
  // The row with the pixel is a picture of its own below the lines.
  EXPECT_EQ(geometry.bands.size(), 2U);
}

TEST(PictureLayoutTest, SqueezedNoLonePixelIsLost) {
  const int sizes[][2] = {{80, 10}, {30, 12}, {15, 8}, {4, 7}};
  const int positions[][2] = {{16, 10}, {271, 89}, {100, 50}, {17, 88}, {200, 11}};
  for (const auto& size : sizes) {
    for (const auto& at : positions) {
      // Dark pixels far apart make the picture as large as the grid's; the lone one is brighter.
      GridScreen screen;
      screen.Fill(15, 9, 272, 90, 0);
      screen.Set(0, 8, 1);
      screen.Set(319, 111, 1);
      screen.Set(at[0], at[1], 6);
      PictureGeometry geometry = LayOutSymbols(screen.view, size[0], size[1]);
      int lit = 0;
      for (int r = 0; r < geometry.rows; ++r) {
        if (geometry.row_kinds[r].kind != PictureRow::Kind::kPicture) continue;
        for (int c = 0; c < geometry.picture_columns; ++c) {
          for (std::uint8_t colour : SampleBlock(screen.view, geometry, r, c)) lit += colour == 6;
        }
      }
      EXPECT_GT(lit, 0) << "pixel (" << at[0] << ", " << at[1] << ") at " << size[0] << "x"
                        << size[1];
    }
  }
}

TEST(PictureLayoutTest, CanvasPointsOfCells) {
  GridScreen screen;
  PictureGeometry geometry = LayOutSymbols(screen.view, 80, 24);
  // A cell of a picture row: the middle of the 4x5 pixels it covers.
  EXPECT_EQ(CanvasPointOfCell(geometry, 1, 4), (CanvasPoint{17, 12}));
  EXPECT_EQ(CanvasPointOfCell(geometry, 16, 67), (CanvasPoint{269, 87}));
  // A cell of a text row: the character there.
  EXPECT_EQ(CanvasPointOfCell(geometry, 18, 0), (CanvasPoint{4, 116}));
  EXPECT_EQ(CanvasPointOfCell(geometry, 23, 39), (CanvasPoint{316, 156}));
  // Beside the picture, past the text, below and above it: pixels as far out as the cell is.
  EXPECT_EQ(CanvasPointOfCell(geometry, 5, 70), (CanvasPoint{281, 32}));
  EXPECT_EQ(CanvasPointOfCell(geometry, 18, 40), (CanvasPoint{324, 116}));
  EXPECT_EQ(CanvasPointOfCell(geometry, 24, 0), (CanvasPoint{4, 204}));
  EXPECT_EQ(CanvasPointOfCell(geometry, -1, 0), (CanvasPoint{4, -4}));
  EXPECT_EQ(CanvasPointOfCell(geometry, 2, -1), (CanvasPoint{-3, 17}));
  // Rows beyond the lines show the empty text rows below them, then rows of nothing.
  geometry = LayOutSymbols(screen.view, 80, 40);
  EXPECT_EQ(CanvasPointOfCell(geometry, 28, 1), (CanvasPoint{12, 172}));
  EXPECT_EQ(CanvasPointOfCell(geometry, 39, 1), (CanvasPoint{12, 260}));

  // An image zoomed three times in cells of 10x20 pixels.
  std::optional<PictureGeometry> pixels = LayOutPixels(120, 40, 10, 20, 1000, 1000);
  ASSERT_TRUE(pixels);
  EXPECT_EQ(pixels->zoom, 3);
  EXPECT_EQ(CanvasPointOfCell(*pixels, 0, 0), (CanvasPoint{1, 3}));
  EXPECT_EQ(CanvasPointOfCell(*pixels, 29, 95), (CanvasPoint{318, 196}));
  EXPECT_EQ(CanvasPointOfCell(*pixels, 30, 0), (CanvasPoint{1, 203}));
}

TEST(PictureLayoutTest, ACellIsClickedWhereItShowsThePixelItMapsTo) {
  // At each size, the canvas pixel that a cell of the picture maps to, lit alone, shows in
  // that cell's block.
  for (const SizeCase& size : kSizes) {
    GridScreen screen;
    PictureGeometry geometry = LayOutSymbols(screen.view, size.columns, size.rows);
    for (int r = 0; r < geometry.rows; ++r) {
      if (geometry.row_kinds[r].kind != PictureRow::Kind::kPicture) continue;
      for (int c = 0; c < geometry.picture_columns; c += 3) {
        const CanvasPoint point = CanvasPointOfCell(geometry, r, c);
        ASSERT_TRUE(point.x >= 0 && point.x < kCanvasWidth && point.y >= 0 &&
                    point.y < kCanvasHeight);
        const std::uint8_t old = screen.canvas[point.y * kCanvasWidth + point.x];
        screen.Set(point.x, point.y, 15);
        Block block = SampleBlock(screen.view, geometry, r, c);
        EXPECT_NE(std::find(block.begin(), block.end(), 15), block.end())
            << size.columns << "x" << size.rows << " cell " << r << "," << c << " maps to "
            << point.x << "," << point.y;
        screen.Set(point.x, point.y, old);
      }
    }
  }
}

TEST(PictureLayoutTest, EveryBrickCanBeClickedInAnEightyByTwentyFourTerminal) {
  GridScreen screen;
  PictureGeometry geometry = LayOutSymbols(screen.view, 80, 24);
  std::set<std::pair<int, int>> reached;
  for (int row = 0; row < 24; ++row) {
    for (int column = 0; column < 80; ++column) {
      const CanvasPoint point = CanvasPointOfCell(geometry, row, column);
      reached.insert({point.x / 16, point.y / 10});
    }
  }
  for (int column = 1; column <= 16; ++column) {
    for (int row = 1; row <= 8; ++row) {
      EXPECT_TRUE(reached.count({column, row})) << column << "," << row;
    }
  }
}

TEST(PictureLayoutTest, TheCursorOfTheTextGrid) {
  GridScreen screen;
  PictureGeometry geometry = LayOutSymbols(screen.view, 80, 24);
  EXPECT_EQ(CellOfTextPosition(geometry, 15, 1), (CellPosition{18, 0}));
  EXPECT_EQ(CellOfTextPosition(geometry, 20, 33), (CellPosition{23, 32}));
  EXPECT_EQ(CellOfTextPosition(geometry, 3, 5), (CellPosition{2, 8}));  // x 32, y 16
}

TEST(PictureLayoutTest, APartOfThePictureDrawnAgainEqualsTheWhole) {
  GridScreen before;
  before.Brick(5, 3, 1);
  before.Cursor(5, 3);
  for (const SizeCase& size : kSizes) {
    SCOPED_TRACE(std::to_string(size.columns) + "x" + std::to_string(size.rows));
    PictureGeometry geometry = LayOutSymbols(before.view, size.columns, size.rows);
    BlockNames names;
    Picture picture;
    ComposePicture(before.view, geometry, names, CellRect{}, &picture);

    // The brick becomes solid, the cursor moves right: the cells of both cells of the grid.
    GridScreen after = before;
    after.Brick(5, 3, 3);
    after.Brick(6, 3, 0);
    after.Cursor(6, 3);
    ASSERT_TRUE(LayOutSymbols(after.view, size.columns, size.rows) == geometry);
    CellRect area = CellsShowingCanvas(geometry, 80, 30, 111, 39);
    ASSERT_FALSE(area.Empty());
    ComposePicture(after.view, geometry, names, area, &picture);
    Picture whole;
    ComposePicture(after.view, geometry, names, CellRect{}, &whole);
    EXPECT_TRUE(picture.cells == whole.cells);
  }
}

TEST(PixelLayoutTest, AWholeZoomThatFitsAboveTheLastRowAndInTheLargestGraphic) {
  constexpr int kAny = 1 << 20;
  struct Case {
    int columns, rows, cell_width, cell_height, most_width, most_height;
    std::optional<int> zoom;
    int image_columns, image_rows;
  };
  const Case cases[] = {
      {80, 25, 10, 20, kAny, kAny, 2, 64, 20},
      {80, 24, 8, 16, kAny, kAny, 1, 40, 13},
      {120, 40, 10, 20, kAny, kAny, 3, 96, 30},
      {64, 20, 10, 20, kAny, kAny, 1, 32, 10},  // 2 would need the last row
      {40, 12, 8, 16, kAny, kAny, std::nullopt, 0, 0},
      {80, 25, 0, 0, kAny, kAny, std::nullopt, 0, 0},
      // xterm's largest sixel graphic, 1000x1000: at 128x43 cells of 10x20 zoom 3 (960x600),
      // not 4 (1280x800); with a larger limit 4.
      {128, 43, 10, 20, 1000, 1000, 3, 96, 30},
      {128, 43, 10, 20, 2000, 2000, 4, 128, 40},
      // The image's whole cells count: at zoom 2, 72x24 cells of 9x17 are 648x408 pixels.
      {80, 30, 9, 17, 645, 405, 1, 36, 12},
      // Not even the canvas itself fits: no pixels.
      {80, 25, 10, 20, 300, 1000, std::nullopt, 0, 0},
  };
  for (const Case& c : cases) {
    std::optional<PictureGeometry> geometry =
        LayOutPixels(c.columns, c.rows, c.cell_width, c.cell_height, c.most_width, c.most_height);
    ASSERT_EQ(geometry.has_value(), c.zoom.has_value()) << c.columns << "x" << c.rows;
    if (!geometry) continue;
    EXPECT_EQ(geometry->zoom, *c.zoom);
    EXPECT_EQ(geometry->columns, c.image_columns);
    EXPECT_EQ(geometry->rows, c.image_rows);
  }
}

TEST(PictureLayoutTest, AStatusLineOnTheLastRowWhereItShowsNothing) {
  GridScreen screen;
  struct Case {
    int columns, rows;
    std::optional<int> status_row;
  };
  const Case cases[] = {
      {80, 24, std::nullopt},  // the grid and the lines fill the rows
      {80, 25, std::nullopt},  // the row more goes between the grid and the lines
      {80, 27, std::nullopt},  // and then above the grid
      {80, 28, 27},           {80, 30, 29}, {100, 30, 29},
      {120, 40, 39},          {60, 20, 19}, {200, 24, std::nullopt},
      {80, 14, std::nullopt},  // squeezed into every row
  };
  for (const Case& c : cases) {
    PictureGeometry geometry = LayOutSymbols(screen.view, c.columns, c.rows);
    EXPECT_EQ(StatusRow(geometry, c.rows), c.status_row) << c.columns << "x" << c.rows;
  }
  // An image leaves the rows below it.
  PictureGeometry image = *LayOutPixels(80, 25, 10, 20, 1000, 1000);
  EXPECT_EQ(StatusRow(image, 25), 24);
  image.rows = 25;
  EXPECT_EQ(StatusRow(image, 25), std::nullopt);
}

TEST(PixelLayoutTest, TheCellsAZoomedPixelIsDrawnIn) {
  // Zoom 3, cells of 10x20 pixels; an image of 4x2 cells, so that pixels past it are cut off.
  PictureGeometry image;
  image.pixels = true;
  image.zoom = 3;
  image.cell_width = 10;
  image.cell_height = 20;
  image.columns = 4;
  image.rows = 2;
  struct Case {
    CanvasRect pixels;
    CellRect cells;
  };
  const Case cases[] = {
      {{0, 0, 0, 0}, {0, 0, 1, 1}},
      {{3, 6, 3, 6}, {0, 0, 2, 2}},      // columns 9 to 11, rows 18 to 20: across cell edges
      {{9, 0, 9, 0}, {0, 2, 1, 3}},      // columns 27 to 29 end where cell 2 does
      {{4, 7, 6, 7}, {1, 1, 2, 3}},      // columns 12 to 20, one into cell 2; rows 21 to 23
      {{10, 12, 40, 90}, {1, 3, 2, 4}},  // from column 30, row 36 on, cut at the image's edges
      {{2, 1, 1, 1}, {}},                // no pixel
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CellsOfZoomedPixels(image, c.pixels), c.cells)
        << c.pixels.x0 << "," << c.pixels.y0 << " to " << c.pixels.x1 << "," << c.pixels.y1;
  }
}

}  // namespace
}  // namespace tabrxed
