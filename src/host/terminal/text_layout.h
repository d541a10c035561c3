// The text screen laid out on a terminal of any size. The terminal shows the rows and columns
// around the cursor that fit. Where it has fewer rows or columns than the screen holds (rows 1
// to 24 up to the last that shows anything, the function-key line on row 25 only where there
// is a row for it, the columns up to the last that shows anything, and the cursor), a notice
// that says so takes the last rows, whole, wrapped to the width; at 80x24 a screen therefore
// shows without one, its 25th row being only the function-key line.
#pragma once

#include <string>
#include <vector>

#include "common/display.h"

namespace tabrxed {

struct TextLayout {
  int top = 0, left = 0;            // the first text row and column shown, 0-based
  int rows = 0, columns = 0;        // how many are shown
  std::vector<std::string> notice;  // its lines, on the terminal's last rows
  int terminal_rows = 0, terminal_columns = 0;
  bool operator==(const TextLayout&) const = default;
};

// The layout of the view's text screen in a terminal of columns x rows.
TextLayout LayOutText(const DisplayView& view, int columns, int rows);

// The words of text in lines of at most width columns; a word longer than that is cut.
std::vector<std::string> WrapWords(const std::string& text, int width);

}  // namespace tabrxed
