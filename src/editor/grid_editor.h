// The grid editor: one level shown as 16x8 cells on the graphics screen, edited with the arrow
// keys and the digits 0 to 3 until X. Beyond those keys, which work exactly as they always
// have: the mouse paints (the left button the last brick kind typed, the right button removes
// bricks), u or U (and Ctrl+Z) undoes the level's last change of a cell, Ctrl+R (and Ctrl+Y)
// redoes it.
#pragma once

#include "editor/edit_history.h"
#include "editor/editor_state.h"
#include "editor/level_set.h"

namespace tabrxed {

// memory holds the histories and the brush from one visit to the next; the editor's state gets
// the status that the title shows while the grid editor does.
void GridEditor(LevelSet& levels, int current_level, EditMemory& memory, EditorState& editor);

// The frame around the cells, in pixels of the graphics screen, corners included: the picture
// of a level.
inline constexpr int kFrameLeft = 15;
inline constexpr int kFrameTop = 9;
inline constexpr int kFrameRight = 272;
inline constexpr int kFrameBottom = 90;

// The frame and every cell of the level, as the editor shows them on entry (no cursor mark),
// on the graphics screen.
void DrawGrid(const LevelSet& levels, int level);
// Paints the cell of (column, row) from its brick code.
void PaintCell(const LevelSet& levels, int level, int column, int row);

}  // namespace tabrxed
