// Placeholder until the grid editor lands.
#include "editor/grid_editor.h"

namespace tabrxed {
void GridEditor(LevelSet&, int) {}
void PaintCell(const LevelSet&, int, int, int) {}
}  // namespace tabrxed
