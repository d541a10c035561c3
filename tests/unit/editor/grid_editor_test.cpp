#include "editor/grid_editor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/error_stop.h"
#include "common/pc_keys.h"
#include "editor/screen_title.h"
#include "editor/unsaved_changes.h"
#include "program/session.h"
#include "screen/canvas.h"
#include "screen/console.h"
#include "screen/graphics_screen.h"
#include "screen/key_buffer.h"
#include "screen/screen_state.h"
#include "support/run_time_errors.h"
#include "support/scripted_host.h"

namespace tabrxed {
namespace {

using testing::ScriptedHost;
using testing::ServiceTest;

const std::string kLeft = ExtendedKey(75);
const std::string kRight = ExtendedKey(77);
const std::string kDown = ExtendedKey(80);
const std::string kUp = ExtendedKey(72);
const std::string kHome = ExtendedKey(71);
const std::string kEnd = ExtendedKey(79);
const std::string kPageUp = ExtendedKey(73);
const std::string kPageDown = ExtendedKey(81);

constexpr int kBlue = 1;
constexpr int kCyan = 3;
constexpr int kBrown = 6;
constexpr int kWhite = 15;

using Picture = std::vector<std::uint8_t>;

Picture Snapshot(const Canvas& canvas) {
  return Picture(canvas.Data(), canvas.Data() + kCanvasWidth * kCanvasHeight);
}

// Which pixels of a 16x10 cell a brick code lights, from the cell's top-left corner.
bool BrickPixel(BrickCode code, int dx, int dy) {
  const bool outer = dx == 0 || dx == 15 || dy == 0 || dy == 9;
  // The inner outline runs from (1, 1) to (14, 9): its bottom is the outer bottom row.
  const bool inner = dx >= 1 && dx <= 14 && dy >= 1 && (dx == 1 || dx == 14 || dy == 1 || dy == 9);
  switch (code) {
    case kNormal:
      return outer;
    case kDoubleHit:
      return outer || inner;
    case kSolid:
      return true;
    default:
      return false;
  }
}

constexpr std::string_view kHelpLines[] = {
    "Use arrow keys to select bricks", "Press 0 to remove a brick",
    "Press 1 to put a normal brick",   "Press 2 to put a double-hit brick",
    "Press 3 to put a solid brick",    "Press X to finish editing",
};

// The editor's screen built pixel by pixel from its description: the help lines from text
// row 15, the cyan frame, every cell of the level and, if given, the mark.
Picture ExpectedScreen(const LevelSet& levels, int level, int mark_column = 0, int mark_row = 0) {
  auto canvas = std::make_unique<Canvas>();
  for (int line = 0; line < 6; ++line) {
    std::string_view text = kHelpLines[line];
    for (std::size_t i = 0; i < text.size(); ++i)
      canvas->DrawCharacter(15 + line, static_cast<int>(i) + 1, static_cast<std::uint8_t>(text[i]),
                            kWhite, 0);
  }
  for (int x = 15; x <= 272; ++x) {
    canvas->SetPixel(x, 9, kCyan);
    canvas->SetPixel(x, 90, kCyan);
  }
  for (int y = 9; y <= 90; ++y) {
    canvas->SetPixel(15, y, kCyan);
    canvas->SetPixel(272, y, kCyan);
  }
  for (int column = 1; column <= kColumnCount; ++column) {
    for (int row = 1; row <= kRowCount; ++row) {
      for (int dy = 0; dy < 10; ++dy)
        for (int dx = 0; dx < 16; ++dx)
          if (BrickPixel(levels.GetCell(level, column, row), dx, dy))
            canvas->SetPixel(16 * column + dx, 10 * row + dy, kBlue);
    }
  }
  if (mark_column != 0) {
    for (int dy = 4; dy <= 6; ++dy)
      for (int dx = 5; dx <= 9; ++dx)
        canvas->SetPixel(16 * mark_column + dx, 10 * mark_row + dy, kBrown);
  }
  return Snapshot(*canvas);
}

// Names the first differing pixels, so that a failure shows where the picture is wrong.
::testing::AssertionResult SamePicture(const Picture& expected, const Picture& actual) {
  std::string differences;
  int count = 0;
  for (int i = 0; i < kCanvasWidth * kCanvasHeight; ++i) {
    if (expected[i] == actual[i]) continue;
    if (++count <= 8) {
      differences += " (" + std::to_string(i % kCanvasWidth) + "," +
                     std::to_string(i / kCanvasWidth) + ") expected " +
                     std::to_string(expected[i]) + " got " + std::to_string(actual[i]);
    }
  }
  if (count == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << count << " pixels differ:" << differences;
}

struct Draw {
  DrawOperation op;
  int x1, y1, x2, y2, colour;
  bool operator==(const Draw&) const = default;
};

struct Position {
  int column, row;
  bool operator==(const Position&) const = default;
};

void PrintTo(const Position& p, std::ostream* os) {
  *os << "column " << p.column << " row " << p.row;
}

// One key or mouse event of a session, and what the screen must show after it: the cells it
// repaints (each wholly, even when nothing in it changes), where the mark then is (column 0: no
// mark) and the cells it changes in the level.
struct Step {
  HostEvent event;
  std::string what;
  std::vector<Position> repainted;
  Position mark;
  std::vector<std::pair<Position, BrickCode>> changes = {};
};

HostEvent Key(const std::string& key) { return {HostEvent::Kind::kKey, key}; }
HostEvent PointerAt(int x, int y, bool left, bool right = false) {
  return HostEvent(PointerState{x, y, left, right});
}
HostEvent PointerOn(int column, int row, bool left, bool right = false) {
  return PointerAt(16 * column + 8, 10 * row + 5, left, right);
}

// A colour the editor never draws, put before each event on one pixel of every cell but those
// listed, of the frame, of the help lines and beside the grid: any repaint of them takes it away.
constexpr std::uint8_t kUntouched = 13;

std::vector<std::pair<int, int>> UntouchedPixels(const std::vector<Position>& repainted) {
  std::vector<std::pair<int, int>> pixels{{100, 9}, {0, 112}, {300, 150}};
  for (int column = 1; column <= kColumnCount; ++column)
    for (int row = 1; row <= kRowCount; ++row)
      if (std::find(repainted.begin(), repainted.end(), Position{column, row}) == repainted.end())
        pixels.emplace_back(16 * column + 2, 10 * row + 5);
  return pixels;
}

class GridEditorTest : public ServiceTest {
 protected:
  EditorState editor;
  void SetUp() override {
    ServiceTest::SetUp();
    SetDrawObserver([this](DrawOperation op, int x1, int y1, int x2, int y2, int colour) {
      draws.push_back({op, x1, y1, x2, y2, colour});
      if (op == DrawOperation::kFillBox && colour == kBrown)
        screens_at_mark.push_back(Snapshot(Screens().canvas));
    });
  }
  void TearDown() override {
    SetDrawObserver({});
    ServiceTest::TearDown();
  }

  // Types the keys ahead and runs the editor on the level until it returns.
  void Edit(int level, const std::vector<std::string>& keys) {
    for (const std::string& key : keys) host.Type(key);
    GridEditor(levels, level, memory, editor);
  }

  // The mouse at a canvas pixel with these buttons held.
  void Mouse(int x, int y, bool left, bool right = false) {
    host.Push(HostEvent(PointerState{x, y, left, right}));
  }
  // The mouse over the middle of a cell.
  void MouseOn(int column, int row, bool left, bool right = false) {
    Mouse(16 * column + 8, 10 * row + 5, left, right);
  }

  // Where the cursor mark was drawn, in order.
  std::vector<Position> MarkPositions() const {
    std::vector<Position> marks;
    for (const Draw& d : draws)
      if (d.op == DrawOperation::kFillBox && d.colour == kBrown)
        marks.push_back({(d.x1 - 5) / 16, (d.y1 - 4) / 10});
    return marks;
  }

  // Runs the editor on level 1 with one event at a time, each delivered once the editor waits
  // for it, and checks the screen on entry and after every step: the whole picture of the level
  // and the mark, with every pixel marked before the step still marked except in the cells it
  // repaints. So a cell repainted that should not be, or not repainted, fails as a wrong picture.
  void CheckSteps(const std::vector<Step>& steps) {
    std::vector<Picture> screens;  // the screen each event meets
    host.before_event = [&](const HostEvent&) {
      screens.push_back(Snapshot(Screens().canvas));
      for (auto [x, y] : UntouchedPixels({})) Screens().canvas.SetPixel(x, y, kUntouched);
    };
    for (const Step& step : steps) {
      host.Pause();
      host.Push(step.event);
    }
    LevelSet shown = levels;
    GridEditor(levels, 1, memory, editor);
    host.before_event = {};
    screens.push_back(Snapshot(Screens().canvas));

    ASSERT_EQ(screens.size(), steps.size() + 1);
    EXPECT_TRUE(SamePicture(ExpectedScreen(shown, 1, 1, 1), screens[0])) << "on entry";
    for (std::size_t i = 0; i < steps.size(); ++i) {
      const Step& step = steps[i];
      for (auto [cell, code] : step.changes) shown.SetCell(1, cell.column, cell.row, code);
      Picture expected = ExpectedScreen(shown, 1, step.mark.column, step.mark.row);
      for (auto [x, y] : UntouchedPixels(step.repainted))
        expected[y * kCanvasWidth + x] = kUntouched;
      EXPECT_TRUE(SamePicture(expected, screens[i + 1])) << "after " << step.what;
    }
    EXPECT_EQ(levels, shown);
  }

  void Forget() {
    draws.clear();
    screens_at_mark.clear();
  }

  LevelSet levels;
  EditMemory memory;
  std::vector<Draw> draws;
  std::vector<Picture> screens_at_mark;
};

TEST_F(GridEditorTest, EntryShowsHelpFrameEveryCellAndTheMarkOfTheTopLeftCell) {
  // Level 2 holds every code and codes outside 0 to 3; the other levels are solid, so showing
  // the wrong level cannot pass.
  ForEachCellInFileOrder([&](int level, int column, int row) {
    levels.SetCell(level, column, row, level == 2 ? kEmpty : kSolid);
  });
  const BrickCode codes[] = {kSolid, kNormal, kDoubleHit, kEmpty, 4, -1, 32767, -32768};
  for (int column = 1; column <= kColumnCount; ++column)
    for (int row = 1; row <= kRowCount; ++row)
      levels.SetCell(2, column, row, codes[(column + 3 * row) % 8]);
  levels.SetCell(2, 1, 1, kSolid);  // the mark is drawn over a solid brick
  // Something left on the graphics screen, with the text cursor elsewhere, must go.
  SetScreenMode(ScreenMode::kGraphics);
  FillBox(0, 0, 319, 199, 5);
  SetTextCursor(3, 7);
  const LevelSet before = levels;

  Edit(2, {"X"});

  ASSERT_EQ(screens_at_mark.size(), 1u);
  EXPECT_TRUE(SamePicture(ExpectedScreen(levels, 2, 1, 1), screens_at_mark[0]));
  // Leaving takes the mark away and leaves everything else.
  EXPECT_TRUE(SamePicture(ExpectedScreen(levels, 2), Snapshot(Screens().canvas)));
  EXPECT_EQ(Screens().mode, ScreenMode::kGraphics);
  EXPECT_EQ(levels, before);
}

TEST_F(GridEditorTest, HelpLinesStartAtPixelRow112) {
  Edit(1, {"x"});
  const Canvas& canvas = Screens().canvas;
  auto lit_in_rows = [&](int top, int bottom) {
    int lit = 0;
    for (int y = top; y <= bottom; ++y)
      for (int x = 0; x < kCanvasWidth; ++x) lit += canvas.Pixel(x, y) == kWhite;
    return lit;
  };
  EXPECT_EQ(lit_in_rows(91, 111), 0);
  EXPECT_GT(lit_in_rows(112, 119), 0);  // "Use arrow keys to select bricks"
  EXPECT_GT(lit_in_rows(152, 159), 0);  // "Press X to finish editing"
  EXPECT_EQ(lit_in_rows(160, 199), 0);
}

TEST_F(GridEditorTest, EveryEntryStartsInTheTopLeftCell) {
  Edit(1, {kRight, kRight, kDown, "X"});
  ASSERT_EQ(MarkPositions().back(), (Position{3, 2}));
  Forget();

  Edit(1, {"X"});

  EXPECT_EQ(MarkPositions(), (std::vector<Position>{{1, 1}}));
  EXPECT_TRUE(SamePicture(ExpectedScreen(levels, 1, 1, 1), screens_at_mark[0]));
}

TEST_F(GridEditorTest, EachKeyRepaintsOnlyTheCellsUnderTheCursorAndTheMark) {
  levels.SetCell(1, 1, 1, kDoubleHit);
  levels.SetCell(1, 2, 1, kSolid);
  levels.SetCell(1, 2, 2, kNormal);
  levels.SetCell(1, 9, 5, 77);  // shown as an empty cell

  CheckSteps({
      {Key(kRight), "right", {{1, 1}, {2, 1}}, {2, 1}},
      {Key(kDown), "down", {{2, 1}, {2, 2}}, {2, 2}},
      {Key("2"), "2", {{2, 2}}, {2, 2}, {{{2, 2}, kDoubleHit}}},
      {Key(kHome), "Home", {{2, 2}}, {2, 2}},
      {Key(kLeft), "left", {{2, 2}, {1, 2}}, {1, 2}},
      {Key(kLeft), "left in column 1", {{1, 2}}, {1, 2}},
      {Key("X"), "X", {{1, 2}}, {0, 0}},
  });
}

TEST_F(GridEditorTest, TheMouseAndUndoRepaintOnlyTheCellsTheyChangeOrEnterAndTheMark) {
  levels.SetCell(1, 1, 1, kDoubleHit);
  levels.SetCell(1, 3, 2, kDoubleHit);
  levels.SetCell(1, 5, 2, kNormal);
  levels.SetCell(1, 6, 3, kSolid);

  CheckSteps({
      // A click: the brush (1 before any digit) into (3,2), the old cursor cell repainted.
      {PointerOn(3, 2, true), "the click", {{1, 1}, {3, 2}}, {3, 2}, {{{3, 2}, kNormal}}},
      {PointerAt(16 * 3 + 12, 10 * 2 + 2, true), "a move within the cell", {}, {3, 2}},
      // Dragged on: (4,2), then (5,2), which holds a 1 already.
      {PointerOn(5, 2, true), "the drag", {{3, 2}, {4, 2}, {5, 2}}, {5, 2}, {{{4, 2}, kNormal}}},
      {PointerOn(5, 2, false), "the release", {}, {5, 2}},
      {PointerOn(9, 5, false), "a move without a button", {}, {5, 2}},
      {PointerAt(300, 150, true), "a click beside the grid", {}, {5, 2}},
      {PointerAt(300, 150, false), "its release", {}, {5, 2}},
      {PointerAt(15, 9, true), "a click on the frame's corner", {}, {5, 2}},
      {PointerAt(15, 9, false), "its release", {}, {5, 2}},
      {PointerOn(6, 3, false, true), "a right click", {{5, 2}, {6, 3}}, {6, 3}, {{{6, 3}, kEmpty}}},
      {PointerOn(6, 3, false), "its release", {}, {6, 3}},
      {Key("u"), "u: (6,3) solid again", {{6, 3}}, {6, 3}, {{{6, 3}, kSolid}}},
      {Key("u"),
       "u: the whole drag back, the cursor where it ended",
       {{6, 3}, {3, 2}, {4, 2}, {5, 2}},
       {5, 2},
       {{{3, 2}, kDoubleHit}, {{4, 2}, kEmpty}}},
      {Key(ByteKey(18)),
       "Ctrl+R: the whole drag again",
       {{3, 2}, {4, 2}, {5, 2}},
       {5, 2},
       {{{3, 2}, kNormal}, {{4, 2}, kNormal}}},
      {Key("X"), "X", {{5, 2}}, {0, 0}},
  });
}

TEST_F(GridEditorTest, TheMouseStoresTheLastKindTypedInAnyVisitAndTheRightButtonRemoves) {
  ForEachCellInFileOrder(
      [&](int level, int column, int row) { levels.SetCell(level, column, row, kDoubleHit); });
  LevelSet expected = levels;
  MouseOn(2, 1, true);  // before any digit: a normal brick
  MouseOn(2, 1, false);
  expected.SetCell(1, 2, 1, kNormal);
  Edit(1, {"X"});
  EXPECT_EQ(levels, expected);

  // "3" typed in a visit of level 2 is the kind that clicks store from then on, in level 3 too.
  Edit(2, {kRight, kRight, kRight, "3", "X"});
  expected.SetCell(2, 4, 1, kSolid);
  MouseOn(1, 8, true);
  MouseOn(16, 8, true);  // a drag along the bottom row
  MouseOn(16, 8, false);
  MouseOn(8, 4, false, true);  // a right click and a drag down one row
  MouseOn(8, 5, false, true);
  MouseOn(8, 5, false);
  for (int column = 1; column <= kColumnCount; ++column) expected.SetCell(3, column, 8, kSolid);
  expected.SetCell(3, 8, 4, kEmpty);
  expected.SetCell(3, 8, 5, kEmpty);
  Edit(3, {"X"});
  EXPECT_EQ(levels, expected);
  // The last click left the cursor on (8,5).
  EXPECT_EQ(MarkPositions().back(), (Position{8, 5}));

  // "0" removes the brick under the cursor and leaves the brush as it was.
  Edit(1, {"0", "X"});
  expected.SetCell(1, 1, 1, kEmpty);
  MouseOn(5, 5, true);
  MouseOn(5, 5, false);
  expected.SetCell(1, 5, 5, kSolid);
  Edit(1, {"X"});
  EXPECT_EQ(levels, expected);
}

TEST_F(GridEditorTest, EachLevelUndoesItsOwnChangesAcrossVisits) {
  levels.SetCell(1, 2, 1, 77);  // a code from a level file comes back on undo
  // Level 1: (2,1) 77 -> 2, (3,1) 0 -> 1, then 1 again over it (no change), (3,2) 0 -> 3.
  Edit(1, {kRight, "2", kRight, "1", "1", kDown, "3", "X"});
  // Level 2: (1,1) 0 -> 3.
  Edit(2, {"3", "X"});
  const LevelSet after_edits = levels;

  // Back in level 1: the first undo takes back (3,2), the second (3,1) (the repeated 1 was no
  // change), Ctrl+Z the third: (2,1) is 77 again. Nothing more stands in level 1.
  Forget();
  Edit(1, {"u", "U", "\x1a", "u", "X"});
  EXPECT_EQ(MarkPositions(), (std::vector<Position>{{1, 1}, {3, 2}, {3, 1}, {2, 1}, {2, 1}}));
  LevelSet undone = after_edits;
  undone.SetCell(1, 3, 2, kEmpty);
  undone.SetCell(1, 3, 1, kEmpty);
  undone.SetCell(1, 2, 1, 77);
  EXPECT_EQ(levels, undone);

  // Level 2 kept its own change; redo in level 1 goes forward again, Ctrl+Y as Ctrl+R.
  Edit(2, {"u", "X"});
  undone.SetCell(2, 1, 1, kEmpty);
  EXPECT_EQ(levels, undone);
  Edit(1, {"\x12", "\x19", "X"});
  undone.SetCell(1, 2, 1, kDoubleHit);
  undone.SetCell(1, 3, 1, kNormal);
  EXPECT_EQ(levels, undone);

  // A new change drops what could still be redone: (3,2) stays empty.
  Edit(1, {kDown, kDown, "2", "\x12", "X"});
  undone.SetCell(1, 1, 3, kDoubleHit);
  EXPECT_EQ(levels, undone);
  // Forgotten histories (a load, Clear Levels) have nothing to undo.
  memory.ForgetHistories();
  Edit(1, {"u", "u", "X"});
  EXPECT_EQ(levels, undone);
}

TEST_F(GridEditorTest, TheTitleNamesTheLevelAndTheMouseIsReadOnlyWhileTheEditorShows) {
  class RecordingHost : public ScriptedHost {
   public:
    void Present(const DisplayView& view) override {
      ScriptedHost::Present(view);
      seen.push_back(std::string(view.title) + (view.pointer_input ? " (mouse)" : ""));
      if (!view.status.empty()) {
        EXPECT_EQ(view.status, view.title);
      }
    }
    std::vector<std::string> seen;
  } recording;
  SetHost(&recording);
  ForgetStoredLevels(editor);
  ShowScreenTitle(editor, levels);
  recording.Pause();
  recording.Type("X");

  GridEditor(levels, 3, memory, editor);

  EXPECT_EQ(recording.seen,
            (std::vector<std::string>{"Tabrixel Level Editor Version 0.2 - level 3 - column 1, "
                                      "row 1: empty - brush normal - 0 normal, 0 double-hit, "
                                      "0 solid (mouse)"}));
  EXPECT_EQ(CurrentView().title, "Tabrixel Level Editor Version 0.2");
  EXPECT_EQ(CurrentView().status, "");
  EXPECT_FALSE(Screens().pointer_input);

  // Left by an error, the same.
  recording.Type("1");
  EXPECT_TRUE(testing::ErrorRaisedBy([&] { GridEditor(levels, 2, memory, editor); }));
  EXPECT_EQ(CurrentView().title, "Tabrixel Level Editor Version 0.2 *");
  EXPECT_FALSE(Screens().pointer_input);
  SetHost(&host);
}

TEST_F(GridEditorTest, ArrowsMoveOneCellAndStopAtTheEdges) {
  struct Case {
    const char* name;
    std::vector<std::string> moves;
    Position before_last, last;
  };
  auto repeat = [](const std::string& key, int times) {
    return std::vector<std::string>(times, key);
  };
  auto join = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const Case cases[] = {
      {"left in column 1", {kLeft}, {1, 1}, {1, 1}},
      {"up in row 1", {kUp}, {1, 1}, {1, 1}},
      {"right in column 16", repeat(kRight, 16), {16, 1}, {16, 1}},
      {"down in row 8", repeat(kDown, 8), {1, 8}, {1, 8}},
      {"no wrap at the bottom right",
       join(join(repeat(kRight, 15), repeat(kDown, 7)), {kRight, kDown}),
       {16, 8},
       {16, 8}},
      {"left and up from the bottom right",
       join(join(repeat(kRight, 15), repeat(kDown, 7)), {kLeft, kUp}),
       {15, 8},
       {15, 7}},
      {"right then down", {kRight, kDown}, {2, 1}, {2, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Forget();
    Edit(1, join(c.moves, {"X"}));
    std::vector<Position> marks = MarkPositions();
    ASSERT_EQ(marks.size(), c.moves.size() + 1);
    EXPECT_EQ(marks[marks.size() - 2], c.before_last);
    EXPECT_EQ(marks.back(), c.last);
  }
}

TEST_F(GridEditorTest, KeysOutsideTheListChangeNothing) {
  struct Case {
    const char* name;
    std::string key;
    BrickCode top_left;
  };
  const Case cases[] = {
      {"Home", kHome, kDoubleHit},
      {"End", kEnd, kDoubleHit},
      {"Page Up", kPageUp, kNormal},
      {"Page Down", kPageDown, kNormal},
      {"F2", ExtendedKey(60), kSolid},
      {"4", "4", kNormal},
      {"space", " ", kDoubleHit},
      {"Esc", "\x1b", kNormal},
      {"Enter", "\r", kSolid},
      // Scan codes as ordinary keys, and a digit behind NUL, are not the keys they resemble.
      {"K", "K", kNormal},
      {"P with nothing copied", "P", kNormal},
      {"NUL 1",
       std::string("\0"
                   "1",
                   2),
       kSolid},
      {"0 on an empty cell", "0", kEmpty},
      {"3 on a solid brick", "3", kSolid},
      // Undo and redo with nothing to take back.
      {"u", "u", kNormal},
      {"U", "U", kSolid},
      {"Ctrl+Z", "\x1a", kDoubleHit},
      {"Ctrl+R", "\x12", kNormal},
      {"Ctrl+Y", "\x19", kSolid},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    levels.ClearAll();
    levels.SetCell(1, 1, 1, c.top_left);
    levels.SetCell(1, 2, 1, kSolid);
    levels.SetCell(1, 1, 2, kNormal);
    const LevelSet before = levels;
    Forget();

    Edit(1, {c.key, "X"});

    EXPECT_EQ(levels, before);
    EXPECT_EQ(MarkPositions(), (std::vector<Position>{{1, 1}, {1, 1}}));
    ASSERT_EQ(screens_at_mark.size(), 2u);
    EXPECT_TRUE(SamePicture(screens_at_mark[0], screens_at_mark[1]));
    EXPECT_TRUE(SamePicture(ExpectedScreen(before, 1), Snapshot(Screens().canvas)));
  }
}

TEST_F(GridEditorTest, EitherCaseOfXEndsAndLeavesTheNextKeysTyped) {
  for (std::string x : {"x", "X"}) {
    SCOPED_TRACE(x);
    Edit(3, {kRight, x, "1", kDown});
    EXPECT_EQ(levels, LevelSet{});
    EXPECT_EQ(KeyPoll(), "1");
    EXPECT_EQ(KeyPoll(), kDown);
  }
}

TEST_F(GridEditorTest, TypedAheadKeysStoreExactlyTheirCodesInTheCurrentLevel) {
  ForEachCellInFileOrder([&](int level, int column, int row) {
    if (level != 2) levels.SetCell(level, column, row, (column * 7 + row + level) % 5);
  });
  levels.SetCell(2, 2, 1, 9);    // kept: only passed over
  levels.SetCell(2, 3, 1, 300);  // overwritten
  levels.SetCell(2, 5, 5, kNormal);
  LevelSet expected = levels;
  expected.SetCell(2, 1, 1, kNormal);
  expected.SetCell(2, 3, 1, kDoubleHit);
  expected.SetCell(2, 3, 2, kSolid);
  expected.SetCell(2, 2, 2, kEmpty);
  expected.SetCell(2, 2, 3, kDoubleHit);
  expected.SetCell(2, 16, 8, kSolid);

  std::vector<std::string> keys{"1",   kRight, kRight, "2",   kDown, "3",
                                kLeft, "3",    "0",    kDown, "2",   "5"};
  for (int i = 0; i < 15; ++i) keys.push_back(kRight);
  for (int i = 0; i < 6; ++i) keys.push_back(kDown);
  keys.push_back("3");
  keys.push_back("x");
  Edit(2, keys);

  EXPECT_EQ(levels, expected);
  EXPECT_EQ(host.pending(), 0u);
  EXPECT_TRUE(SamePicture(ExpectedScreen(expected, 2), Snapshot(Screens().canvas)));
  // Each key got its own mark, in the order typed.
  EXPECT_EQ(MarkPositions().size(), keys.size());
}

TEST_F(GridEditorTest, WaitsForKeysOnTheHostInsteadOfPolling) {
  // A host that counts the looks without waiting and fails the test on a spinning poll.
  class CountingHost : public ScriptedHost {
   public:
    HostEvent WaitEvent(int timeout_ms) override {
      if (timeout_ms == 0 && ++looks > 100) throw std::runtime_error("the key wait spins");
      return ScriptedHost::WaitEvent(timeout_ms);
    }
    void Present(const DisplayView& view) override {
      ScriptedHost::Present(view);
      // What the user sees while the editor waits: the mark of the current cell.
      const int column = static_cast<int>(marks_shown.size()) + 1;
      marks_shown.push_back(view.canvas[(10 * 1 + 5) * kCanvasWidth + 16 * column + 7]);
    }
    int looks = 0;
    std::vector<int> marks_shown;
  } counting;
  SetHost(&counting);
  counting.Pause();
  counting.Type(kRight);
  counting.Pause();
  counting.Type(kRight);
  counting.Pause();
  counting.Type("X");

  GridEditor(levels, 1, memory, editor);

  EXPECT_EQ(counting.waits, 3);
  EXPECT_LE(counting.looks, 12);
  // Shown with the mark in columns 1, 2 and 3 while waiting.
  EXPECT_EQ(counting.marks_shown, (std::vector<int>{kBrown, kBrown, kBrown}));
  EXPECT_EQ(MarkPositions(), (std::vector<Position>{{1, 1}, {2, 1}, {3, 1}}));
  SetHost(&host);
}

TEST_F(GridEditorTest, EndOfTheKeysIsError62AtTheEditorsCall) {
  host.Type("1");  // stored before the input runs out
  const std::optional<RunTimeError> error =
      testing::ErrorRaisedBy([&] { GridEditor(levels, 1, memory, editor); });
  ASSERT_TRUE(error) << "the editor returned without an X";
  EXPECT_EQ(error->number, 62);
  EXPECT_TRUE(std::string_view(error->where.file_name()).ends_with("grid_editor.cpp"))
      << error->where.file_name();
  EXPECT_EQ(levels.GetCell(1, 1, 1), kNormal);
}

class PaintCellTest : public ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    SetScreenMode(ScreenMode::kGraphics);
    FillBox(0, 0, 319, 199, kBrown);  // whatever was there before
  }
};

TEST_F(PaintCellTest, EachCodeLightsItsPixelsOfTheCellAndNothingElse) {
  struct Case {
    BrickCode code;
    int lit;
  };
  const Case cases[] = {{kEmpty, 0}, {kNormal, 48}, {kDoubleHit, 76}, {kSolid, 160},
                        {4, 0},      {-1, 0},       {32767, 0},       {-32768, 0}};
  const Position places[] = {{1, 1}, {16, 8}, {7, 4}};
  for (const Case& c : cases) {
    for (Position place : places) {
      SCOPED_TRACE("code " + std::to_string(c.code) + " in column " + std::to_string(place.column) +
                   " row " + std::to_string(place.row));
      FillBox(0, 0, 319, 199, kBrown);
      LevelSet levels;
      levels.SetCell(3, place.column, place.row, c.code);
      const LevelSet before = levels;

      PaintCell(levels, 3, place.column, place.row);

      const int left = 16 * place.column, top = 10 * place.row;
      int lit = 0, wrong = 0;
      for (int y = 0; y < kCanvasHeight; ++y) {
        for (int x = 0; x < kCanvasWidth; ++x) {
          const int colour = Screens().canvas.Pixel(x, y);
          const bool inside = x >= left && x <= left + 15 && y >= top && y <= top + 9;
          int expected = kBrown;
          if (inside) expected = BrickPixel(c.code, x - left, y - top) ? kBlue : 0;
          lit += inside && colour == kBlue;
          wrong += colour != expected;
        }
      }
      EXPECT_EQ(lit, c.lit);
      EXPECT_EQ(wrong, 0);
      EXPECT_EQ(levels, before);
    }
  }
}

TEST_F(PaintCellTest, DoubleHitBrickSharesTheBottomRow) {
  LevelSet levels;
  levels.SetCell(1, 5, 3, kDoubleHit);
  PaintCell(levels, 1, 5, 3);
  const int x = 80, y = 30;
  const Canvas& canvas = Screens().canvas;
  EXPECT_EQ(canvas.Pixel(x + 1, y + 1), kBlue);
  EXPECT_EQ(canvas.Pixel(x + 1, y + 8), kBlue);
  EXPECT_EQ(canvas.Pixel(x + 14, y + 9), kBlue);
  EXPECT_EQ(canvas.Pixel(x + 2, y + 8), 0);
  EXPECT_EQ(canvas.Pixel(x + 2, y + 2), 0);
  EXPECT_EQ(canvas.Pixel(x + 13, y + 8), 0);
}

}  // namespace
}  // namespace tabrxed
