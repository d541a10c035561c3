// What the grid editor keeps from one visit to the next for the whole run: each level's changes
// of a cell, to undo and redo, and the brick kind that the mouse stores.
#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <optional>

#include "editor/level_set.h"

namespace tabrxed {

struct CellChange {
  int column = 1;
  int row = 1;
  BrickCode before = kEmpty;
  BrickCode after = kEmpty;
  bool operator==(const CellChange&) const = default;
};

// One level's changes in the order made, and how many of them stand (the rest were undone).
class LevelHistory {
 public:
  // Beyond this many changes the oldest is forgotten, so that an endless script stays small.
  static constexpr std::size_t kMaxChanges = 65536;

  // A new change; the changes undone before it can no longer be redone.
  void Record(const CellChange& change);
  // The latest change that stands, now undone; nothing when none stands.
  std::optional<CellChange> Undo();
  // The earliest change undone, now made again; nothing when none was undone.
  std::optional<CellChange> Redo();

 private:
  std::deque<CellChange> changes_;
  std::size_t standing_ = 0;
};

struct EditMemory {
  std::array<LevelHistory, kLevelCount> histories;
  // What a left click stores: the last of 0 to 3 typed in the grid editor.
  BrickCode brush = kNormal;

  LevelHistory& HistoryOf(int level) { return histories[static_cast<std::size_t>(level - 1)]; }
  // Every level starts afresh (a load, Clear Levels); the brush stays.
  void ForgetHistories() { histories = {}; }
};

}  // namespace tabrxed
