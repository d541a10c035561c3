/*
 * Empties every cell through SetCell; the order does not matter, since all get the same code.
 */
#include "editor/level_set.h"

namespace tabrxed {

void LevelSet::ClearAll() {
  for (int level = 1; level <= kLevelCount; ++level)
    for (int column = 1; column <= kColumnCount; ++column)
      for (int row = 1; row <= kRowCount; ++row) SetCell(level, column, row, kEmpty);
}

}  // namespace tabrxed
