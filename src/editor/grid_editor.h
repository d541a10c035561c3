// The grid editor: one level shown as 16x8 cells on the graphics screen, edited with the arrow
// keys and the digits 0 to 3 until X. Beyond those keys, which work exactly as they always
// have: the mouse paints (the left button the last brick kind typed, the right button removes
// bricks), u or U (and Ctrl+Z) undoes the level's last change of a cell, Ctrl+R (and Ctrl+Y)
// redoes it.
#pragma once

#include "editor/edit_history.h"
#include "editor/level_set.h"

namespace tabrxed {

// memory holds the histories and the brush from one visit to the next.
void GridEditor(LevelSet& levels, int current_level, EditMemory& memory);
// Paints the cell of (column, row) from its brick code.
void PaintCell(const LevelSet& levels, int level, int column, int row);

}  // namespace tabrxed
