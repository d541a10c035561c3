#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <string>
#include <vector>

#include "common/font8x8.h"
#include "common/pc_palette.h"
#include "host/terminal/chafa_symbols.h"
#include "support/grid_screen.h"

namespace tabrxed {
namespace {

using testing::GridScreen;

std::string DepthName(ColourDepth depth) {
  switch (depth) {
    case ColourDepth::kNone:
      return "no colours";
    case ColourDepth::k8:
      return "8 colours";
    case ColourDepth::k16:
      return "16 colours";
    case ColourDepth::k256:
      return "256 colours";
    case ColourDepth::kDirect:
      return "24-bit colours";
  }
  // Reached only by a value that the switch does not name. Without a default label, a compiler can
  // warn when a new depth has no case.
  return "?";
}

// The loops over all depths take them from here, so a new depth is not covered by them until it is
// added.
constexpr ColourDepth kDepths[] = {ColourDepth::kNone, ColourDepth::k8, ColourDepth::k16,
                                   ColourDepth::k256, ColourDepth::kDirect};

// The cells that show brick (column, row), as the terminal would show them.
std::vector<PictureCell> BrickLook(const Picture& picture, int column, int row) {
  // Cells are gathered row by row, so two looks are equal only if both bricks cover the same
  // number of cells with the same contents in the same order.
  std::vector<PictureCell> look;
  const PictureGeometry& geometry = picture.geometry;
  for (int r = 0; r < geometry.rows; ++r) {
    for (int c = 0; c < geometry.columns; ++c) {
      CanvasPoint point = CanvasPointOfCell(geometry, r, c);
      // A brick is 16 by 10 canvas pixels: the point (37, 12) gives 37 / 16 = 2 and 12 / 10 = 1,
      // so column 2, row 1. The tests for negative values are needed because division rounds
      // towards zero: -5 / 16 is 0 and would count a point off the canvas as part of column 0.
      if (point.x >= 0 && point.y >= 0 && point.x / 16 == column && point.y / 10 == row &&
          geometry.row_kinds[r].kind == PictureRow::Kind::kPicture) {
        look.push_back(picture.At(r, c));
      }
    }
  }
  return look;
}

// The level of the terminal tests: in row 1 the cursor on an empty cell, a normal, a
// double-hit and a solid brick, a code out of range and an empty cell; row 2 the three kinds
// again.
GridScreen KindsScreen() {
  GridScreen screen;
  const int codes[] = {0, 1, 2, 3, 9, 0};
  for (int column = 1; column <= 6; ++column) screen.Brick(column, 1, codes[column - 1]);
  // The column serves as the code, so each kind stands one column to the left of its twin in row
  // 1: the normal brick at column 1 here and at column 2 there.
  for (int column = 1; column <= 3; ++column) screen.Brick(column, 2, column);
  screen.Cursor(1, 1);
  return screen;
}

// How much of a cell a symbol covers in its foreground: the block elements and sextants as
// their shapes, ASCII as its glyph in the 8x8 font.
double Coverage(char32_t ch) {
  if (ch == U' ') return 0;
  if (ch == 0x2580 || ch == 0x2590) return 0.5;
  if (ch >= 0x2581 && ch <= 0x2588) return (ch - 0x2580) / 8.0;
  if (ch >= 0x2589 && ch <= 0x258F) return (0x2590 - ch) / 8.0;
  if (ch >= 0x2591 && ch <= 0x2593) return (ch - 0x2590) / 4.0;
  if (ch == 0x2594 || ch == 0x2595) return 1 / 8.0;
  if (ch >= 0x2596 && ch <= 0x259F) {
    static constexpr int kQuadrants[] = {1, 1, 1, 3, 2, 3, 3, 1, 2, 3};
    return kQuadrants[ch - 0x2596] / 4.0;
  }
  if (ch >= 0x1FB00 && ch <= 0x1FB3B) {
    // Sextant n stands for the bits of n + 1, the two halves left out.
    unsigned bits = ch - 0x1FB00 + 1;
    bits += bits >= 21;
    bits += bits >= 42;
    return std::popcount(bits) / 6.0;
  }
  if (ch > 32 && ch < 127) {
    int lit = 0;
    for (int row = 0; row < 8; ++row)
      lit += std::popcount(Glyph(static_cast<std::uint8_t>(ch))[row]);
    return lit / 64.0;
  }
  ADD_FAILURE() << "no coverage for U+" << std::hex << static_cast<unsigned>(ch);
  return 0;
}

bool InSet(char32_t ch, SymbolSet set) {
  const bool block = ch == U' ' || (ch >= 0x2580 && ch <= 0x259F);
  switch (set) {
    case SymbolSet::kBlock:
      return block;
    case SymbolSet::kSextant:
      return block || (ch >= 0x1FB00 && ch <= 0x1FB3B);
    case SymbolSet::kAscii:
      return ch >= 32 && ch < 127;
  }
  return false;
}

// How much of the cells is in the colour: the symbol's part in its foreground, the rest in its
// background; without colours the symbols themselves.
double Ink(const std::vector<PictureCell>& cells, int colour) {
  double ink = 0;
  for (const PictureCell& cell : cells) {
    const double covered = Coverage(cell.ch);
    if (colour < 0) {
      ink += covered;
    } else {
      ink += (cell.fg == colour ? covered : 0) + (cell.bg == colour ? 1 - covered : 0);
    }
  }
  return ink;
}

std::string SetName(SymbolSet set) {
  return set == SymbolSet::kBlock ? "block" : set == SymbolSet::kSextant ? "sextant" : "ascii";
}

TEST(ChafaSymbolsTest, TheKindsInInkOrderTheCursorAWholeCellAndOnlyTheSymbolsOfTheSet) {
  const GridScreen screen = KindsScreen();
  const int sizes[][2] = {{80, 24}, {80, 25}, {100, 30}, {120, 40}, {60, 20}};
  for (ColourDepth depth : kDepths) {
    for (SymbolSet set : {SymbolSet::kBlock, SymbolSet::kSextant, SymbolSet::kAscii}) {
      ChafaSymbols symbols(depth, set);
      for (const auto& size : sizes) {
        SCOPED_TRACE(DepthName(depth) + ", " + SetName(set) + ", " + std::to_string(size[0]) + "x" +
                     std::to_string(size[1]));
        PictureGeometry geometry = LayOutSymbols(screen.view, size[0], size[1]);
        Picture picture;
        ComposePicture(screen.view, geometry, symbols, CellRect{}, &picture);
        const std::vector<PictureCell> cursor = BrickLook(picture, 1, 1);
        const std::vector<PictureCell> normal = BrickLook(picture, 2, 1);
        const std::vector<PictureCell> double_hit = BrickLook(picture, 3, 1);
        const std::vector<PictureCell> solid = BrickLook(picture, 4, 1);
        const std::vector<PictureCell> out_of_range = BrickLook(picture, 5, 1);
        const std::vector<PictureCell> empty = BrickLook(picture, 6, 1);
        const std::vector<PictureCell>* kinds[] = {&empty, &normal, &double_hit, &solid, &cursor};
        for (std::size_t a = 0; a < std::size(kinds); ++a) {
          for (std::size_t b = a + 1; b < std::size(kinds); ++b) {
            EXPECT_NE(*kinds[a], *kinds[b]) << "kinds " << a << " and " << b;
          }
        }
        EXPECT_EQ(out_of_range, empty);
        // The same kind looks the same in another place.
        EXPECT_EQ(BrickLook(picture, 1, 2), normal);
        EXPECT_EQ(BrickLook(picture, 2, 2), double_hit);
        EXPECT_EQ(BrickLook(picture, 3, 2), solid);

        const int blue = symbols.ColourOf(1);
        EXPECT_LT(Ink(empty, blue), Ink(normal, blue));
        EXPECT_LT(Ink(normal, blue), Ink(double_hit, blue));
        EXPECT_LT(Ink(double_hit, blue), Ink(solid, blue));
        EXPECT_TRUE(std::any_of(cursor.begin(), cursor.end(), [&](const PictureCell& cell) {
          return cell == symbols.Solid(6);
        })) << "no whole cell in the cursor's colour";
        // The text rows aside, which are text.
        for (int r = 0; r < geometry.rows; ++r) {
          if (geometry.row_kinds[r].kind != PictureRow::Kind::kPicture) continue;
          for (int c = 0; c < geometry.columns; ++c) {
            const char32_t ch = picture.At(r, c).ch;
            ASSERT_TRUE(InSet(ch, set)) << "U+" << std::hex << static_cast<unsigned>(ch);
          }
        }
      }
    }
  }
}

TEST(ChafaSymbolsTest, TheCursorIsItsColourWholeInBlockAndAscii) {
  for (ColourDepth depth : kDepths) {
    for (SymbolSet set : {SymbolSet::kBlock, SymbolSet::kAscii}) {
      ChafaSymbols symbols(depth, set);
      const PictureCell cell = symbols.Solid(6);
      EXPECT_EQ(cell.fg, symbols.ColourOf(6)) << DepthName(depth);
      EXPECT_EQ(cell.bg, symbols.ColourOf(6)) << DepthName(depth);
      // A blank in the colour, or without colours a character that shows.
      EXPECT_TRUE(Coverage(cell.ch) > 0.5 || (depth != ColourDepth::kNone && cell.ch == U' '))
          << DepthName(depth) << ", " << SetName(set);
    }
  }
}

TEST(ChafaSymbolsTest, ACellDependsOnItsBlockAlone) {
  // Blocks of the grid in one canvas, and each in a canvas of its own: the same cells.
  GridScreen screen = KindsScreen();
  PictureGeometry geometry = LayOutSymbols(screen.view, 100, 30);
  std::vector<Block> blocks;
  for (int r = 0; r < 8; ++r) {
    if (geometry.row_kinds[r].kind != PictureRow::Kind::kPicture) continue;
    for (int c = 0; c < 40; ++c) blocks.push_back(SampleBlock(screen.view, geometry, r, c));
  }
  ASSERT_GT(blocks.size(), 200U);
  for (ColourDepth depth : {ColourDepth::k8, ColourDepth::k256}) {
    std::vector<PictureCell> together = ChafaSymbols(depth, SymbolSet::kBlock).Render(blocks);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      EXPECT_EQ(ChafaSymbols(depth, SymbolSet::kBlock).Render({blocks[i]}).front(), together[i])
          << DepthName(depth) << ", block " << i;
    }
  }
}

TEST(ChafaSymbolsTest, ColoursOfTheTerminal) {
  // The fixed entries of the 256 colours, never the themable first 16; the ANSI colours; the
  // PC colours themselves; nothing without colours.
  struct Case {
    ColourDepth depth;
    int black, blue, cyan, brown, white;
  };
  const Case cases[] = {
      {ColourDepth::k256, 16, 19, 37, 130, 231},
      {ColourDepth::k16, 0, 4, 6, 3, 15},
      {ColourDepth::k8, 0, 4, 6, 3, 7},
      {ColourDepth::kDirect, 0x000000, 0x0000AA, 0x00AAAA, 0xAA5500, 0xFFFFFF},
      {ColourDepth::kNone, -1, -1, -1, -1, -1},
  };
  for (const Case& c : cases) {
    ChafaSymbols symbols(c.depth, SymbolSet::kBlock);
    EXPECT_EQ(symbols.ColourOf(0), c.black) << DepthName(c.depth);
    EXPECT_EQ(symbols.ColourOf(1), c.blue) << DepthName(c.depth);
    EXPECT_EQ(symbols.ColourOf(3), c.cyan) << DepthName(c.depth);
    EXPECT_EQ(symbols.ColourOf(6), c.brown) << DepthName(c.depth);
    EXPECT_EQ(symbols.ColourOf(15), c.white) << DepthName(c.depth);
    EXPECT_EQ(symbols.Text(U'U', 15), (PictureCell{U'U', c.white, c.black}));
  }
}

}  // namespace
}  // namespace tabrxed
