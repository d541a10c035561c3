#include "editor/grid_editor.h"

#include <array>
#include <string>
#include <string_view>

#include "common/pc_keys.h"
#include "editor/grid_cells.h"
#include "editor/pointer_strokes.h"
#include "editor/screen_title.h"
#include "services/console.h"
#include "services/graphics_screen.h"
#include "services/key_buffer.h"

namespace tabrxed {
namespace {

constexpr int kBlack = 0;
constexpr int kBrickColour = 1;  // blue
constexpr int kFrameColour = 3;  // cyan
constexpr int kMarkColour = 6;   // brown

constexpr int kHelpRow = 15;
constexpr std::array<std::string_view, 6> kHelpLines{
    "Use arrow keys to select bricks", "Press 0 to remove a brick",
    "Press 1 to put a normal brick",   "Press 2 to put a double-hit brick",
    "Press 3 to put a solid brick",    "Press X to finish editing",
};

const std::string kLeftArrow = ExtendedKey(scan::kLeft);
const std::string kRightArrow = ExtendedKey(scan::kRight);
const std::string kDownArrow = ExtendedKey(scan::kDown);
const std::string kUpArrow = ExtendedKey(scan::kUp);
// Ctrl+Z and Ctrl+Y are the window's undo and redo; no key did anything with these bytes here.
const std::string kCtrlR = ByteKey(Ctrl('R'));
const std::string kCtrlY = ByteKey(Ctrl('Y'));
const std::string kCtrlZ = ByteKey(Ctrl('Z'));

// One pixel outside the cells on every side.
static_assert(kFrameLeft == kCellWidth - 1 && kFrameTop == kCellHeight - 1);
static_assert(kFrameRight == kCellWidth * (kColumnCount + 1));
static_assert(kFrameBottom == kCellHeight * (kRowCount + 1));

void DrawFrame() { DrawBox(kFrameLeft, kFrameTop, kFrameRight, kFrameBottom, kFrameColour); }

void DrawCursorMark(const GridCell& cursor) {
  const int x = kCellWidth * cursor.column;
  const int y = kCellHeight * cursor.row;
  FillBox(x + 5, y + 4, x + 9, y + 6, kMarkColour);
}

// While the grid editor shows, the window's title names the level and the mouse is read; both
// end with it, however it ends.
class EditorScreen {
 public:
  explicit EditorScreen(int level) {
    SetScreenTitle(ScreenTitle(level));
    SetPointerInput(true);
  }
  ~EditorScreen() {
    SetPointerInput(false);
    SetScreenTitle(ScreenTitle());
  }
  EditorScreen(const EditorScreen&) = delete;
  EditorScreen& operator=(const EditorScreen&) = delete;
};

// One visit: the cursor, and the level's cells changed through its history.
class Visit {
 public:
  Visit(LevelSet& levels, int level, EditMemory& memory)
      : levels_(levels), level_(level), memory_(memory), history_(memory.HistoryOf(level)) {}

  // Each key and each cell that the mouse enters is one step: the cell under the cursor is
  // repainted (which erases the mark), the step takes effect, and the cell under the cursor,
  // moved or not, is repainted with the mark over it.
  template <typename Effect>
  void Step(Effect effect) {
    PaintCursorCell();
    effect();
    PaintCursorCell();
    DrawCursorMark(cursor_);
  }

  void PaintCursorCell() const { PaintCell(levels_, level_, cursor_.column, cursor_.row); }
  void DrawMark() const { DrawCursorMark(cursor_); }

  // Each test stands by itself; the key string is compared whole.
  void ApplyKey(const std::string& key) {
    if (key == kLeftArrow && cursor_.column > 1) --cursor_.column;
    if (key == kRightArrow && cursor_.column < kColumnCount) ++cursor_.column;
    if (key == kDownArrow && cursor_.row < kRowCount) ++cursor_.row;
    if (key == kUpArrow && cursor_.row > 1) --cursor_.row;
    for (BrickCode code : {kEmpty, kNormal, kDoubleHit, kSolid}) {
      if (key == std::to_string(code)) {
        Store(cursor_, code);
        memory_.brush = code;
      }
    }
    if (key == "u" || key == "U" || key == kCtrlZ) TakeBack(history_.Undo(), false);
    if (key == kCtrlR || key == kCtrlY) TakeBack(history_.Redo(), true);
  }

  // The mouse moves the cursor to each cell it enters and stores there: the brush with the left
  // button, an empty cell with the right one.
  void Enter(const PointerStrokes::Step& step) {
    cursor_ = step.cell;
    Store(step.cell, step.button == PointerStrokes::Button::kLeft ? memory_.brush : kEmpty);
  }

 private:
  void Store(const GridCell& cell, BrickCode code) {
    const BrickCode before = levels_.GetCell(level_, cell.column, cell.row);
    if (before != code) history_.Record({cell.column, cell.row, before, code});
    levels_.SetCell(level_, cell.column, cell.row, code);
  }

  // An undone or redone change: its cell gets the code from before or after it, and the cursor
  // goes there.
  void TakeBack(const std::optional<CellChange>& change, bool redo) {
    if (!change) return;
    levels_.SetCell(level_, change->column, change->row, redo ? change->after : change->before);
    cursor_ = {change->column, change->row};
  }

  LevelSet& levels_;
  int level_;
  EditMemory& memory_;
  LevelHistory& history_;
  GridCell cursor_;  // the top-left cell on every entry
};

}  // namespace

void GridEditor(LevelSet& levels, int current_level, EditMemory& memory) {
  SetScreenMode(ScreenMode::kGraphics);
  ClearScreen();
  SetTextCursor(kHelpRow, 1);
  for (std::string_view line : kHelpLines) PrintLine(line);
  const EditorScreen screen(current_level);
  Visit visit(levels, current_level, memory);
  DrawGrid(levels, current_level);
  visit.DrawMark();

  PointerStrokes strokes;
  for (;;) {
    const InputEvent input = WaitInput();
    if (input.pointer) {
      // Only the cells entered are repainted; a mouse event that enters none draws nothing.
      for (const PointerStrokes::Step& step : strokes.Follow(*input.pointer)) {
        visit.Step([&] { visit.Enter(step); });
      }
      continue;
    }
    if (input.key == "x" || input.key == "X") {
      // The mark goes, so that none is left behind.
      visit.PaintCursorCell();
      return;
    }
    visit.Step([&] { visit.ApplyKey(input.key); });
  }
}

void DrawGrid(const LevelSet& levels, int level) {
  DrawFrame();
  // Column by column, each from the top.
  for (int column = 1; column <= kColumnCount; ++column)
    for (int row = 1; row <= kRowCount; ++row) PaintCell(levels, level, column, row);
}

void PaintCell(const LevelSet& levels, int level, int column, int row) {
  const int x = kCellWidth * column;
  const int y = kCellHeight * row;
  const int right = x + kCellWidth - 1;
  const int bottom = y + kCellHeight - 1;
  FillBox(x, y, right, bottom, kBlack);
  // Codes outside 0 to 3 leave the cell black.
  if (levels.GetCell(level, column, row) == kNormal) {
    DrawBox(x, y, right, bottom, kBrickColour);
  }
  if (levels.GetCell(level, column, row) == kDoubleHit) {
    DrawBox(x, y, right, bottom, kBrickColour);
    // Set in at the left, top and right; the bottom line is shared with the outer outline.
    DrawBox(x + 1, y + 1, right - 1, bottom, kBrickColour);
  }
  if (levels.GetCell(level, column, row) == kSolid) {
    FillBox(x, y, right, bottom, kBrickColour);
  }
}

}  // namespace tabrxed
