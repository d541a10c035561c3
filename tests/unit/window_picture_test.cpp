/*
 * Checks that DrawWindowPicture turns a DisplayView into 32-bit pixels, for the text screen and
 * for the graphics canvas, and that LetterboxPicture fits a 4:3 rectangle into a window. The text
 * tests fill a TextFixture, draw once and compare pixels with the font's glyphs; the graphics
 * tests supply their own canvas and pixel buffer. The view only points at the cells or the canvas,
 * so these must outlive the drawing.
 */
#include "host/window_picture.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "host/font8x8.h"

namespace tabrxed {
namespace {

// Pixels are 0xAARRGGBB with full alpha, so even black is not zero.
constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kLightGrey = 0xFFAAAAAA;

// Do not copy a fixture: view.cells would still point into the cells of the original.
struct TextFixture {
  std::array<TextCell, kTextRows * kMaxTextColumns> cells{};
  DisplayView view;
  // The fill is no colour that the tests expect, so a pixel that was never drawn fails its
  // comparison.
  std::vector<std::uint32_t> pixels =
      std::vector<std::uint32_t>(kTextPictureWidth * kTextPictureHeight, 0x12345678);
  TextFixture() { view.cells = cells.data(); }
  // Rows and columns count from 1. The stride stays kMaxTextColumns even when the view shows 40
  // columns.
  TextCell& Cell(int row, int column) { return cells[(row - 1) * kMaxTextColumns + column - 1]; }
  std::uint32_t At(int x, int y) const { return pixels[y * kTextPictureWidth + x]; }
  // Cells and view settings must be in place before this call, as At reads the pixels of the last
  // drawing.
  void Draw(bool cursor_lit = true) { DrawWindowPicture(view, cursor_lit, pixels.data()); }
};

// Every pixel of the text cell at (row, column), cell_width wide and 16 high: the glyph's
// rows each shown twice, in the cell's colours.
void ExpectTextCell(const TextFixture& f, int row, int column, int cell_width, std::uint8_t ch,
                    std::uint32_t fg, std::uint32_t bg) {
  const std::uint8_t* glyph = Glyph(ch);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < cell_width; ++x) {
      // The top bit of a glyph row is its leftmost pixel. In a cell 16 wide, x 6 and 7 both give 7
      // - 3 = bit 4, which doubles each column.
      bool lit = (glyph[y / 2] >> (7 - x * 8 / cell_width)) & 1;
      // A failed ASSERT leaves only this helper; the calling test goes on with its next cell.
      ASSERT_EQ(f.At((column - 1) * cell_width + x, (row - 1) * 16 + y), lit ? fg : bg)
          << "char " << int(ch) << " pixel " << x << "," << y;
    }
  }
}

TEST(WindowPictureTest, TheTextScreenShowsEightBySixteenCellsInTheirColours) {
  TextFixture f;
  f.Cell(1, 1).ch = 'T';
  f.Cell(12, 3).ch = '?';
  // The high four bits are the background, 1, and the low four the foreground, 14. This last cell
  // also covers the bottom right corner of the picture.
  f.Cell(25, 80) = TextCell{'Z', 0x1E};  // yellow on blue
  f.Draw();
  EXPECT_EQ(WindowPictureWidth(f.view), 640);
  EXPECT_EQ(WindowPictureHeight(f.view), 400);
  ExpectTextCell(f, 1, 1, 8, 'T', kLightGrey, kBlack);
  ExpectTextCell(f, 12, 3, 8, '?', kLightGrey, kBlack);
  ExpectTextCell(f, 25, 80, 8, 'Z', 0xFFFFFF55, 0xFF0000AA);
  // A cell that was never set must look like a space in the default colours.
  ExpectTextCell(f, 2, 1, 8, ' ', kLightGrey, kBlack);
}

TEST(WindowPictureTest, FortyColumnsShowDoubleWidthCells) {
  TextFixture f;
  // Half the columns at twice the width still fill 640 pixels: column 40 covers x 624 to 639.
  f.view.text_width = 40;
  f.Cell(1, 1).ch = 'A';
  f.Cell(3, 40).ch = 'W';
  f.Cell(3, 41).ch = 'X';  // beyond the width: not shown
  f.Draw();
  ExpectTextCell(f, 1, 1, 16, 'A', kLightGrey, kBlack);
  ExpectTextCell(f, 3, 40, 16, 'W', kLightGrey, kBlack);
}

TEST(WindowPictureTest, TheCursorIsAnUnderlineOrInInsertModeTheLowerHalf) {
  struct Case {
    bool visible, insert, lit;
    int first_row;  // the first lit pixel row of the cell; 16 for none
  };
  for (Case c :
       {Case{true, false, true, 14}, Case{true, true, true, 8}, Case{true, false, false, 16},
        Case{false, false, true, 16}, Case{false, true, true, 16}}) {
    // The cells stay blank, so any lit pixel comes from the cursor. Row 12, column 3 starts at y
    // 11 * 16 = 176 and x 2 * 8 = 16.
    TextFixture f;
    f.view.cursor_row = 12;
    f.view.cursor_column = 3;
    f.view.cursor_visible = c.visible;
    f.view.cursor_insert = c.insert;
    f.Draw(c.lit);
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(f.At(16 + x, 176 + y), y >= c.first_row ? kLightGrey : kBlack)
            << c.visible << c.insert << c.lit << " pixel " << x << "," << y;
      }
    }
    // The pixels just left and right of the cell's bottom row show that the cursor does not spill
    // into its neighbours.
    EXPECT_EQ(f.At(15, 191), kBlack);
    EXPECT_EQ(f.At(24, 191), kBlack);
  }
}

TEST(WindowPictureTest, TheCanvasShowsTheStandardPalette) {
  std::array<std::uint8_t, kCanvasWidth * kCanvasHeight> canvas{};
  for (int i = 0; i < 16; ++i) canvas[i] = static_cast<std::uint8_t>(i);
  // A colour in the last pixel shows that the drawing reaches the end of the canvas.
  canvas[kCanvasWidth * kCanvasHeight - 1] = 3;
  DisplayView view;
  view.screen = ScreenKind::kGraphics;
  view.canvas = canvas.data();
  std::vector<std::uint32_t> pixels(kCanvasWidth * kCanvasHeight);
  DrawWindowPicture(view, true, pixels.data());
  EXPECT_EQ(WindowPictureWidth(view), 320);
  EXPECT_EQ(WindowPictureHeight(view), 200);
  const std::array<std::uint32_t, 16> expected{
      0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
      0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  // The table holds plain RGB, so the alpha byte is added here.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(pixels[i], 0xFF000000 | expected[i]) << i;
  EXPECT_EQ(pixels.back(), 0xFF00AAAA);
  EXPECT_EQ(pixels[kCanvasWidth], kBlack);
}

TEST(WindowPictureTest, ACursorOnTheGraphicsScreenMarksItsEightByEightCell) {
  std::array<std::uint8_t, kCanvasWidth * kCanvasHeight> canvas{};
  DisplayView view;
  view.screen = ScreenKind::kGraphics;
  view.canvas = canvas.data();
  view.cursor_visible = true;
  view.cursor_row = 15;
  view.cursor_column = 2;
  std::vector<std::uint32_t> pixels(kCanvasWidth * kCanvasHeight);
  DrawWindowPicture(view, true, pixels.data());
  int lit = 0;
  for (std::uint32_t p : pixels) lit += p != kBlack;
  // Row 15, column 2 covers y 112 to 119 and x 8 to 15. Eight lit pixels in all, with both ends of
  // row 119 among them, limit the mark to an underline's size.
  EXPECT_EQ(lit, 8);
  EXPECT_EQ(pixels[119 * kCanvasWidth + 8], 0xFFFFFFFF);
  EXPECT_EQ(pixels[119 * kCanvasWidth + 15], 0xFFFFFFFF);
}

TEST(WindowPictureTest, ThePictureIsTheLargestCentredFourByThreeRectangle) {
  struct Case {
    int width, height;
    LetterboxRect expected;
  };
  // Sizes round down: 1000x500 is limited by its height, giving 500 * 4 / 3 = 666 wide and (1000 -
  // 666) / 2 = 167 from the left. A 1x1 window gives height 0, so callers must cope with an empty
  // rectangle.
  for (Case c : {Case{640, 480, {0, 0, 640, 480}}, Case{1280, 960, {0, 0, 1280, 960}},
                 Case{1920, 1080, {240, 0, 1440, 1080}}, Case{1000, 500, {167, 0, 666, 500}},
                 Case{500, 700, {0, 162, 500, 375}}, Case{321, 240, {0, 0, 320, 240}},
                 Case{1, 1, {0, 0, 1, 0}}, Case{0, 0, {0, 0, 0, 0}}}) {
    LetterboxRect rect = LetterboxPicture(c.width, c.height);
    EXPECT_EQ(rect, c.expected) << c.width << "x" << c.height << " gave " << rect.x << "," << rect.y
                                << " " << rect.width << "x" << rect.height;
  }
}

}  // namespace
}  // namespace tabrxed
