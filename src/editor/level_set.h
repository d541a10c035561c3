// The level set: three brick walls of 16 columns by 8 rows, every cell a 16-bit brick code,
// indexed (level, column, row) from 1.
#pragma once

#include <array>
#include <cstdint>

namespace tabrxed {

inline constexpr int kLevelCount = 3;
inline constexpr int kColumnCount = 16;
inline constexpr int kRowCount = 8;
inline constexpr int kCellCount = kLevelCount * kColumnCount * kRowCount;

// A loaded level file can bring in any 16-bit value; the editor itself writes 0 to 3.
using BrickCode = std::int16_t;
inline constexpr BrickCode kEmpty = 0;
inline constexpr BrickCode kNormal = 1;
inline constexpr BrickCode kDoubleHit = 2;
inline constexpr BrickCode kSolid = 3;

class LevelSet {
 public:
  BrickCode GetCell(int level, int column, int row) const {
    return cells_[Index(level, column, row)];
  }
  void SetCell(int level, int column, int row, BrickCode code) {
    cells_[Index(level, column, row)] = code;
  }
  void ClearAll();
  bool operator==(const LevelSet&) const = default;

 private:
  // Stored in file order: level, then row, then column.
  static int Index(int level, int column, int row) {
    return ((level - 1) * kRowCount + (row - 1)) * kColumnCount + (column - 1);
  }
  std::array<BrickCode, kCellCount> cells_{};
};

// Calls visit(level, column, row) for every cell in file order: level 1 to 3 outermost, then
// row 1 to 8, then column 1 to 16 innermost.
template <typename Visit>
void ForEachCellInFileOrder(Visit visit) {
  for (int level = 1; level <= kLevelCount; ++level)
    for (int row = 1; row <= kRowCount; ++row)
      for (int column = 1; column <= kColumnCount; ++column) visit(level, column, row);
}

}  // namespace tabrxed
