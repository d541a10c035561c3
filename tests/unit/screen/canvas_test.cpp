/*
 * Checks the pixel canvas: its black start, its edges, character cells, and the scroll of the text
 * window. Each test draws on a canvas of its own and reads it back through Pixel, Data or a count
 * of one colour. The counts over the whole canvas catch stray writes that a look at single pixels
 * would miss. Text positions count from 1 and pixel positions from 0.
 */
#include "screen/canvas.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/font8x8.h"

namespace tabrxed {
namespace {

int CountPixels(const Canvas& canvas, std::uint8_t colour) {
  int count = 0;
  for (int y = 0; y < kCanvasHeight; ++y) {
    for (int x = 0; x < kCanvasWidth; ++x) count += canvas.Pixel(x, y) == colour;
  }
  return count;
}

// A canvas starts black, however it is read; a copy has pixels of its own.
TEST(CanvasTest, AFreshCanvasIsBlackHoweverItIsRead) {
  const Canvas fresh;
  EXPECT_EQ(CountPixels(fresh, 0), kCanvasWidth * kCanvasHeight);
  const std::uint8_t* data = fresh.Data();
  EXPECT_EQ(std::count(data, data + kCanvasWidth * kCanvasHeight, 0), kCanvasWidth * kCanvasHeight);

  Canvas scrolled;
  // Scrolling comes first so that the clear is tested on a canvas whose rows have already moved.
  scrolled.ScrollTextWindow();
  scrolled.Clear(0);
  EXPECT_EQ(CountPixels(scrolled, 0), kCanvasWidth * kCanvasHeight);
  Canvas copy = scrolled;
  copy.SetPixel(5, 5, 3);
  EXPECT_EQ(copy.Pixel(5, 5), 3);
  EXPECT_EQ(scrolled.Pixel(5, 5), 0);
}

TEST(CanvasTest, PixelsOffTheCanvasAreIgnoredAndReadAsZero) {
  Canvas canvas;
  canvas.Clear(9);
  struct Case {
    int x, y;
  };
  // 320 and 200 are the first positions past the right and bottom edges. Unchecked, (320, 0) would
  // be offset 320 in the data, which is pixel (0, 1); the count of colour 9 below would show such
  // a write.
  for (Case c : {Case{-1, 0}, Case{0, -1}, Case{320, 0}, Case{0, 200}, Case{-32768, 32767},
                 Case{32767, -32768}}) {
    canvas.SetPixel(c.x, c.y, 4);
    EXPECT_EQ(canvas.Pixel(c.x, c.y), 0) << c.x << "," << c.y;
  }
  EXPECT_EQ(CountPixels(canvas, 9), kCanvasWidth * kCanvasHeight);

  canvas.SetPixel(0, 0, 4);
  canvas.SetPixel(319, 199, 5);
  EXPECT_EQ(canvas.Pixel(0, 0), 4);
  EXPECT_EQ(canvas.Pixel(319, 199), 5);
  EXPECT_EQ(canvas.Data()[0], 4);
  EXPECT_EQ(canvas.Data()[kCanvasWidth * kCanvasHeight - 1], 5);
}

// The whole cell is painted: glyph pixels in the text colour, the rest in the background,
// whatever was there before, and nothing outside the cell.
void ExpectCharacterCell(const Canvas& canvas, int left, int top, std::uint8_t ch, std::uint8_t fg,
                         std::uint8_t bg) {
  const std::uint8_t* glyph = Glyph(ch);
  for (int dy = 0; dy < 8; ++dy) {
    for (int dx = 0; dx < 8; ++dx) {
      // The top bit of a glyph byte is its leftmost pixel: dx 0 shifts by 7, dx 7 by 0.
      bool lit = (glyph[dy] >> (7 - dx)) & 1;
      EXPECT_EQ(canvas.Pixel(left + dx, top + dy), lit ? fg : bg)
          << "char " << int(ch) << " at pixel " << left + dx << "," << top + dy;
    }
  }
}

TEST(CanvasTest, CharactersFillTheirEightByEightCell) {
  struct Case {
    int row, column;
    std::uint8_t ch;
    int left, top;
  };
  // A cell's corner is 8 * (column - 1), 8 * (row - 1): row 20, column 7 gives 48, 152. Row 25,
  // column 40 is the last cell and ends at pixel 319, 199.
  for (Case c : {Case{1, 1, 'A', 0, 0}, Case{15, 1, 'U', 0, 112}, Case{20, 7, 'x', 48, 152},
                 Case{25, 40, 219, 312, 192}, Case{3, 2, 0xDB, 8, 16}}) {
    Canvas canvas;
    canvas.Clear(9);
    canvas.DrawCharacter(c.row, c.column, c.ch, 14, 2);
    ExpectCharacterCell(canvas, c.left, c.top, c.ch, 14, 2);
    // The 64 pixels of the cell lose colour 9 whether lit or not, because neither 14 nor 2 equals
    // it.
    EXPECT_EQ(CountPixels(canvas, 9), kCanvasWidth * kCanvasHeight - 64) << int(c.ch);
  }
}

TEST(CanvasTest, CharactersBeyondTheGridDrawNothing) {
  Canvas canvas;
  canvas.DrawCharacter(1, 41, 0xDB, 15, 0);
  canvas.DrawCharacter(26, 1, 0xDB, 15, 0);
  canvas.DrawCharacter(0, 1, 0xDB, 15, 0);
  EXPECT_EQ(CountPixels(canvas, 0), kCanvasWidth * kCanvasHeight);
}

TEST(CanvasTest, ScrollingMovesRowsTwoToTwentyFourUpAndKeepsRowTwentyFive) {
  Canvas canvas;
  // Each text row in a colour of its own, with one marked pixel, so that moves show.
  for (int row = 1; row <= 25; ++row) {
    for (int y = 8 * (row - 1); y < 8 * row; ++y) {
      // The colours run from 1 to 15, never 0, so black is left for the marks and for the row that
      // scrolling empties.
      for (int x = 0; x < kCanvasWidth; ++x) canvas.SetPixel(x, y, row % 15 + 1);
    }
    canvas.SetPixel(row, 8 * (row - 1) + 3, 0);
  }
  canvas.ScrollTextWindow();
  for (int row = 1; row <= 23; ++row) {
    // Row 1 now shows the colour of row 2, which is 3. Column 100 is clear of the marks, which lie
    // at x 1 to 25.
    EXPECT_EQ(canvas.Pixel(100, 8 * (row - 1)), (row + 1) % 15 + 1) << "row " << row;
    EXPECT_EQ(canvas.Pixel(row + 1, 8 * (row - 1) + 3), 0) << "row " << row;
  }
  for (int y = 184; y < 192; ++y) {
    for (int x = 0; x < kCanvasWidth; ++x) ASSERT_EQ(canvas.Pixel(x, y), 0) << x << "," << y;
  }
  EXPECT_EQ(canvas.Pixel(100, 192), 25 % 15 + 1);
  EXPECT_EQ(canvas.Pixel(25, 195), 0);
  EXPECT_EQ(canvas.Pixel(100, 199), 25 % 15 + 1);
}

}  // namespace
}  // namespace tabrxed
