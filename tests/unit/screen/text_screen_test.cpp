/*
 * Checks the 25-row grid of TextScreen by itself: writing, wrapping, line ends, scrolling,
 * clearing and drawing on an attached canvas. Each test makes its own screen and calls Reset
 * first, which sets width and colours. Rows 1 to 24 scroll while row 25 stays, so several tests
 * number the rows and then look where the numbers went.
 */
#include "screen/text_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/screen_rows.h"

namespace tabrxed {
namespace {

using testing::Row;

void Write(TextScreen& screen, const std::string& text) {
  for (char c : text) screen.PutCharacter(static_cast<std::uint8_t>(c));
}

// Numbers each row of the window, so that a scroll shows which rows moved.
void FillRows(TextScreen& screen, int last_row) {
  // Rows are reached with SetCursor, because a line end on row 24 scrolls and stays there, so row
  // 25 would not be reached.
  for (int row = 1; row <= last_row; ++row) {
    screen.SetCursor(row, 1);
    Write(screen, "row " + std::to_string(row));
  }
}

TEST(TextScreenTest, ResetBlanksTheGridInItsColoursAndHomesTheCursor) {
  TextScreen screen;
  screen.Reset(80, 0x07);
  Write(screen, "abc");
  screen.Reset(40, 0x0F);
  EXPECT_EQ(screen.width(), 40);
  EXPECT_EQ(screen.row(), 1);
  EXPECT_EQ(screen.column(), 1);
  EXPECT_EQ(screen.RowText(1), std::string(40, ' '));
  // The colours are compared too: 0x0F must have replaced 0x07 down to the last cell.
  EXPECT_EQ(screen.Cell(25, 40), (TextCell{' ', 0x0F}));
}

TEST(TextScreenTest, TheLastColumnLeavesAPendingWrap) {
  TextScreen screen;
  screen.Reset(80, 0x07);
  Write(screen, std::string(80, 'x'));
  EXPECT_EQ(screen.row(), 1);
  EXPECT_EQ(screen.column(), 81);
  EXPECT_EQ(Row(screen, 2), "");
  screen.PutCharacter('y');  // the wrap is taken first
  EXPECT_EQ(screen.row(), 2);
  EXPECT_EQ(screen.column(), 2);
  EXPECT_EQ(Row(screen, 2), "y");
}

// The line end uses up the pending wrap. If both counted, the cursor would come to row 3 and leave
// an empty row between.
TEST(TextScreenTest, ALineEndAfterAPendingWrapTakesOneRow) {
  TextScreen screen;
  screen.Reset(40, 0x07);
  Write(screen, std::string(40, 'x'));
  screen.LineEnd();
  EXPECT_EQ(screen.row(), 2);
  EXPECT_EQ(screen.column(), 1);
}

TEST(TextScreenTest, ALineEndOnRow24ScrollsTheWindowAndKeepsRow25) {
  TextScreen screen;
  screen.Reset(80, 0x07);
  FillRows(screen, 25);
  screen.SetCursor(24, 7);
  screen.LineEnd();
  EXPECT_EQ(screen.row(), 24);
  EXPECT_EQ(screen.column(), 1);
  EXPECT_EQ(Row(screen, 1), "row 2");
  EXPECT_EQ(Row(screen, 23), "row 24");
  EXPECT_EQ(Row(screen, 24), "");
  EXPECT_EQ(Row(screen, 25), "row 25");
}

TEST(TextScreenTest, ALineEndFromRow25ScrollsAndLeavesTheCursorOnRow24) {
  TextScreen screen;
  screen.Reset(80, 0x07);
  FillRows(screen, 25);
  screen.SetCursor(25, 3);
  screen.LineEnd();
  EXPECT_EQ(screen.row(), 24);
  EXPECT_EQ(screen.column(), 1);
  EXPECT_EQ(Row(screen, 1), "row 2");
  EXPECT_EQ(Row(screen, 24), "");
  EXPECT_EQ(Row(screen, 25), "row 25");
}

// Columns 39 and 40 take ab. The c then takes the wrap, which scrolls row 24 up to 23 before cd is
// written.
TEST(TextScreenTest, WrappingOnRow24Scrolls) {
  TextScreen screen;
  screen.Reset(40, 0x07);
  FillRows(screen, 24);
  screen.SetCursor(24, 39);
  Write(screen, "abcd");
  EXPECT_EQ(screen.row(), 24);
  EXPECT_EQ(screen.column(), 3);
  EXPECT_EQ(Row(screen, 23), "row 24                                ab");
  EXPECT_EQ(Row(screen, 24), "cd");
}

TEST(TextScreenTest, ClearBlanksAll25Rows) {
  TextScreen screen;
  screen.Reset(80, 0x07);
  FillRows(screen, 25);
  screen.Clear();
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(Row(screen, row), "") << row;
  EXPECT_EQ(screen.row(), 1);
  EXPECT_EQ(screen.column(), 1);
}

TEST(TextScreenTest, SetCellLeavesTheCursorAndIgnoresCellsOffTheGrid) {
  TextScreen screen;
  screen.Reset(40, 0x07);
  screen.SetCursor(3, 4);
  screen.SetCell(25, 40, 'z');
  // One past the right edge: in a grid stored row by row without a range check this would be row
  // 2, column 1, which the loop below would show.
  screen.SetCell(1, 41, 'q');
  screen.SetCell(0, 1, 'q');
  screen.SetCell(26, 1, 'q');
  EXPECT_EQ(screen.Cell(25, 40).ch, 'z');
  EXPECT_EQ(screen.row(), 3);
  EXPECT_EQ(screen.column(), 4);
  // Row 25 is left out because it holds the z.
  for (int row = 1; row <= 24; ++row) EXPECT_EQ(Row(screen, row), "") << row;
}

// Whether every pixel of a text cell of the 40x25 grid has the colour.
bool CellIs(const Canvas& canvas, int row, int column, std::uint8_t colour) {
  // Cells count from 1 and pixels from 0, eight each way: row 2, column 3 covers x 16 to 23 and y
  // 8 to 15.
  for (int y = (row - 1) * 8; y < row * 8; ++y)
    for (int x = (column - 1) * 8; x < column * 8; ++x)
      if (canvas.Pixel(x, y) != colour) return false;
  return true;
}

TEST(TextScreenTest, AnAttachedCanvasShowsEveryCharacterAndEveryScroll) {
  Canvas canvas;
  canvas.SetPixel(0, 0, 5);
  if (canvas.Pixel(0, 0) != 5) GTEST_SKIP() << "the canvas does not keep pixels yet";
  canvas.Clear(0);
  TextScreen screen;
  screen.Reset(40, 0x0F);
  screen.AttachCanvas(&canvas, 15, 0);
  screen.SetCursor(2, 3);
  screen.PutCharacter(219);  // the full block covers its whole cell
  EXPECT_TRUE(CellIs(canvas, 2, 3, 15));
  screen.SetCursor(24, 1);
  screen.LineEnd();
  // The scroll has to carry the block up on the canvas as well and repaint the cell it left in the
  // background colour.
  EXPECT_TRUE(CellIs(canvas, 1, 3, 15));
  EXPECT_TRUE(CellIs(canvas, 2, 3, 0));
  screen.DetachCanvas();
  screen.SetCursor(5, 5);
  screen.PutCharacter(219);
  // Once detached, the canvas keeps its pixels while the grid still takes the character.
  EXPECT_TRUE(CellIs(canvas, 5, 5, 0));
  EXPECT_EQ(screen.Cell(5, 5).ch, 219);
}

}  // namespace
}  // namespace tabrxed
