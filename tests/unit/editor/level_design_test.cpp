// The grid editor's design actions as a user makes them, by keys and the mouse: each action
// changes the level as a whole and is one step to undo and redo.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/pc_keys.h"
#include "editor/grid_editor.h"
#include "editor/level_edit.h"
#include "editor/screen_title.h"
#include "editor/unsaved_changes.h"
#include "program/session.h"
#include "screen/canvas.h"
#include "screen/screen_state.h"
#include "support/scripted_host.h"

namespace tabrxed {
namespace {

using testing::ScriptedHost;
using testing::ServiceTest;

const std::string kRight = ExtendedKey(77);
const std::string kDown = ExtendedKey(80);
const std::string kF1 = ExtendedKey(59);
const std::string kUndo = "u";
const std::string kRedo = "\x12";  // Ctrl+R

// A key, or the mouse at a canvas pixel.
struct Input {
  std::string key;
  std::optional<PointerState> pointer;
};
Input Key(std::string key) { return {std::move(key), std::nullopt}; }
Input Pixel(int x, int y, bool left, bool right = false, bool shift = false) {
  return {"", PointerState{x, y, left, right, shift, 0}};
}
// Over the middle of a cell.
Input On(int column, int row, bool left, bool right = false, bool shift = false) {
  return Pixel(16 * column + 8, 10 * row + 5, left, right, shift);
}
Input Wheel(int notches) { return {"", PointerState{100, 100, false, false, false, notches}}; }

class LevelDesignTest : public ServiceTest {
 protected:
  EditorState editor;
  // Level 1 holds a few bricks, two codes that only a level file brings in among them.
  void SetUp() override {
    ServiceTest::SetUp();
    levels.SetCell(1, 1, 1, kNormal);
    levels.SetCell(1, 2, 1, kDoubleHit);
    levels.SetCell(1, 3, 1, kSolid);
    levels.SetCell(1, 4, 2, 7);
    levels.SetCell(1, 5, 8, -1);
    levels.SetCell(1, 16, 8, kSolid);
    levels.SetCell(2, 8, 4, kDoubleHit);
    levels.SetCell(3, 1, 8, kNormal);
  }

  // One visit of the level: the inputs, then X.
  void Edit(int level, const std::vector<Input>& inputs) {
    for (const Input& input : inputs) {
      if (input.pointer) {
        host.Push(HostEvent(*input.pointer));
      } else {
        host.Type(input.key);
      }
    }
    host.Type("X");
    GridEditor(levels, level, memory, editor);
  }

  LevelSet levels;
  EditMemory memory;
};

// The level as the fixture has it, with cells changed: (column, row, code).
struct Cell {
  int column, row;
  BrickCode code;
};

struct ActionCase {
  const char* name;
  std::vector<Input> inputs;
  std::vector<Cell> after;  // the cells of level 1 that the action changes
  bool flip_left_right = false;
  bool flip_top_bottom = false;
  bool empty = false;
};

class ActionTest : public LevelDesignTest, public ::testing::WithParamInterface<ActionCase> {};

// Every action changes exactly its cells of the current level; one u takes the whole of it back
// and one Ctrl+R makes it again.
TEST_P(ActionTest, ChangesItsCellsAndUndoesAndRedoesAsOneStep) {
  const ActionCase& c = GetParam();
  const LevelSet before = levels;
  LevelSet expected = levels;
  ForEachCellInFileOrder([&](int level, int column, int row) {
    if (level != 1) return;
    const int from_column = c.flip_left_right ? kColumnCount + 1 - column : column;
    const int from_row = c.flip_top_bottom ? kRowCount + 1 - row : row;
    expected.SetCell(1, column, row, c.empty ? kEmpty : before.GetCell(1, from_column, from_row));
  });
  for (const Cell& cell : c.after) expected.SetCell(1, cell.column, cell.row, cell.code);

  Edit(1, c.inputs);
  EXPECT_EQ(levels, expected);
  Edit(1, {Key(kUndo)});
  EXPECT_EQ(levels, before);
  Edit(1, {Key(kRedo)});
  EXPECT_EQ(levels, expected);
  // Nothing older stands: two more undos go back to the fixture and no further.
  Edit(1, {Key(kUndo), Key(kUndo)});
  EXPECT_EQ(levels, before);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, ActionTest,
    ::testing::Values(
        ActionCase{"MirroredKey",
                   {Key("m"), Key(kRight), Key(kRight), Key("2")},
                   {{3, 1, kDoubleHit}, {14, 1, kDoubleHit}}},
        ActionCase{"MirroredStroke",
                   {Key("m"), On(2, 3, true), On(4, 3, true), On(4, 3, false)},
                   {{2, 3, kNormal},
                    {3, 3, kNormal},
                    {4, 3, kNormal},
                    {13, 3, kNormal},
                    {14, 3, kNormal},
                    {15, 3, kNormal}}},
        ActionCase{"StrokeWithTheRightButton",
                   {On(1, 1, false, true), On(4, 1, false, true), On(4, 1, false)},
                   {{1, 1, kEmpty}, {2, 1, kEmpty}, {3, 1, kEmpty}}},
        ActionCase{"MirroredRectangle",
                   {Key("m"), On(1, 5, true, false, true), On(2, 6, true), On(2, 6, false)},
                   {{1, 5, kNormal},
                    {2, 5, kNormal},
                    {1, 6, kNormal},
                    {2, 6, kNormal},
                    {15, 5, kNormal},
                    {16, 5, kNormal},
                    {15, 6, kNormal},
                    {16, 6, kNormal}}},
        ActionCase{"RightRectangleEmptiesCodesOfEveryKind",
                   {On(4, 2, false, true, true), On(1, 1, false, true), On(1, 1, false)},
                   {{1, 1, kEmpty}, {2, 1, kEmpty}, {3, 1, kEmpty}, {4, 2, kEmpty}}},
        ActionCase{
            "RectangleDraggedBeyondTheGridStopsAtItsEdge",
            {Key("b"), On(15, 7, true, false, true), Pixel(400, 190, true), Pixel(400, 190, false)},
            {{15, 7, kDoubleHit}, {16, 7, kDoubleHit}, {15, 8, kDoubleHit}, {16, 8, kDoubleHit}}},
        ActionCase{"FlipLeftToRightMovesEveryCode", {Key("h")}, {}, true},
        ActionCase{"FlipTopToBottomMovesEveryCode", {Key("V")}, {}, false, true},
        ActionCase{"Empty", {Key("e")}, {}, false, false, true}),
    [](const ::testing::TestParamInfo<ActionCase>& info) { return info.param.name; });

// Whatever an action changes is on the screen at once: the picture after each case is the
// level's, drawn anew.
TEST_F(LevelDesignTest, EveryCellThatAnActionChangesIsRepainted) {
  const std::vector<std::vector<Input>> cases{
      {Key("m"), On(2, 3, true), On(5, 4, true), On(5, 4, false)},
      {On(1, 1, false, true), On(3, 1, false, true), On(3, 1, false)},
      {Key("b"), On(3, 5, true, false, true), On(6, 7, true), On(6, 7, false)},
      {Key("h")},
      {Key("v"), Key("u"), Key("\x12")},
      {Key("c"), Key("e"), Key("p"), Key("u")},
  };
  for (const std::vector<Input>& inputs : cases) {
    Edit(1, inputs);
    const Canvas edited = Screens().canvas;
    Screens().canvas.Clear();
    DrawGrid(levels, 1);
    int differences = 0;
    for (int y = kFrameTop; y <= kFrameBottom; ++y)
      for (int x = kFrameLeft; x <= kFrameRight; ++x)
        differences += edited.Pixel(x, y) != Screens().canvas.Pixel(x, y);
    EXPECT_EQ(differences, 0) << "after input " << &inputs - cases.data();
  }
}

TEST_F(LevelDesignTest, FlipsKeepCodesOutsideTheKindsAsTheyAre) {
  Edit(1, {Key("h"), Key("v")});
  EXPECT_EQ(levels.GetCell(1, 13, 7), 7);
  EXPECT_EQ(levels.GetCell(1, 12, 1), -1);
  EXPECT_EQ(levels.GetCell(1, 1, 1), kSolid);  // from (16,8)
  // Flipped twice each way: the level as it was.
  Edit(1, {Key("v"), Key("h")});
  EXPECT_EQ(levels.GetCell(1, 4, 2), 7);
  EXPECT_EQ(levels.GetCell(1, 5, 8), -1);
  EXPECT_EQ(levels.GetCell(1, 16, 8), kSolid);
}

TEST_F(LevelDesignTest, APasteCopiesTheLevelAsItWasCopiedIntoAnother) {
  const LevelCells copied = CopyLevel(levels, 1);
  Edit(1, {Key("c"), Key("e")});  // copied, then emptied: the clipboard keeps the bricks
  const LevelSet level_2_before = levels;
  Edit(2, {Key("p")});
  EXPECT_EQ(CopyLevel(levels, 2), copied);
  EXPECT_EQ(CopyLevel(levels, 3), CopyLevel(level_2_before, 3));
  // A second paste changes nothing and is no step: one undo gives level 2 back.
  Edit(2, {Key("P"), Key(kUndo)});
  EXPECT_EQ(levels, level_2_before);
  // Level 1's own history: its empty undone, the bricks back.
  Edit(1, {Key(kUndo)});
  EXPECT_EQ(CopyLevel(levels, 1), copied);
  // The clipboard stays for the run, also across a load (the histories start afresh).
  memory.ForgetHistories();
  Edit(3, {Key("p")});
  EXPECT_EQ(CopyLevel(levels, 3), copied);
}

TEST_F(LevelDesignTest, AnActionThatChangesNothingIsNoStep) {
  // 3 over (1,1), then a click of the brush (now 3) on (3,1), which is solid already: one u
  // takes back the 3. An empty of level 3, then another one: one u brings its brick back.
  Edit(1, {Key("3"), On(3, 1, true), On(3, 1, false), Key(kUndo)});
  EXPECT_EQ(levels.GetCell(1, 1, 1), kNormal);
  Edit(3, {Key("e"), Key("e"), Key(kUndo)});
  EXPECT_EQ(levels.GetCell(3, 1, 8), kNormal);
}

TEST_F(LevelDesignTest, TheBrushTurnsWithBAndTheWheelWithoutChangingACell) {
  const LevelSet before = levels;
  struct Case {
    std::vector<Input> inputs;
    BrickCode brush;
  };
  const Case cases[] = {
      {{Key("b")}, kDoubleHit},
      {{Key("B"), Key("b")}, kNormal},
      {{Wheel(1)}, kDoubleHit},
      {{Wheel(-1)}, kNormal},
      {{Wheel(-1), Wheel(-1)}, kDoubleHit},
      {{Key("0")}, kDoubleHit},
      {{Key("3"), Key("0")}, kSolid},
  };
  for (const Case& c : cases) {
    Edit(1, c.inputs);
    EXPECT_EQ(memory.brush, c.brush);
  }
  // Only the digits stored anything: (1,1) holds the last of them.
  LevelSet expected = before;
  expected.SetCell(1, 1, 1, kEmpty);
  EXPECT_EQ(levels, expected);
  // A click stores the brush.
  Edit(1, {Key("b"), On(6, 6, true), On(6, 6, false)});
  EXPECT_EQ(levels.GetCell(1, 6, 6), kNormal);
}

TEST_F(LevelDesignTest, AKeyEndsTheStrokeInProgress) {
  // u in the middle of a drag takes back what the drag did so far; the button still held
  // paints nothing more until it is released.
  Edit(1, {On(1, 4, true), On(3, 4, true), Key(kUndo), On(6, 4, true), On(6, 4, false),
           On(8, 4, true), On(8, 4, false)});
  for (int column = 1; column <= 7; ++column) EXPECT_EQ(levels.GetCell(1, column, 4), kEmpty);
  EXPECT_EQ(levels.GetCell(1, 8, 4), kNormal);
}

// The key list: shown over the picture on ? and F1, hidden by the next key or click, which does
// nothing else; the picture is then the one from before.
class KeyListTest : public LevelDesignTest {
 protected:
  class PictureHost : public ScriptedHost {
   public:
    void Present(const DisplayView& view) override {
      ScriptedHost::Present(view);
      if (view.canvas != nullptr)
        pictures.emplace_back(view.canvas, view.canvas + kCanvasWidth * kCanvasHeight);
    }
    std::vector<std::vector<std::uint8_t>> pictures;
  };
  void SetUp() override {
    LevelDesignTest::SetUp();
    SetHost(&pictures);
  }
  void TearDown() override {
    SetHost(&host);
    LevelDesignTest::TearDown();
  }
  // The inputs one at a time, each after the picture is shown.
  void EditSlowly(const std::vector<Input>& inputs) {
    pictures.Pause();
    for (const Input& input : inputs) {
      if (input.pointer) {
        pictures.Push(HostEvent(*input.pointer));
      } else {
        pictures.Type(input.key);
      }
      pictures.Pause();
    }
    pictures.Type("X");
    GridEditor(levels, 1, memory, editor);
  }
  PictureHost pictures;
};

TEST_F(KeyListTest, TheNextKeyOrClickHidesItAndDoesNothingElse) {
  struct Case {
    const char* name;
    std::string show;
    std::vector<Input> hide;
  };
  const Case cases[] = {
      {"a digit", "?", {Key("1")}},
      {"X", kF1, {Key("X")}},
      {"an arrow", "?", {Key(kDown)}},
      {"a click and a drag", kF1, {On(9, 5, true), On(12, 5, true), On(12, 5, false)}},
      {"the right button", "?", {On(9, 5, false, true), On(9, 5, false)}},
      {"the wheel", "?", {Wheel(1)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LevelSet before = levels;
    const BrickCode brush = memory.brush;
    pictures.pictures.clear();
    std::vector<Input> inputs{Key(c.show)};
    inputs.insert(inputs.end(), c.hide.begin(), c.hide.end());
    EditSlowly(inputs);
    EXPECT_EQ(levels, before);
    EXPECT_EQ(memory.brush, brush);
    // The entry, the list, then the entry's picture again, pixel for pixel.
    ASSERT_GE(pictures.pictures.size(), 3u);
    EXPECT_NE(pictures.pictures[1], pictures.pictures[0]);
    EXPECT_EQ(pictures.pictures.back(), pictures.pictures[0]);
  }
}

TEST_F(KeyListTest, TheTitleFollowsTheCursorAndTheBrush) {
  RememberStoredLevels(editor, levels);
  ShowScreenTitle(editor, levels);
  EditSlowly({Key(kRight), Key("m"), Key(kDown), Key("b"), On(4, 2, true), On(4, 2, false)});
  const std::string program = "Tabrixel Level Editor Version 0.2 - level 1 - ";
  const std::string bricks = " - 1 normal, 1 double-hit, 2 solid";
  EXPECT_EQ(pictures.titles,
            (std::vector<std::string>{
                program + "column 1, row 1: normal - brush normal" + bricks,
                program + "column 2, row 1: double-hit - brush normal" + bricks,
                program + "column 2, row 1: double-hit - brush normal - mirror" + bricks,
                program + "column 2, row 2: empty - brush normal - mirror" + bricks,
                program + "column 2, row 2: empty - brush double-hit - mirror" + bricks,
                program + "column 4, row 2: double-hit - brush double-hit - mirror" +
                    " - 1 normal, 3 double-hit, 2 solid *",
            }));
  // Back at the menu: its own title, no status.
  EXPECT_EQ(CurrentView().title, "Tabrixel Level Editor Version 0.2 *");
  EXPECT_EQ(CurrentView().status, "");
}

TEST(ScreenTitleTest, NamesTheCursorsCellItsKindTheBrushMirrorAndTheBricks) {
  const std::string program = "Tabrixel Level Editor Version 0.2";
  GridStatus status{3, {16, 8}, 9, kSolid, true, {22, 4, 12}};
  EXPECT_EQ(ScreenTitle(std::nullopt, status, true),
            program +
                " - level 3 - column 16, row 8: code 9 - brush solid - mirror - 22 normal, "
                "4 double-hit, 12 solid *");
  status.mirror = false;
  status.under_cursor = -32768;
  EXPECT_EQ(ScreenTitle(std::nullopt, status, false),
            program +
                " - level 3 - column 16, row 8: code -32768 - brush solid - 22 normal, "
                "4 double-hit, 12 solid");
  EXPECT_EQ(ScreenTitle(std::nullopt, std::nullopt, false), program);
  // The current file's name comes first, the status after it, the mark last.
  EXPECT_EQ(ScreenTitle("castle-walls.dat", std::nullopt, true), program + " - castle-walls.dat *");
  EXPECT_EQ(ScreenTitle("L.DAT", status, true),
            program +
                " - L.DAT - level 3 - column 16, row 8: code -32768 - brush solid - 22 normal, "
                "4 double-hit, 12 solid *");
}

TEST(ScreenTitleTest, TheFileIsNamedByItsLastPartInCodePageBytes) {
  struct Case {
    std::string path;
    std::string shown;
  };
  for (const Case& c : std::vector<Case>{
           {"castle-walls.dat", "castle-walls.dat"},
           {"/home/me/Documents/Level Sets/castle-walls.dat", "castle-walls.dat"},
           {"sub/LEVELS.DAT", "LEVELS.DAT"},
           {"\xC3\xA9t\xC3\xA9.dat", "\x82t\x82.dat"},  // "été.dat": e acute is byte 82
           {"\xE2\x82\xAC-\xE2\x99\xA5.dat",
            "?-?.dat"},                  // the euro and a heart have no byte of their own
           {"bad\xFF.dat", "bad?.dat"},  // no UTF-8
       }) {
    EXPECT_EQ(FileNameShown(c.path), c.shown) << c.path;
  }
}

}  // namespace
}  // namespace tabrxed
