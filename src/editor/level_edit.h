// The grid editor's changes to one level, one action at a time: every cell that an action sets
// is recorded once, with the code it had before the action, so that the action undoes and
// redoes as a whole. The level set changes at once; Finish gives the step to record.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "editor/edit_history.h"
#include "editor/grid_cells.h"
#include "editor/level_set.h"

namespace tabrxed {

// The cell in the same row that mirrors cell across the level's middle.
inline GridCell MirroredCell(const GridCell& cell) {
  return {kColumnCount + 1 - cell.column, cell.row};
}

LevelCells CopyLevel(const LevelSet& levels, int level);

// How many bricks of each kind a level holds: normal, double-hit, solid.
std::array<int, 3> CountBricks(const LevelSet& levels, int level);

// An undone step's cells get their codes from before it; a redone step's, from after it.
// Gives the cells set.
std::vector<GridCell> TakeBack(LevelSet& levels, int level, const EditStep& step, bool redo);

class LevelEdit {
 public:
  // With mirror, every Store and FillRectangle also makes the same change in the mirrored cells.
  LevelEdit(LevelSet& levels, int level, bool mirror);

  void Store(const GridCell& cell, BrickCode code);
  // Every cell between the two corners, both included.
  void FillRectangle(const GridCell& corner, const GridCell& opposite, BrickCode code);
  // Column c takes column 17 - c.
  void FlipLeftRight();
  // Row r takes row 9 - r.
  void FlipTopBottom();
  void Paste(const LevelCells& cells);
  void Empty();

  // The cells whose code changed since the last call, each once, for repainting.
  std::vector<GridCell> TakeSet();

  // The step made: the cells whose code differs from before the action.
  EditStep Finish(std::optional<GridCell> cursor) const;

 private:
  void Set(const GridCell& cell, BrickCode code);

  LevelSet& levels_;
  int level_;
  bool mirror_;
  std::vector<CellChange> changes_;
  // Where each cell's change stands in changes_, -1 for none.
  std::array<int, kColumnCount * kRowCount> change_of_cell_;
  std::vector<GridCell> set_;
  std::array<bool, kColumnCount * kRowCount> in_set_{};
};

}  // namespace tabrxed
