/*
 * Checks the undo history of a level, and the memory that holds one history per level together
 * with the brush. Record adds a change, Undo steps back over the latest one that stands and Redo
 * steps forward again; each returns the change, or nothing when there is none. Recording after an
 * undo cuts off what could be redone.
 */
#include "editor/edit_history.h"

#include <gtest/gtest.h>

namespace tabrxed {
namespace {

// The row is fixed at 1, as column and codes are enough to tell the changes apart.
CellChange Change(int column, BrickCode before, BrickCode after) {
  return {column, 1, before, after};
}

TEST(LevelHistoryTest, UndoGoesBackThroughTheChangesAndRedoForward) {
  LevelHistory history;
  EXPECT_FALSE(history.Undo());
  EXPECT_FALSE(history.Redo());
  history.Record(Change(1, 0, 1));
  history.Record(Change(2, 0, 3));
  history.Record(Change(1, 1, 2));

  // Both directions return the change as recorded, with before and after not swapped.
  EXPECT_EQ(history.Undo(), Change(1, 1, 2));
  EXPECT_EQ(history.Undo(), Change(2, 0, 3));
  EXPECT_EQ(history.Redo(), Change(2, 0, 3));
  EXPECT_EQ(history.Undo(), Change(2, 0, 3));
  EXPECT_EQ(history.Undo(), Change(1, 0, 1));
  EXPECT_FALSE(history.Undo());  // nothing more stands
  EXPECT_EQ(history.Redo(), Change(1, 0, 1));
  EXPECT_EQ(history.Redo(), Change(2, 0, 3));
  EXPECT_EQ(history.Redo(), Change(1, 1, 2));
  EXPECT_FALSE(history.Redo());
}

TEST(LevelHistoryTest, ANewChangeAfterUndoingDropsWhatWasUndone) {
  LevelHistory history;
  history.Record(Change(1, 0, 1));
  history.Record(Change(2, 0, 1));
  history.Record(Change(3, 0, 1));
  history.Undo();
  history.Undo();
  // Only the change in column 1 still stands here, so the new one follows it directly.
  history.Record(Change(4, 0, 2));
  EXPECT_FALSE(history.Redo());
  EXPECT_EQ(history.Undo(), Change(4, 0, 2));
  EXPECT_EQ(history.Undo(), Change(1, 0, 1));
  EXPECT_FALSE(history.Undo());
}

TEST(LevelHistoryTest, BeyondItsSizeTheOldestChangesAreForgotten) {
  LevelHistory history;
  const int extra = 3;
  // With 3 extra, the changes for i = 0, 1 and 2 drop out; the oldest kept is i = 3, in column 4,
  // from 3 to 4.
  for (int i = 0; i < static_cast<int>(LevelHistory::kMaxChanges) + extra; ++i) {
    history.Record(Change(1 + i % 16, static_cast<BrickCode>(i), static_cast<BrickCode>(i + 1)));
  }
  for (std::size_t i = 0; i < LevelHistory::kMaxChanges; ++i) ASSERT_TRUE(history.Undo());
  EXPECT_FALSE(history.Undo());
  // The oldest change kept is the first one after those forgotten.
  EXPECT_EQ(history.Redo(), Change(1 + extra % 16, extra, extra + 1));
}

TEST(EditMemoryTest, ForgettingClearsEveryLevelsHistoryAndKeepsTheBrush) {
  EditMemory memory;
  EXPECT_EQ(memory.brush, kNormal);
  memory.brush = kSolid;
  for (int level = 1; level <= kLevelCount; ++level)
    memory.HistoryOf(level).Record(Change(level, 0, 1));
  // Level 2 now has a change to redo and the others one to undo, so clearing is tested in both
  // directions.
  memory.HistoryOf(2).Undo();
  memory.ForgetHistories();
  for (int level = 1; level <= kLevelCount; ++level) {
    EXPECT_FALSE(memory.HistoryOf(level).Undo());
    EXPECT_FALSE(memory.HistoryOf(level).Redo());
  }
  EXPECT_EQ(memory.brush, kSolid);
}

}  // namespace
}  // namespace tabrxed
