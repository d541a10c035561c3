#include "editor/pointer_strokes.h"

#include <gtest/gtest.h>

#include <vector>

namespace tabrxed {

// For gtest's messages; found beside the type.
void PrintTo(const GridCell& cell, std::ostream* os) {
  *os << "(" << cell.column << "," << cell.row << ")";
}

namespace {

using Button = PointerStrokes::Button;
using Step = PointerStrokes::Step;
using Cells = std::vector<GridCell>;

// The middle pixel of a cell: x = 16 * column + 8, y = 10 * row + 5.
int MidX(int column) { return 16 * column + 8; }
int MidY(int row) { return 10 * row + 5; }

TEST(CellsCrossedTest, TheStraightWayEntersEachCellItCrossesInOrder) {
  struct Case {
    const char* name;
    int x0, y0, x1, y1;
    Cells cells;
  };
  const Case cases[] = {
      {"within one cell", 16, 10, 31, 19, {}},
      {"one cell right, across the edge at x 32", 31, 15, 32, 15, {{2, 1}}},
      {"along a row", MidX(1), MidY(1), MidX(5), MidY(1), {{2, 1}, {3, 1}, {4, 1}, {5, 1}}},
      {"along a column upwards", MidX(3), MidY(4), MidX(3), MidY(1), {{3, 3}, {3, 2}, {3, 1}}},
      {"leftwards past the grid's edge", MidX(2), MidY(1), 3, MidY(1), {{1, 1}, {0, 1}}},
      // From the middle of (1,1) to the middle of (3,2): 32 across and 10 down; the way meets
      // the edge x = 32 first, then the edge y = 20 at x = 39, still in column 2.
      {"a shallow slope", MidX(1), MidY(1), MidX(3), MidY(2), {{2, 1}, {2, 2}, {3, 2}}},
      // From pixel (31, 19) to (32, 20): the middles lie on the diagonal through the corner
      // (32, 20), so the way goes straight into the diagonal cell.
      {"through a corner", 31, 19, 32, 20, {{2, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CellsCrossed(c.x0, c.y0, c.x1, c.y1), c.cells);
    // Backwards the same cells are crossed, in the opposite order, ending in the first cell.
    Cells back = CellsCrossed(c.x1, c.y1, c.x0, c.y0);
    Cells expected_back(c.cells.rbegin(), c.cells.rend());
    if (!expected_back.empty()) {
      expected_back.erase(expected_back.begin());
      expected_back.push_back(CellOfPixel(c.x0, c.y0));
    }
    EXPECT_EQ(back, expected_back);
  }
}

TEST(CellsCrossedTest, ALongWayStepsFromNeighbourToNeighbourWithoutGaps) {
  // Across the whole grid: 15 columns and 7 rows to cross, each step into a cell beside or
  // diagonal to the one before, ending in the bottom-right cell.
  const Cells crossed = CellsCrossed(16, 10, 271, 89);
  ASSERT_FALSE(crossed.empty());
  EXPECT_EQ(crossed.back(), (GridCell{16, 8}));
  GridCell at{1, 1};
  int columns = 0, rows = 0;
  for (const GridCell& cell : crossed) {
    const int dc = cell.column - at.column, dr = cell.row - at.row;
    EXPECT_TRUE(dc >= 0 && dc <= 1 && dr >= 0 && dr <= 1 && dc + dr >= 1);
    columns += dc;
    rows += dr;
    at = cell;
  }
  EXPECT_EQ(columns, 15);
  EXPECT_EQ(rows, 7);
}

TEST(CellOfPixelTest, CellsStartAtMultiplesOf16And10AlsoBeforeTheCanvas) {
  EXPECT_EQ(CellOfPixel(16, 10), (GridCell{1, 1}));
  EXPECT_EQ(CellOfPixel(271, 89), (GridCell{16, 8}));
  EXPECT_EQ(CellOfPixel(15, 9), (GridCell{0, 0}));
  EXPECT_EQ(CellOfPixel(272, 90), (GridCell{17, 9}));
  EXPECT_EQ(CellOfPixel(-1, -1), (GridCell{-1, -1}));
  EXPECT_EQ(CellOfPixel(-16, -10), (GridCell{-1, -1}));
  EXPECT_EQ(CellOfPixel(-17, -11), (GridCell{-2, -2}));
}

PointerState At(int column, int row, bool left, bool right = false, bool shift = false) {
  return {MidX(column), MidY(row), left, right, shift};
}

// The cells that a paint stroke entered with this event.
std::vector<Step> Entered(PointerStrokes& strokes, const PointerState& pointer) {
  return strokes.Follow(pointer).entered;
}

TEST(PointerStrokesTest, APressEntersItsCellAndAMoveWithTheButtonHeldTheCellsOnTheWay) {
  PointerStrokes strokes;
  EXPECT_EQ(Entered(strokes, At(2, 2, false)), std::vector<Step>{});  // only moving
  EXPECT_EQ(Entered(strokes, At(2, 2, true)), (std::vector<Step>{{{2, 2}, Button::kLeft}}));
  EXPECT_EQ(Entered(strokes, {MidX(2) + 3, MidY(2), true, false}), std::vector<Step>{});
  EXPECT_EQ(Entered(strokes, At(5, 2, true)),
            (std::vector<Step>{
                {{3, 2}, Button::kLeft}, {{4, 2}, Button::kLeft}, {{5, 2}, Button::kLeft}}));
  // Released: moving on enters nothing; a press of the right button starts a stroke of its own.
  EXPECT_EQ(Entered(strokes, At(5, 2, false)), std::vector<Step>{});
  EXPECT_EQ(Entered(strokes, At(7, 2, false)), std::vector<Step>{});
  EXPECT_EQ(Entered(strokes, At(7, 3, false, true)), (std::vector<Step>{{{7, 3}, Button::kRight}}));
  // The left button pressed during it changes nothing; the stroke stays the right button's, and
  // its release ends the stroke although the left one is still held.
  EXPECT_EQ(Entered(strokes, At(7, 4, true, true)), (std::vector<Step>{{{7, 4}, Button::kRight}}));
  EXPECT_EQ(Entered(strokes, At(7, 5, true, false)), std::vector<Step>{});
  EXPECT_EQ(Entered(strokes, At(7, 6, true, false)), std::vector<Step>{});
  // Both pressed at once: the left button's stroke.
  EXPECT_EQ(Entered(strokes, At(7, 6, false)), std::vector<Step>{});
  EXPECT_EQ(Entered(strokes, At(1, 1, true, true)), (std::vector<Step>{{{1, 1}, Button::kLeft}}));
}

TEST(PointerStrokesTest, CellsBesideTheGridAreLeftOutOfAStroke) {
  PointerStrokes strokes;
  // A press on the frame enters nothing, but the stroke has begun: dragging into the grid and
  // out at the far side enters the cells of row 3 only.
  EXPECT_EQ(Entered(strokes, {15, MidY(3), true, false}), std::vector<Step>{});
  std::vector<Step> steps = Entered(strokes, {400, MidY(3), true, false});
  ASSERT_EQ(steps.size(), 16u);
  for (int column = 1; column <= 16; ++column) {
    EXPECT_EQ(steps[column - 1], (Step{{column, 3}, Button::kLeft}));
  }
  // Far off the canvas, below the grid, back above it: across column 9 from top to bottom.
  EXPECT_EQ(Entered(strokes, {MidX(9), 100000, true, false}).size(), 0u);
  steps = Entered(strokes, {MidX(9), -100000, true, false});
  ASSERT_EQ(steps.size(), 8u);
  EXPECT_EQ(steps.front().cell, (GridCell{9, 8}));
  EXPECT_EQ(steps.back().cell, (GridCell{9, 1}));
}

TEST(PointerStrokesTest, AStrokeEndsAtTheReleaseOfItsButtonOnly) {
  PointerStrokes strokes;
  EXPECT_FALSE(strokes.Follow(At(2, 2, true)).ended);
  EXPECT_FALSE(strokes.Follow(At(3, 2, true, true)).ended);  // the right one joins
  EXPECT_FALSE(strokes.Follow(At(3, 2, true, false)).ended);
  const PointerStrokes::Motion release = strokes.Follow(At(4, 2, false));
  EXPECT_TRUE(release.ended);
  EXPECT_TRUE(release.entered.empty());  // the way to the release enters nothing
  EXPECT_FALSE(strokes.Follow(At(5, 2, false)).ended);
}

TEST(PointerStrokesTest, WithShiftAStrokeFollowsARectanglesCornerWithinTheGrid) {
  PointerStrokes strokes;
  PointerStrokes::Motion motion = strokes.Follow(At(3, 2, false, true, true));
  EXPECT_TRUE(motion.rectangle);
  EXPECT_EQ(motion.button, Button::kRight);
  EXPECT_EQ(motion.entered, (std::vector<Step>{{{3, 2}, Button::kRight}}));
  // Within the same cell: no new corner; beyond the grid's right and bottom edges: the corner
  // cell, kept within the grid; Shift let go meanwhile changes nothing.
  EXPECT_TRUE(strokes.Follow({MidX(3) + 4, MidY(2), false, true, true}).entered.empty());
  EXPECT_EQ(strokes.Follow({400, 150, false, true, false}).entered,
            (std::vector<Step>{{{16, 8}, Button::kRight}}));
  EXPECT_TRUE(strokes.Follow({500, 180, false, true, false}).entered.empty());
  EXPECT_EQ(strokes.Follow({-50, -50, false, true}).entered,
            (std::vector<Step>{{{1, 1}, Button::kRight}}));
  motion = strokes.Follow({-50, -50, false, false});
  EXPECT_TRUE(motion.ended);
  EXPECT_EQ(motion.corners, (std::pair<GridCell, GridCell>{{3, 2}, {1, 1}}));

  // A rectangle pressed beside the grid is none: nothing until the release, then a stroke as
  // usual.
  motion = strokes.Follow({300, 150, true, false, true});
  EXPECT_FALSE(motion.rectangle);
  EXPECT_TRUE(motion.entered.empty());
  EXPECT_TRUE(Entered(strokes, At(4, 4, true, false, true)).empty());
  motion = strokes.Follow(At(4, 4, false));
  EXPECT_FALSE(motion.ended);
  EXPECT_FALSE(motion.corners);
  EXPECT_EQ(Entered(strokes, At(4, 4, true)), (std::vector<Step>{{{4, 4}, Button::kLeft}}));
}

TEST(PointerStrokesTest, AnEventPassedOnOrAKeyEndsTheStrokeUntilTheButtonsAreReleased) {
  PointerStrokes strokes;
  EXPECT_TRUE(strokes.Presses(At(2, 2, true)));
  strokes.Pass(At(2, 2, true));  // the click that hid something else
  EXPECT_FALSE(strokes.Presses(At(2, 2, true)));
  EXPECT_TRUE(Entered(strokes, At(5, 2, true)).empty());
  EXPECT_FALSE(strokes.Follow(At(5, 2, false)).ended);
  EXPECT_EQ(Entered(strokes, At(6, 2, true)), (std::vector<Step>{{{6, 2}, Button::kLeft}}));
  strokes.Interrupt();  // a key in the middle of a stroke
  EXPECT_TRUE(Entered(strokes, At(8, 2, true)).empty());
  const PointerStrokes::Motion release = strokes.Follow(At(8, 2, false));
  EXPECT_FALSE(release.ended);
  EXPECT_EQ(Entered(strokes, At(8, 3, true)), (std::vector<Step>{{{8, 3}, Button::kLeft}}));
}

}  // namespace
}  // namespace tabrxed
