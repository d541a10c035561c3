/*
 * Checks that a level set starts empty, keeps full 16-bit codes in separate cells, and is walked
 * in file order.
 */
#include "editor/level_set.h"

#include <gtest/gtest.h>

#include <vector>

namespace tabrxed {
namespace {

TEST(LevelSetTest, StartsEmptyAndClearAllRemovesEveryCode) {
  LevelSet levels;
  LevelSet empty;
  levels.SetCell(1, 1, 1, kSolid);
  levels.SetCell(3, 16, 8, 7);  // only a loaded file brings such codes
  levels.SetCell(2, 5, 4, -32768);
  EXPECT_EQ(levels.GetCell(3, 16, 8), 7);
  EXPECT_EQ(levels.GetCell(2, 5, 4), -32768);
  EXPECT_FALSE(levels == empty);
  levels.ClearAll();
  EXPECT_TRUE(levels == empty);
}

TEST(LevelSetTest, CellsAreIndependent) {
  LevelSet levels;
  // Neighbours in file order, the end of row 1 and the start of row 2: a row stride of 15 would
  // make them collide.
  levels.SetCell(2, 16, 1, kNormal);
  levels.SetCell(2, 1, 2, kDoubleHit);
  EXPECT_EQ(levels.GetCell(2, 16, 1), kNormal);
  EXPECT_EQ(levels.GetCell(2, 1, 2), kDoubleHit);
  EXPECT_EQ(levels.GetCell(1, 16, 1), kEmpty);
  EXPECT_EQ(levels.GetCell(3, 1, 2), kEmpty);
}

TEST(LevelSetTest, FileOrderIsLevelThenRowThenColumn) {
  std::vector<int> visited;
  ForEachCellInFileOrder([&](int level, int column, int row) {
    // Row and column get two decimal digits each, so level 3, row 8, column 16 gives 30816.
    visited.push_back(level * 10000 + row * 100 + column);
  });
  ASSERT_EQ(visited.size(), 384u);
  EXPECT_EQ(visited[0], 10101);
  EXPECT_EQ(visited[1], 10102);
  EXPECT_EQ(visited[15], 10116);
  EXPECT_EQ(visited[16], 10201);
  // Level 1 takes indexes 0 to 127, 8 rows of 16.
  EXPECT_EQ(visited[128], 20101);
  EXPECT_EQ(visited[383], 30816);
}

}  // namespace
}  // namespace tabrxed
