/*
 * Checks the undo and redo history of one level, and the memory that keeps such a history for each
 * level. Undo and Redo hand back the step they pass over, or something false when there is none in
 * that direction. No level is edited here, so the tests compare only which steps come back and in
 * what order. A limit on steps and another on cell changes in all both push out the oldest steps
 * first.
 */
#include "editor/edit_history.h"

#include <gtest/gtest.h>

namespace tabrxed {
namespace {

// A step that changed one cell of row 1.
EditStep Change(int column, BrickCode before, BrickCode after) {
  return {{{column, 1, before, after}}, GridCell{column, 1}};
}

TEST(LevelHistoryTest, UndoGoesBackThroughTheChangesAndRedoForward) {
  LevelHistory history;
  EXPECT_FALSE(history.Undo());
  EXPECT_FALSE(history.Redo());
  history.Record(Change(1, 0, 1));
  history.Record(Change(2, 0, 3));
  history.Record(Change(1, 1, 2));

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
  // After two undos only the change of column 1 stands, so recording here drops columns 2 and 3
  // and the undos below give column 4, then column 1.
  history.Record(Change(4, 0, 2));
  EXPECT_FALSE(history.Redo());
  EXPECT_EQ(history.Undo(), Change(4, 0, 2));
  EXPECT_EQ(history.Undo(), Change(1, 0, 1));
  EXPECT_FALSE(history.Undo());
}

TEST(LevelHistoryTest, AStepThatChangedNoCellIsNoStep) {
  LevelHistory history;
  history.Record(Change(1, 0, 1));
  history.Undo();
  history.Record(EditStep{{}, GridCell{5, 5}});
  // Nothing was recorded, so the undone step can still be redone.
  EXPECT_EQ(history.Redo(), Change(1, 0, 1));
  EXPECT_EQ(history.Undo(), Change(1, 0, 1));
  EXPECT_FALSE(history.Undo());
}

TEST(LevelHistoryTest, BeyondItsSizeTheOldestStepsAreForgotten) {
  LevelHistory history;
  // With 3 extra, the steps for i = 0, 1 and 2 fall out, so the oldest one kept is i = 3: column
  // 4, code 3 to 4.
  const int extra = 3;
  for (int i = 0; i < static_cast<int>(LevelHistory::kMaxSteps) + extra; ++i) {
    // The column cycles through 1 to 16, so the codes tell apart steps that share a column.
    history.Record(Change(1 + i % 16, static_cast<BrickCode>(i), static_cast<BrickCode>(i + 1)));
  }
  for (std::size_t i = 0; i < LevelHistory::kMaxSteps; ++i) ASSERT_TRUE(history.Undo());
  EXPECT_FALSE(history.Undo());
  // The oldest step kept is the first one after those forgotten.
  EXPECT_EQ(history.Redo(), Change(1 + extra % 16, extra, extra + 1));
}

TEST(LevelHistoryTest, BeyondItsCellsInAllTheOldestStepsAreForgotten) {
  // Steps of a whole level each (a paste, a flip): far fewer of them fit.
  EditStep whole_level;
  for (int row = 1; row <= kRowCount; ++row)
    for (int column = 1; column <= kColumnCount; ++column)
      whole_level.changes.push_back({column, row, 0, 1});
  // Rounded down. The test needs this many whole levels to leave no room for one more cell, and to
  // stay within kMaxSteps, or the undos below would come out differently.
  const std::size_t fitting = LevelHistory::kMaxCellChanges / whole_level.changes.size();
  LevelHistory history;
  history.Record(Change(1, 0, 2));
  for (std::size_t i = 0; i < fitting; ++i) history.Record(whole_level);
  for (std::size_t i = 0; i < fitting; ++i) ASSERT_EQ(history.Undo(), whole_level);
  // The one-cell step went first, to make room.
  EXPECT_FALSE(history.Undo());
}

TEST(EditMemoryTest, ForgettingClearsEveryLevelsHistoryAndKeepsBrushMirrorAndClipboard) {
  EditMemory memory;
  EXPECT_EQ(memory.brush, kNormal);
  memory.brush = kSolid;
  memory.mirror = true;
  memory.clipboard = LevelCells{};
  for (int level = 1; level <= kLevelCount; ++level)
    memory.HistoryOf(level).Record(Change(level, 0, 1));
  // Level 2 now has a step to redo and none to undo, so the loop below also proves that forgetting
  // clears the redo side.
  memory.HistoryOf(2).Undo();
  memory.ForgetHistories();
  for (int level = 1; level <= kLevelCount; ++level) {
    EXPECT_FALSE(memory.HistoryOf(level).Undo());
    EXPECT_FALSE(memory.HistoryOf(level).Redo());
  }
  EXPECT_EQ(memory.brush, kSolid);
  EXPECT_TRUE(memory.mirror);
  EXPECT_TRUE(memory.clipboard);
}

}  // namespace
}  // namespace tabrxed
