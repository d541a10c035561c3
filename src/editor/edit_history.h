// What the grid editor keeps from one visit to the next for the whole run: each level's actions,
// to undo and redo as a whole, the brush that the mouse stores, mirror mode and the clipboard.
#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <optional>
#include <vector>

#include "editor/grid_cells.h"
#include "editor/level_set.h"

namespace tabrxed {

struct CellChange {
  int column = 1;
  int row = 1;
  BrickCode before = kEmpty;
  BrickCode after = kEmpty;
  bool operator==(const CellChange&) const = default;
};

// One action of the user's (a key, a mouse stroke, a rectangle, a flip, a paste, an empty): every
// cell it changed, each once, and where it left the cursor (none for the whole-level actions,
// which leave it where it was).
struct EditStep {
  std::vector<CellChange> changes;
  std::optional<GridCell> cursor;
  bool operator==(const EditStep&) const = default;
};

// One level's steps in the order made, and how many of them stand (the rest were undone).
class LevelHistory {
 public:
  // Beyond this many steps, or this many changed cells in all, the oldest steps are forgotten,
  // so that an endless script stays small (a step changes 128 cells at most).
  static constexpr std::size_t kMaxSteps = 65536;
  static constexpr std::size_t kMaxCellChanges = 1 << 20;

  // A new step; the steps undone before it can no longer be redone. A step that changed no
  // cell is not one.
  void Record(EditStep step);
  // The latest step that stands, now undone; nothing when none stands.
  std::optional<EditStep> Undo();
  // The earliest step undone, now made again; nothing when none was undone.
  std::optional<EditStep> Redo();

 private:
  std::deque<EditStep> steps_;
  std::size_t standing_ = 0;
  std::size_t cell_changes_ = 0;  // in all of steps_
};

// The 128 cells of one level, in file order (row by row, each from the left).
using LevelCells = std::array<BrickCode, kColumnCount * kRowCount>;

struct EditMemory {
  std::array<LevelHistory, kLevelCount> histories;
  // What a left click stores: 1 to 3, the last of them typed, or chosen with b or the wheel.
  BrickCode brush = kNormal;
  // Every change of a cell is made in the mirrored column too.
  bool mirror = false;
  // The level copied last, for the run.
  std::optional<LevelCells> clipboard;

  LevelHistory& HistoryOf(int level) { return histories[static_cast<std::size_t>(level - 1)]; }
  // Every level starts afresh (a load, Clear Levels); the brush, mirror mode and the clipboard
  // stay.
  void ForgetHistories() { histories = {}; }
};

}  // namespace tabrxed
