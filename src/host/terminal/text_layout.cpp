/*
 * Decides which part of the text screen a terminal shows and words a notice when the terminal is
 * too small. LayOutText measures what the cells and the cursor take up and compares that with the
 * terminal's size. WrapWords breaks the notice into lines, which are taken off the rows left for
 * the screen, so the window around the cursor is placed last.
 */
#include "host/terminal/text_layout.h"

#include <algorithm>

namespace tabrxed {
namespace {

// A blank on a coloured background counts: a space with attribute 0x17 shows, one with 0x07 does
// not.
bool ShowsSomething(const TextCell& cell) {
  const bool blank = cell.ch == ' ' || cell.ch == 0 || cell.ch == 0xFF;
  return !blank || (cell.attr & 0x70) != 0;
}

}  // namespace

std::vector<std::string> WrapWords(const std::string& text, int width) {
  std::vector<std::string> lines;
  if (width <= 0) return lines;
  const std::size_t most = static_cast<std::size_t>(width);
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t space = text.find(' ', at);
    std::string word = text.substr(at, space == std::string::npos ? std::string::npos : space - at);
    at = space == std::string::npos ? text.size() : space + 1;
    if (word.empty()) continue;
    // The 1 is the joining space: at width 10 a line of 6 takes a word of 3, but not one of 4.
    if (!line.empty() && line.size() + 1 + word.size() > most) {
      lines.push_back(line);
      line.clear();
    }
    while (word.size() > most) {
      if (!line.empty()) lines.push_back(line), line.clear();
      lines.push_back(word.substr(0, most));
      word.erase(0, most);
    }
    if (word.empty()) continue;
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

TextLayout LayOutText(const DisplayView& view, int columns, int rows) {
  TextLayout layout;
  layout.terminal_rows = rows;
  layout.terminal_columns = columns;
  const int width = std::clamp(view.text_width, 1, kMaxTextColumns);

  // What the screen holds: the function-key line counts only where there is a row for it.
  const int counted_rows = rows >= kTextRows ? kTextRows : kTextWindowRows;
  int needed_rows = 0, needed_columns = 0;
  // Without cells only a visible cursor can ask for room.
  for (int r = 0; r < counted_rows && view.cells != nullptr; ++r) {
    for (int c = 0; c < width; ++c) {
      if (!ShowsSomething(view.cells[r * kMaxTextColumns + c])) continue;
      needed_rows = std::max(needed_rows, r + 1);
      needed_columns = std::max(needed_columns, c + 1);
    }
  }
  // The cursor's position is 1-based, so it already serves as a count, where r and c need one
  // added.
  if (view.cursor_visible && view.cursor_row <= counted_rows) {
    needed_rows = std::max(needed_rows, view.cursor_row);
    needed_columns = std::max(needed_columns, std::min(view.cursor_column, width));
  }

  if (rows < needed_rows || columns < needed_columns) {
    layout.notice =
        WrapWords("This terminal is " + std::to_string(columns) + "x" + std::to_string(rows) +
                      "; tabrxed needs " + std::to_string(needed_columns) + "x" +
                      std::to_string(needed_rows) + " and shows what fits",
                  columns);
    // At least one row for the screen itself.
    layout.notice.resize(
        std::min(layout.notice.size(), static_cast<std::size_t>(std::max(rows - 1, 0))));
  }
  // Ten rows with a notice of three leave 7; a cursor on row 20 then gives top 13, showing rows 14
  // to 20.
  layout.rows = std::clamp(rows - static_cast<int>(layout.notice.size()), 0, kTextRows);
  layout.columns = std::clamp(std::min(width, columns), 0, kMaxTextColumns);
  // What fits is the part around the cursor, so that typing stays in sight.
  if (view.cursor_row > layout.rows) layout.top = view.cursor_row - layout.rows;
  if (view.cursor_column > layout.columns) layout.left = view.cursor_column - layout.columns;
  return layout;
}

}  // namespace tabrxed
