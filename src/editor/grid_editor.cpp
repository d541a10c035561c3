#include "editor/grid_editor.h"

#include <array>
#include <string>
#include <string_view>

#include "common/pc_keys.h"
#include "services/console.h"
#include "services/graphics_screen.h"
#include "services/key_buffer.h"

namespace tabrxed {
namespace {

constexpr int kBlack = 0;
constexpr int kBrickColour = 1;  // blue
constexpr int kFrameColour = 3;  // cyan
constexpr int kMarkColour = 6;   // brown

constexpr int kCellWidth = 16;
constexpr int kCellHeight = 10;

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

struct Cursor {
  int column = 1;
  int row = 1;
};

// One pixel outside the cells on every side.
static_assert(kFrameLeft == kCellWidth - 1 && kFrameTop == kCellHeight - 1);
static_assert(kFrameRight == kCellWidth * (kColumnCount + 1));
static_assert(kFrameBottom == kCellHeight * (kRowCount + 1));

void DrawFrame() { DrawBox(kFrameLeft, kFrameTop, kFrameRight, kFrameBottom, kFrameColour); }

void DrawCursorMark(const Cursor& cursor) {
  const int x = kCellWidth * cursor.column;
  const int y = kCellHeight * cursor.row;
  FillBox(x + 5, y + 4, x + 9, y + 6, kMarkColour);
}

// The oldest key typed. When none waits, sleeps on the host instead of polling in a loop.
std::string NextKey() {
  std::string key = KeyPoll();
  if (key.empty()) key = WaitKey();
  return key;
}

// Each test stands by itself; the key string is compared whole.
void ApplyKey(const std::string& key, LevelSet& levels, int level, Cursor& cursor) {
  if (key == kLeftArrow && cursor.column > 1) --cursor.column;
  if (key == kRightArrow && cursor.column < kColumnCount) ++cursor.column;
  if (key == kDownArrow && cursor.row < kRowCount) ++cursor.row;
  if (key == kUpArrow && cursor.row > 1) --cursor.row;
  if (key == "0") levels.SetCell(level, cursor.column, cursor.row, kEmpty);
  if (key == "1") levels.SetCell(level, cursor.column, cursor.row, kNormal);
  if (key == "2") levels.SetCell(level, cursor.column, cursor.row, kDoubleHit);
  if (key == "3") levels.SetCell(level, cursor.column, cursor.row, kSolid);
}

}  // namespace

void GridEditor(LevelSet& levels, int current_level) {
  SetScreenMode(ScreenMode::kGraphics);
  ClearScreen();
  SetTextCursor(kHelpRow, 1);
  for (std::string_view line : kHelpLines) PrintLine(line);
  Cursor cursor;  // the top-left cell on every entry
  DrawGrid(levels, current_level);

  for (;;) {
    DrawCursorMark(cursor);
    const std::string key = NextKey();
    // Erases the mark, for X too, so that none is left behind.
    PaintCell(levels, current_level, cursor.column, cursor.row);
    if (key == "x" || key == "X") return;
    ApplyKey(key, levels, current_level, cursor);
    PaintCell(levels, current_level, cursor.column, cursor.row);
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
