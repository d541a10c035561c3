// What a host is asked to show: a read-only view of the text screen or of the graphics canvas,
// both owned by the services. Hosts render it; they never change it.
#pragma once

#include <cstdint>
#include <string_view>

namespace tabrxed {

inline constexpr int kTextRows = 25;
// Rows 1 to 24 scroll as the text window; row 25 below them never does.
inline constexpr int kTextWindowRows = 24;
inline constexpr int kMaxTextColumns = 80;
inline constexpr int kCanvasWidth = 320;
inline constexpr int kCanvasHeight = 200;

// One character cell of the text screen: a code page 437 byte and a PC colour attribute
// (low nibble foreground, high nibble background; 0x07 is light grey on black).
struct TextCell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  bool operator==(const TextCell&) const = default;
};

// Canvas pixels from (x0, y0) to (x1, y1), corners included; none while x1 < x0.
struct CanvasRect {
  int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
  bool Empty() const { return x1 < x0 || y1 < y0; }
  bool Contains(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
  bool operator==(const CanvasRect&) const = default;
};

// The screen shown: the text screen, or the 320x200 graphics screen with its 40x25 text grid.
// The values are the modes' numbers.
enum class ScreenMode { kText = 0, kGraphics = 7 };

struct DisplayView {
  ScreenMode screen = ScreenMode::kText;
  int text_width = 80;  // columns in use on the text screen (80 or 40)
  // kTextRows * kMaxTextColumns cells, row-major; cells[0] is row 1, column 1.
  const TextCell* cells = nullptr;
  int cursor_row = 1;  // 1-based position of the visible cursor mark
  int cursor_column = 1;
  bool cursor_visible = false;
  bool cursor_insert = false;  // insert mode shows a taller cursor
  // kCanvasWidth * kCanvasHeight colour indices 0..15, row-major.
  const std::uint8_t* canvas = nullptr;
  std::string_view title;  // what is on screen, for a window title (code page 437 bytes)
  // While the grid editor shows: the same text as the title, which then says where the cursor
  // is, what it is on and what the mouse paints; a terminal shows it as its own title and, with
  // rows to spare below the picture, as a status line. Empty elsewhere.
  std::string_view status;
  // What a terminal shows as its own title: the title while it names what is edited (the current
  // file, the grid editor's status); empty where the terminal keeps the one it has.
  std::string_view terminal_title;
  // The grid editor's cursor mark while it shows: a host that draws the canvas coarser than
  // its pixels (a terminal's symbols) shows it as at least a whole cell, never as a sliver.
  CanvasRect mark;
  // The mouse is read: a host that can reports it (HostEvent::Kind::kPointer) only meanwhile, so
  // that a terminal keeps its own text selection otherwise.
  bool pointer_input = false;
};

}  // namespace tabrxed
