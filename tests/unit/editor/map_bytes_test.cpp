// The packed map of the calculator sources, checked against the byte layout: byte k holds
// level 1 + k / 32, row 1 + (k mod 32) / 4 and four columns from 4 * (k mod 4) + 1, two bits a
// cell, the leftmost cell in the high bits.
#include "editor/map_bytes.h"

#include <gtest/gtest.h>

#include <bitset>
#include <random>
#include <string>
#include <vector>

#include "editor/source_export.h"
#include "support/editor_test.h"

namespace tabrxed {
namespace {

using testing::EditorTest;
using testing::ReadWholeFile;

std::vector<std::string> MapLines(const LevelSet& levels) {
  std::vector<std::string> lines;
  for (int k = 0; k < 96; ++k) {
    const int level = 1 + k / 32;
    const int row = 1 + (k % 32) / 4;
    const int first = 4 * (k % 4) + 1;
    unsigned byte = 0;
    for (int i = 0; i < 4; ++i) {
      const BrickCode code = levels.GetCell(level, first + i, row);
      const unsigned bits = (code >= 0 && code <= 3) ? code : 0;  // others show as empty
      byte |= bits << (6 - 2 * i);
    }
    lines.push_back(" .db %" + std::bitset<8>(byte).to_string());
  }
  return lines;
}

class MapBytesTest : public EditorTest {
 protected:
  // The Rigel source without a message: "map:" is line 12, the map lines 14 to 109.
  std::vector<std::string> ExportedMap(const LevelSet& levels) {
    host.TypeText("MAP.ASM\rT\r\r");
    Export(levels, ShellTarget::kRigel, editor);
    const std::string file = ReadWholeFile("MAP.ASM");
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = file.find("\r\n", start)) != std::string::npos;
         start = end + 2)
      lines.push_back(file.substr(start, end - start));
    EXPECT_EQ(lines.size(), 110u);
    if (lines.size() != 110u) return {};
    EXPECT_EQ(lines[11], "map:");
    EXPECT_EQ(lines[12], "");
    EXPECT_EQ(lines[109], ".end");
    return {lines.begin() + 13, lines.begin() + 109};
  }
};

TEST_F(MapBytesTest, UniformLevelSets) {
  for (BrickCode code : {kEmpty, kNormal, kDoubleHit, kSolid}) {
    LevelSet levels;
    ForEachCellInFileOrder(
        [&](int level, int column, int row) { levels.SetCell(level, column, row, code); });
    const std::vector<std::string> lines = ExportedMap(levels);
    ASSERT_EQ(lines.size(), 96u);
    const std::string digits = std::bitset<2>(code).to_string();
    for (const std::string& line : lines)
      EXPECT_EQ(line, " .db %" + digits + digits + digits + digits);
  }
}

TEST_F(MapBytesTest, EachCellLandsInItsOwnBitPair) {
  // One brick at a time in cells spread over every byte position and bit pair.
  for (int level = 1; level <= kLevelCount; ++level)
    for (int row : {1, 4, 8})
      for (int column = 1; column <= kColumnCount; column += 3) {
        LevelSet levels;
        levels.SetCell(level, column, row, kSolid);
        EXPECT_EQ(ExportedMap(levels), MapLines(levels))
            << "level " << level << " row " << row << " column " << column;
      }
}

TEST_F(MapBytesTest, RandomLevelSetsWithCodesOutsideTheRange) {
  std::mt19937 random(1234);
  const std::vector<BrickCode> odd_codes{-1, 4, 5, 255, 256, 32767, -32768};
  for (int round = 0; round < 20; ++round) {
    LevelSet levels;
    ForEachCellInFileOrder([&](int level, int column, int row) {
      const unsigned draw = random() % 20;
      levels.SetCell(level, column, row,
                     draw < 16 ? static_cast<BrickCode>(draw % 4) : odd_codes[random() % 7]);
    });
    const std::vector<std::string> lines = ExportedMap(levels);
    EXPECT_EQ(lines, MapLines(levels)) << "round " << round;
    for (const std::string& line : lines) EXPECT_EQ(line.size(), 14u) << line;
  }
}

// Unpacking gives back every code 0 to 3 in its cell, and a code outside as an empty cell.
TEST(MapUnpackingTest, GivesBackWhatWasPacked) {
  std::mt19937 random(86);
  for (int round = 0; round < 20; ++round) {
    LevelSet levels;
    LevelSet kept;
    ForEachCellInFileOrder([&](int level, int column, int row) {
      const auto code = static_cast<BrickCode>(static_cast<int>(random() % 6) - 1);
      levels.SetCell(level, column, row, code);
      kept.SetCell(level, column, row, code >= 0 && code <= 3 ? code : kEmpty);
    });
    EXPECT_TRUE(UnpackMap(PackMap(levels)) == kept) << "round " << round;
  }
}

}  // namespace
}  // namespace tabrxed
