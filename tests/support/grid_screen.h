// The grid editor's graphics screen, drawn as the editor draws it, for tests of how a host
// shows it: the frame, bricks of the four kinds (and codes outside them, drawn empty), the
// cursor mark and the six instruction lines.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "common/display.h"
#include "common/font8x8.h"

namespace tabrxed::testing {

inline constexpr std::string_view kGridHelpLines[] = {
    "Use arrow keys to select bricks", "Press 0 to remove a brick",
    "Press 1 to put a normal brick",   "Press 2 to put a double-hit brick",
    "Press 3 to put a solid brick",    "Press X to finish editing"};

class GridScreen {
 public:
  GridScreen() {
    view.screen = ScreenMode::kGraphics;
    view.text_width = 40;
    view.canvas = canvas.data();
    view.cells = cells.data();
    Box(15, 9, 272, 90, 3);
    for (std::size_t i = 0; i < std::size(kGridHelpLines); ++i) {
      Print(15 + static_cast<int>(i), kGridHelpLines[i]);
    }
  }
  GridScreen(const GridScreen& other) : canvas(other.canvas), cells(other.cells), view(other.view) {
    view.canvas = canvas.data();
    view.cells = cells.data();
  }

  // Paints the cell of (column, row), 1-based, from a brick code.
  void Brick(int column, int row, int code) {
    int x = 16 * column, y = 10 * row;
    Fill(x, y, x + 15, y + 9, 0);
    if (code == 1) Box(x, y, x + 15, y + 9, 1);
    if (code == 2) Box(x, y, x + 15, y + 9, 1), Box(x + 1, y + 1, x + 14, y + 9, 1);
    if (code == 3) Fill(x, y, x + 15, y + 9, 1);
  }
  // The mark, as the editor draws it: the view's mark too.
  void Cursor(int column, int row) {
    Fill(16 * column + 5, 10 * row + 4, 16 * column + 9, 10 * row + 6, 6);
    view.mark = {16 * column + 5, 10 * row + 4, 16 * column + 9, 10 * row + 6};
  }
  // A text line from text row, column 1, in colour 15 on 0.
  void Print(int row, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      int column = static_cast<int>(i) + 1;
      auto ch = static_cast<std::uint8_t>(text[i]);
      cells[static_cast<std::size_t>((row - 1) * kMaxTextColumns + column - 1)].ch = ch;
      const std::uint8_t* glyph = Glyph(ch);
      for (int dy = 0; dy < 8; ++dy) {
        for (int dx = 0; dx < 8; ++dx) {
          Set(8 * (column - 1) + dx, 8 * (row - 1) + dy, (glyph[dy] & (0x80 >> dx)) ? 15 : 0);
        }
      }
    }
  }
  void Set(int x, int y, std::uint8_t colour) {
    canvas[static_cast<std::size_t>(y * kCanvasWidth + x)] = colour;
    if (view.mark.Contains(x, y)) view.mark = {};
  }
  void Fill(int x1, int y1, int x2, int y2, std::uint8_t colour) {
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) Set(x, y, colour);
    }
  }
  void Box(int x1, int y1, int x2, int y2, std::uint8_t colour) {
    Fill(x1, y2, x2, y2, colour);
    Fill(x1, y1, x2, y1, colour);
    Fill(x2, y1, x2, y2, colour);
    Fill(x1, y1, x1, y2, colour);
  }

  std::vector<std::uint8_t> canvas = std::vector<std::uint8_t>(kCanvasWidth * kCanvasHeight, 0);
  std::array<TextCell, kTextRows * kMaxTextColumns> cells{};
  DisplayView view;
};

}  // namespace tabrxed::testing
