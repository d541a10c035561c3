// The grid editor: one level shown as 16x8 cells on the graphics screen, edited with the arrow
// keys and the digits 0 to 3 until X.
#pragma once

#include "editor/level_set.h"

namespace tabrxed {

void GridEditor(LevelSet& levels, int current_level);
// Paints the cell of (column, row) from its brick code.
void PaintCell(const LevelSet& levels, int level, int column, int row);

}  // namespace tabrxed
