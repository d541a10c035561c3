#include "editor/grid_editor.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/pc_keys.h"
#include "editor/editor_state.h"
#include "editor/grid_cells.h"
#include "editor/key_overlay.h"
#include "editor/level_edit.h"
#include "editor/pointer_strokes.h"
#include "screen/console.h"
#include "screen/graphics_screen.h"
#include "screen/key_buffer.h"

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
const std::string kF1 = ExtendedKey(scan::kF1);

// One pixel outside the cells on every side.
static_assert(kFrameLeft == kCellWidth - 1 && kFrameTop == kCellHeight - 1);
static_assert(kFrameRight == kCellWidth * (kColumnCount + 1));
static_assert(kFrameBottom == kCellHeight * (kRowCount + 1));

void DrawFrame() { DrawBox(kFrameLeft, kFrameTop, kFrameRight, kFrameBottom, kFrameColour); }

void DrawCursorMark(const GridCell& cursor) {
  const int x = kCellWidth * cursor.column;
  const int y = kCellHeight * cursor.row;
  FillMark(x + 5, y + 4, x + 9, y + 6, kMarkColour);
}

// While the grid editor shows, the mouse is read (and the title is its status, which a visit
// shows); both end with it, however it ends.
class EditorScreen {
 public:
  EditorScreen() { SetPointerInput(true); }
  ~EditorScreen() { SetPointerInput(false); }
  EditorScreen(const EditorScreen&) = delete;
  EditorScreen& operator=(const EditorScreen&) = delete;
};

bool IsKey(const std::string& key, char letter) {
  return key.size() == 1 && (key[0] == letter || key[0] == letter - 'a' + 'A');
}

BrickCode NextBrush(BrickCode brush, int turn) {
  const int kinds = kSolid - kNormal + 1;
  return static_cast<BrickCode>(kNormal + ((brush - kNormal + turn) % kinds + kinds) % kinds);
}

// One visit: the cursor, and the level's cells changed one action at a time through its
// history.
class Visit {
 public:
  Visit(LevelSet& levels, int level, EditMemory& memory, EditorState& editor)
      : levels_(levels), level_(level), memory_(memory), editor_(editor) {}
  ~Visit() { SetGridStatus(editor_, std::nullopt); }

  // Each key and each cell that the mouse enters is one step on the screen: the cell under the
  // cursor is repainted (which erases the mark), the step takes effect, the cells it changed are
  // repainted, and the cell under the cursor, moved or not, is repainted with the mark over it.
  template <typename Effect>
  void Step(Effect effect) {
    PaintCursorCell();
    effect();
    for (const GridCell& cell : repaint_)
      if (!(cell == cursor_)) PaintCell(levels_, level_, cell.column, cell.row);
    repaint_.clear();
    PaintCursorCell();
    DrawCursorMark(cursor_);
    ShowStatus();
  }

  void PaintCursorCell() const { PaintCell(levels_, level_, cursor_.column, cursor_.row); }
  void DrawMark() const { DrawCursorMark(cursor_); }

  void ShowStatus() const {
    const BrickCode under_cursor = levels_.GetCell(level_, cursor_.column, cursor_.row);
    SetGridStatus(editor_, GridStatus{level_, cursor_, under_cursor, memory_.brush, memory_.mirror,
                                      CountBricks(levels_, level_)});
  }

  // The original keys' tests each stand by themselves; the key string is compared whole.
  void ApplyKey(const std::string& key) {
    if (key == kLeftArrow && cursor_.column > 1) --cursor_.column;
    if (key == kRightArrow && cursor_.column < kColumnCount) ++cursor_.column;
    if (key == kDownArrow && cursor_.row < kRowCount) ++cursor_.row;
    if (key == kUpArrow && cursor_.row > 1) --cursor_.row;
    // A digit from 0 to 3 stores its code; a brick's code becomes the brush.
    if (key.size() == 1 && key[0] >= '0' + kEmpty && key[0] <= '0' + kSolid) {
      const BrickCode code = static_cast<BrickCode>(key[0] - '0');
      Act([&](LevelEdit& edit) { edit.Store(cursor_, code); }, cursor_);
      if (code != kEmpty) memory_.brush = code;
    }
    if (IsKey(key, 'u') || key == kCtrlZ) Replay(history_.Undo(), false);
    if (key == kCtrlR || key == kCtrlY) Replay(history_.Redo(), true);
    if (IsKey(key, 'm')) memory_.mirror = !memory_.mirror;
    if (IsKey(key, 'h')) Act([](LevelEdit& edit) { edit.FlipLeftRight(); });
    if (IsKey(key, 'v')) Act([](LevelEdit& edit) { edit.FlipTopBottom(); });
    if (IsKey(key, 'c')) memory_.clipboard = CopyLevel(levels_, level_);
    if (IsKey(key, 'p') && memory_.clipboard) {
      Act([&](LevelEdit& edit) { edit.Paste(*memory_.clipboard); });
    }
    if (IsKey(key, 'e')) Act([](LevelEdit& edit) { edit.Empty(); });
    if (IsKey(key, 'b')) memory_.brush = NextBrush(memory_.brush, 1);
  }

  // The mouse: a stroke paints the cells it enters (the brush with the left button, empty cells
  // with the right one) and moves the cursor there, and is one action from press to release; a
  // rectangle's stroke moves the cursor with its corner and fills at the release; the wheel
  // turns the brush.
  void Pointer(const PointerState& pointer) {
    const PointerStrokes::Motion motion = strokes_.Follow(pointer);
    for (const PointerStrokes::Step& step : motion.entered) {
      Step([&] {
        cursor_ = step.cell;
        if (motion.rectangle) return;
        StrokeEdit().Store(step.cell, CodeOf(step.button));
        Remember(StrokeEdit().TakeSet());
      });
    }
    if (motion.corners) {
      const BrickCode code = CodeOf(motion.button);
      Step([&] {
        Act(
            [&](LevelEdit& edit) {
              edit.FillRectangle(motion.corners->first, motion.corners->second, code);
            },
            cursor_);
      });
    }
    if (motion.ended) EndStroke();
    if (pointer.wheel != 0) {
      memory_.brush = NextBrush(memory_.brush, pointer.wheel);
      ShowStatus();
    }
  }

  // A key ends a mouse action in progress.
  void Interrupt() {
    strokes_.Interrupt();
    EndStroke();
  }

  PointerStrokes& strokes() { return strokes_; }

 private:
  BrickCode CodeOf(PointerStrokes::Button button) const {
    return button == PointerStrokes::Button::kLeft ? memory_.brush : kEmpty;
  }

  // One action, recorded as one step of the history.
  template <typename Change>
  void Act(Change change, std::optional<GridCell> cursor = std::nullopt) {
    LevelEdit edit(levels_, level_, memory_.mirror);
    change(edit);
    Remember(edit.TakeSet());
    history_.Record(edit.Finish(cursor));
  }

  LevelEdit& StrokeEdit() {
    if (!stroke_) stroke_.emplace(levels_, level_, memory_.mirror);
    return *stroke_;
  }

  void EndStroke() {
    if (!stroke_) return;
    history_.Record(stroke_->Finish(cursor_));
    stroke_.reset();
  }

  // An undone or redone step: its cells get the codes from before or after it, and the cursor
  // goes where the step left it.
  void Replay(const std::optional<EditStep>& step, bool redo) {
    if (!step) return;
    Remember(TakeBack(levels_, level_, *step, redo));
    if (step->cursor) cursor_ = *step->cursor;
  }

  void Remember(const std::vector<GridCell>& cells) {
    repaint_.insert(repaint_.end(), cells.begin(), cells.end());
  }

  LevelSet& levels_;
  int level_;
  EditMemory& memory_;
  LevelHistory& history_ = memory_.HistoryOf(level_);
  EditorState& editor_;
  GridCell cursor_;  // the top-left cell on every entry
  PointerStrokes strokes_;
  std::optional<LevelEdit> stroke_;  // the mouse stroke in progress
  std::vector<GridCell> repaint_;    // cells that the step in progress changed
};

}  // namespace

void GridEditor(LevelSet& levels, int current_level, EditMemory& memory, EditorState& editor) {
  SetScreenMode(ScreenMode::kGraphics);
  ClearScreen();
  SetTextCursor(kHelpRow, 1);
  for (std::string_view line : kHelpLines) PrintLine(line);
  const EditorScreen screen;
  Visit visit(levels, current_level, memory, editor);
  DrawGrid(levels, current_level);
  visit.DrawMark();
  visit.ShowStatus();

  for (;;) {
    const InputEvent input = WaitInput();
    if (input.pointer) {
      // Only the cells entered are repainted; a mouse event that enters none draws nothing.
      visit.Pointer(*input.pointer);
      continue;
    }
    visit.Interrupt();
    if (input.key == "x" || input.key == "X") {
      // The mark goes, so that none is left behind.
      visit.PaintCursorCell();
      return;
    }
    if (input.key == "?" || input.key == kF1) {
      ShowKeyOverlay(visit.strokes());
      continue;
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
