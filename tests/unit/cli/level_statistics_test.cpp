/*
 * Checks the text and the warning flag that CountLevels returns for small level sets. Each test
 * starts from a fresh LevelSet, puts codes in through Fill or SetCell, and compares the result
 * with literal text. Most comparisons cover the whole text, so a change in wording, in the order
 * of lines or in "hit" against "hits" fails them.
 */
#include "cli/level_statistics.h"

#include <gtest/gtest.h>

#include <string>

namespace tabrxed {
namespace {

// Fills a level's rows from the top with the codes given, left to right.
void Fill(LevelSet& levels, int level, std::initializer_list<BrickCode> codes) {
  // A running index becomes a 1-based place: with 16 columns, index 3 is column 4, row 1, and
  // index 16 wraps to column 1, row 2.
  int cell = 0;
  for (BrickCode code : codes) {
    levels.SetCell(level, 1 + cell % kColumnCount, 1 + cell / kColumnCount, code);
    ++cell;
  }
}

TEST(LevelStatisticsTest, CountsEachKindAndTheHitsOfEachLevel) {
  LevelSet levels;
  // A normal brick takes one hit and a double-hit brick two, while solid and empty cells add none:
  // 3 + 2 * 2 = 7.
  Fill(levels, 1, {1, 2, 3, 0, 1, 1, 2});
  Fill(levels, 2, {2});
  Fill(levels, 3, {1});
  const LevelStatistics statistics = CountLevels(levels);
  EXPECT_EQ(statistics.text,
            "level 1: 3 normal, 2 double-hit, 1 solid; 7 hits to clear\n"
            "level 2: 0 normal, 1 double-hit, 0 solid; 2 hits to clear\n"
            "level 3: 1 normal, 0 double-hit, 0 solid; 1 hit to clear\n");
  EXPECT_FALSE(statistics.warns);
}

TEST(LevelStatisticsTest, AFullLevelOfDoubleHitBricks) {
  LevelSet levels;
  for (int level = 1; level <= kLevelCount; ++level)
    ForEachCellInFileOrder([&](int l, int column, int row) {
      // The callback is given the level too, so each pass fills its own level only; 128 cells of
      // two hits make the 256 expected below.
      if (l == level) levels.SetCell(l, column, row, kDoubleHit);
    });
  const LevelStatistics statistics = CountLevels(levels);
  EXPECT_NE(statistics.text.find("level 3: 0 normal, 128 double-hit, 0 solid; 256 hits"),
            std::string::npos)
      << statistics.text;
  EXPECT_FALSE(statistics.warns);
}

// A level of solid bricks alone, or of nothing, can never be cleared; the warnings follow the
// counts, level by level.
TEST(LevelStatisticsTest, WarnsOfALevelWithoutABrickToBreak) {
  LevelSet levels;
  Fill(levels, 1, {1});
  Fill(levels, 2, {3, 3, 3});
  const LevelStatistics statistics = CountLevels(levels);
  EXPECT_EQ(statistics.text,
            "level 1: 1 normal, 0 double-hit, 0 solid; 1 hit to clear\n"
            "level 2: 0 normal, 0 double-hit, 3 solid; 0 hits to clear\n"
            "level 3: 0 normal, 0 double-hit, 0 solid; 0 hits to clear\n"
            "warning: level 2 has no brick that a ball can break\n"
            "warning: level 3 has no brick that a ball can break\n");
  EXPECT_TRUE(statistics.warns);
}

// Codes that only a level file brings in count as no brick, and every such cell is named.
TEST(LevelStatisticsTest, NamesEveryCellWhoseCodeIsNoBricks) {
  LevelSet levels;
  Fill(levels, 1, {1, 4, 0, -1});
  // Together with 4, -1 and 32767 this tries both neighbours of the range 0 to 3 and both ends of
  // a signed 16-bit number. The 0 in column 3 is an ordinary empty cell and is not named.
  levels.SetCell(1, 16, 8, -32768);
  Fill(levels, 2, {1});
  Fill(levels, 3, {2, 32767});
  const LevelStatistics statistics = CountLevels(levels);
  EXPECT_EQ(statistics.text,
            "level 1: 1 normal, 0 double-hit, 0 solid; 1 hit to clear\n"
            "level 2: 1 normal, 0 double-hit, 0 solid; 1 hit to clear\n"
            "level 3: 0 normal, 1 double-hit, 0 solid; 2 hits to clear\n"
            "warning: level 1 holds codes outside 0 to 3, which the editor and the exports take "
            "as empty cells: 4 at column 2, row 1; -1 at column 4, row 1; -32768 at column 16, "
            "row 8\n"
            "warning: level 3 holds codes outside 0 to 3, which the editor and the exports take "
            "as empty cells: 32767 at column 2, row 1\n");
  EXPECT_TRUE(statistics.warns);
}

}  // namespace
}  // namespace tabrxed
