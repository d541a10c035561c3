// Where the grid editor's cells stand on the canvas: the cell of (column, row) covers the
// pixels x = 16 * column to 16 * column + 15 and y = 10 * row to 10 * row + 9, so columns 1 to 16
// and rows 1 to 8 tile x 16..271 and y 10..89.
#pragma once

#include "editor/level_set.h"

namespace tabrxed {

inline constexpr int kCellWidth = 16;
inline constexpr int kCellHeight = 10;

struct GridCell {
  int column = 1;
  int row = 1;
  bool operator==(const GridCell&) const = default;
};

inline bool InGrid(const GridCell& cell) {
  return cell.column >= 1 && cell.column <= kColumnCount && cell.row >= 1 && cell.row <= kRowCount;
}

}  // namespace tabrxed
