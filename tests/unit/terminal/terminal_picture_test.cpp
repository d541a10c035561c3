#include "host/terminal/terminal_picture.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

#include "common/font8x8.h"
#include "host/terminal/terminal_colours.h"

namespace tabrxed {
namespace {

class PictureTest : public ::testing::Test {
 protected:
  PictureTest() {
    view_.screen = ScreenMode::kGraphics;
    view_.text_width = 40;
    view_.canvas = canvas_.data();
    view_.cells = cells_.data();
  }
  void Set(int x, int y, std::uint8_t colour) { canvas_[y * kCanvasWidth + x] = colour; }
  void Print(int row, int column, char ch, std::uint8_t colour) {
    cells_[(row - 1) * kMaxTextColumns + column - 1].ch = static_cast<std::uint8_t>(ch);
    const std::uint8_t* glyph = Glyph(static_cast<std::uint8_t>(ch));
    for (int dy = 0; dy < 8; ++dy) {
      for (int dx = 0; dx < 8; ++dx) {
        Set(8 * (column - 1) + dx, 8 * (row - 1) + dy, (glyph[dy] & (0x80 >> dx)) ? colour : 0);
      }
    }
  }
  std::vector<PictureCell> Compose(int columns, int rows) {
    return ComposePicture(view_, PictureSize{columns, rows}).cells;
  }

  std::vector<std::uint8_t> canvas_ = std::vector<std::uint8_t>(kCanvasWidth * kCanvasHeight);
  std::array<TextCell, kTextRows * kMaxTextColumns> cells_{};
  DisplayView view_;
};

TEST_F(PictureTest, AtFullSizeEachCellShowsTwoPixels) {
  Set(0, 0, 1);
  Set(0, 1, 6);
  Set(319, 198, 15);
  Set(5, 7, 3);
  std::vector<PictureCell> cells = Compose(320, 100);
  EXPECT_EQ(cells[0].upper, 1);
  EXPECT_EQ(cells[0].lower, 6);
  EXPECT_EQ(cells[99 * 320 + 319].upper, 15);
  EXPECT_EQ(cells[99 * 320 + 319].lower, 0);
  EXPECT_EQ(cells[3 * 320 + 5].lower, 3);
  EXPECT_EQ(cells[3 * 320 + 5].upper, 0);
}

TEST_F(PictureTest, ShrunkNoLonePixelIsLost) {
  const int sizes[][2] = {{80, 25}, {80, 24}, {37, 11}, {200, 60}, {1, 1}};
  const int positions[][2] = {{0, 0}, {319, 199}, {15, 9}, {272, 90}, {3, 197}, {161, 101}};
  for (const auto& size : sizes) {
    for (const auto& at : positions) {
      std::fill(canvas_.begin(), canvas_.end(), 0);
      Set(at[0], at[1], 1);
      int lit = 0;
      for (const PictureCell& cell : Compose(size[0], size[1])) {
        lit += (cell.upper != 0) + (cell.lower != 0);
      }
      EXPECT_EQ(lit, 1) << "pixel (" << at[0] << ", " << at[1] << ") at " << size[0] << "x"
                        << size[1];
    }
  }
}

TEST_F(PictureTest, ShrunkTheBrightestPixelOfABlockWins) {
  // One 4x4 block at 80x25: a blue brick with a brown cursor mark in it.
  for (int y = 8; y < 12; ++y) {
    for (int x = 16; x < 20; ++x) Set(x, y, 1);
  }
  Set(18, 9, 6);
  Set(20, 8, 1);  // the block to the right: blue only
  std::vector<PictureCell> cells = Compose(80, 25);
  EXPECT_EQ(cells[1 * 80 + 4].upper, 6);
  EXPECT_EQ(cells[1 * 80 + 5].upper, 1);
  EXPECT_EQ(cells[1 * 80 + 4].lower, 0);
}

TEST_F(PictureTest, ShrunkARowOfTextAloneIsWrittenAsALine) {
  Print(15, 1, 'U', 15);
  Print(15, 2, 's', 15);
  Print(15, 4, 'e', 14);
  Picture picture = ComposePicture(view_, PictureSize{80, 25});
  EXPECT_TRUE(picture.text_lines[14]);
  EXPECT_EQ(picture.At(14, 0), (PictureCell{15, 0, U'U'}));
  EXPECT_EQ(picture.At(14, 1), (PictureCell{15, 0, U's'}));
  EXPECT_EQ(picture.At(14, 2), PictureCell{});
  EXPECT_EQ(picture.At(14, 3), (PictureCell{14, 0, U'e'}));
  int row, column;
  TextPositionInPicture(picture, 40, 15, 3, &row, &column);
  EXPECT_EQ(row, 14);
  EXPECT_EQ(column, 2);

  // At full size the glyphs are pixels like any other.
  for (const PictureCell& cell : Compose(320, 100)) EXPECT_EQ(cell.text, 0U);
}

TEST_F(PictureTest, ShrunkTextBesideGraphicsKeepsItsPlace) {
  Print(2, 1, 'U', 15);
  Print(2, 2, 's', 15);
  Set(300, 12, 3);  // a frame pixel on the same text row
  Picture picture = ComposePicture(view_, PictureSize{80, 25});
  EXPECT_FALSE(picture.text_lines[1]);
  EXPECT_EQ(picture.At(1, 0), (PictureCell{15, 0, U'U'}));
  EXPECT_EQ(picture.At(1, 1), PictureCell{});
  EXPECT_EQ(picture.At(1, 2), (PictureCell{15, 0, U's'}));
  EXPECT_EQ(picture.At(1, 75).lower, 3);
  int row, column;
  TextPositionInPicture(picture, 40, 2, 3, &row, &column);
  EXPECT_EQ(column, 4);
}

TEST_F(PictureTest, TextOverdrawnOnTheCanvasIsShownAsPixels) {
  Print(3, 5, 'A', 15);
  Set(8 * 4, 8 * 2, 1);  // a box corner over the top-left pixel of the character cell
  std::vector<PictureCell> cells = Compose(80, 25);
  EXPECT_EQ(cells[2 * 80 + 8].text, 0U);
  EXPECT_NE(cells[2 * 80 + 8].upper, 0);
}

TEST_F(PictureTest, ACellIsClickedWhereItShowsThePixelItMapsTo) {
  // At each size, the canvas pixel that a terminal cell maps to, lit alone, shows in that cell.
  for (PictureSize size : {PictureSize{320, 100}, PictureSize{80, 25}, PictureSize{80, 24},
                           PictureSize{100, 40}, PictureSize{33, 17}}) {
    for (int row = 0; row < size.rows; row += 3) {
      for (int column = 0; column < size.columns; column += 7) {
        const CanvasPoint point = CanvasPointOfCell(size, row, column);
        ASSERT_TRUE(point.x >= 0 && point.x < kCanvasWidth && point.y >= 0 &&
                    point.y < kCanvasHeight);
        Set(point.x, point.y, 15);
        const PictureCell cell = ComposePicture(view_, size).At(row, column);
        EXPECT_TRUE(cell.upper == 15 || cell.lower == 15)
            << size.columns << "x" << size.rows << " cell " << row << "," << column << " maps to "
            << point.x << "," << point.y;
        Set(point.x, point.y, 0);
      }
    }
  }
  // At full size: the cell's upper pixel; beyond the picture, beyond the canvas.
  EXPECT_EQ(CanvasPointOfCell({320, 100}, 7, 9), (CanvasPoint{9, 14}));
  EXPECT_EQ(CanvasPointOfCell({80, 25}, 25, 80), (CanvasPoint{321, 203}));
}

TEST(CanvasPointTest, EveryBrickCanBeClickedInAnEightyByTwentyFourTerminal) {
  // The grid's cells are 16x10 pixels; terminal cells at 80x24 show 4x8 and more.
  std::set<std::pair<int, int>> reached;
  for (int row = 0; row < 24; ++row) {
    for (int column = 0; column < 80; ++column) {
      const CanvasPoint point = CanvasPointOfCell({80, 24}, row, column);
      reached.insert({point.x / 16, point.y / 10});
    }
  }
  for (int column = 1; column <= 16; ++column) {
    for (int row = 1; row <= 8; ++row)
      EXPECT_TRUE(reached.count({column, row})) << column << "," << row;
  }
}

TEST(PictureSizeTest, FitsTheTerminalUpToOnePixelPerHalfCell) {
  EXPECT_EQ(FitPicture(80, 25), (PictureSize{80, 25}));
  EXPECT_EQ(FitPicture(400, 120), (PictureSize{320, 100}));
  EXPECT_EQ(FitPicture(0, 0), (PictureSize{1, 1}));
  Picture full;
  full.size = PictureSize{320, 100};
  int row, column;
  TextPositionInPicture(full, 40, 2, 3, &row, &column);
  EXPECT_EQ(row, 4);
  EXPECT_EQ(column, 16);
}

TEST(TerminalColoursTest, ThePaletteUsesFixedXtermEntriesThatLookAlike) {
  std::set<int> entries;
  for (int colour = 0; colour < 16; ++colour) {
    int entry = Xterm256Colour(colour);
    EXPECT_GE(entry, 16) << "colour " << colour << " would follow the terminal's theme";
    entries.insert(entry);
  }
  EXPECT_EQ(entries.size(), 16U);
  EXPECT_EQ(Xterm256Colour(0), 16);    // 000000
  EXPECT_EQ(Xterm256Colour(1), 19);    // 0000AF
  EXPECT_EQ(Xterm256Colour(3), 37);    // 00AFAF
  EXPECT_EQ(Xterm256Colour(6), 130);   // AF5F00
  EXPECT_EQ(Xterm256Colour(15), 231);  // FFFFFF
}

TEST(TerminalColoursTest, EscapesAndDepth) {
  EXPECT_EQ(ColourEscape(ColourDepth::k256, 3, 0), "\x1b[38;5;37;48;5;16m");
  EXPECT_EQ(ColourEscape(ColourDepth::kTrueColour, 6, 1), "\x1b[38;2;170;85;0;48;2;0;0;170m");
  EXPECT_EQ(ChooseColourDepth(nullptr, false), ColourDepth::k256);
  EXPECT_EQ(ChooseColourDepth("truecolor", false), ColourDepth::kTrueColour);
  EXPECT_EQ(ChooseColourDepth("24bit", false), ColourDepth::kTrueColour);
  EXPECT_EQ(ChooseColourDepth("", true), ColourDepth::kTrueColour);
  EXPECT_EQ(ChooseColourDepth("yes", false), ColourDepth::k256);
}

TEST(TerminalColoursTest, BrightnessOrder) {
  EXPECT_EQ(BrightnessRank(0), 0);
  EXPECT_EQ(BrightnessRank(15), 15);
  EXPECT_GT(BrightnessRank(6), BrightnessRank(1));  // the brown cursor over blue bricks
  EXPECT_GT(BrightnessRank(3), BrightnessRank(1));  // the cyan frame over blue bricks
  EXPECT_GT(BrightnessRank(15), BrightnessRank(3));
}

}  // namespace
}  // namespace tabrxed
