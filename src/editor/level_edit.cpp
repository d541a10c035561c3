/*
 * Changes a level's cells as one action and gathers what was changed. The operations of LevelEdit
 * all end in Set(), which writes the level at once and keeps two records: changes_, from which
 * Finish() makes the step for the history, and set_, the cells to repaint, which TakeSet() hands
 * out and empties. An edit can go on after TakeSet(), as a mouse stroke does from cell to cell.
 */
#include "editor/level_edit.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace tabrxed {
namespace {

// Counts from 0, row by row: column 3 of row 2 gives (2 - 1) * 16 + 2 = 18.
std::size_t IndexOf(const GridCell& cell) {
  return static_cast<std::size_t>((cell.row - 1) * kColumnCount + (cell.column - 1));
}

template <typename Visit>
void ForEachCell(Visit visit) {
  for (int row = 1; row <= kRowCount; ++row)
    for (int column = 1; column <= kColumnCount; ++column) visit(GridCell{column, row});
}

}  // namespace

LevelCells CopyLevel(const LevelSet& levels, int level) {
  LevelCells cells{};
  ForEachCell([&](const GridCell& cell) {
    cells[IndexOf(cell)] = levels.GetCell(level, cell.column, cell.row);
  });
  return cells;
}

std::array<int, 3> CountBricks(const LevelSet& levels, int level) {
  std::array<int, 3> counts{};
  for (BrickCode code : CopyLevel(levels, level)) {
    if (code >= kNormal && code <= kSolid) ++counts[static_cast<std::size_t>(code - kNormal)];
  }
  return counts;
}

std::vector<GridCell> TakeBack(LevelSet& levels, int level, const EditStep& step, bool redo) {
  std::vector<GridCell> cells;
  for (const CellChange& change : step.changes) {
    levels.SetCell(level, change.column, change.row, redo ? change.after : change.before);
    cells.push_back({change.column, change.row});
  }
  return cells;
}

LevelEdit::LevelEdit(LevelSet& levels, int level, bool mirror)
    : levels_(levels), level_(level), mirror_(mirror) {
  change_of_cell_.fill(-1);
}

void LevelEdit::Set(const GridCell& cell, BrickCode code) {
  const std::size_t index = IndexOf(cell);
  const BrickCode before = levels_.GetCell(level_, cell.column, cell.row);
  // Only the first store of a cell adds an entry and fixes its before; later ones replace after. A
  // cell taken from 1 to 2 and then to 0 is kept as 1 to 0.
  if (change_of_cell_[index] < 0) {
    change_of_cell_[index] = static_cast<int>(changes_.size());
    changes_.push_back({cell.column, cell.row, before, code});
  } else {
    changes_[static_cast<std::size_t>(change_of_cell_[index])].after = code;
  }
  levels_.SetCell(level_, cell.column, cell.row, code);
  // A cell stored with the code it has needs no repaint of its own.
  if (code != before && !in_set_[index]) {
    in_set_[index] = true;
    set_.push_back(cell);
  }
}

void LevelEdit::Store(const GridCell& cell, BrickCode code) {
  Set(cell, code);
  if (mirror_) Set(MirroredCell(cell), code);
}

void LevelEdit::FillRectangle(const GridCell& corner, const GridCell& opposite, BrickCode code) {
  const auto [left, right] = std::minmax(corner.column, opposite.column);
  const auto [top, bottom] = std::minmax(corner.row, opposite.row);
  for (int row = top; row <= bottom; ++row)
    for (int column = left; column <= right; ++column) Store({column, row}, code);
}

void LevelEdit::FlipLeftRight() {
  // Read from a copy, since Set() writes the level at once and the second half would otherwise
  // take codes already flipped.
  const LevelCells before = CopyLevel(levels_, level_);
  ForEachCell([&](const GridCell& cell) { Set(cell, before[IndexOf(MirroredCell(cell))]); });
}

void LevelEdit::FlipTopBottom() {
  const LevelCells before = CopyLevel(levels_, level_);
  ForEachCell([&](const GridCell& cell) {
    Set(cell, before[IndexOf({cell.column, kRowCount + 1 - cell.row})]);
  });
}

void LevelEdit::Paste(const LevelCells& cells) {
  // Set() and not Store(), as in the flips: in mirror mode Store() would also write the mirrored
  // cell and spoil cells already pasted.
  ForEachCell([&](const GridCell& cell) { Set(cell, cells[IndexOf(cell)]); });
}

void LevelEdit::Empty() { Paste(LevelCells{}); }

std::vector<GridCell> LevelEdit::TakeSet() {
  // Lowers the flags of the cells handed out, so that a later change of one is reported again.
  for (const GridCell& cell : set_) in_set_[IndexOf(cell)] = false;
  return std::exchange(set_, {});
}

EditStep LevelEdit::Finish(std::optional<GridCell> cursor) const {
  EditStep step;
  for (const CellChange& change : changes_) {
    // A cell back at its first code is left out; if no change remains, LevelHistory::Record()
    // ignores the step.
    if (change.before != change.after) step.changes.push_back(change);
  }
  step.cursor = cursor;
  return step;
}

}  // namespace tabrxed
