// The text screen model: 25 rows of character cells, the cursor with its pending wrap, and the
// scrolling window of rows 1 to 24. When a canvas is attached (the graphics screen), every
// character written and every scroll is drawn on it too.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "common/display.h"
#include "screen/canvas.h"

namespace tabrxed {

class TextScreen {
 public:
  int width() const { return width_; }
  int row() const { return row_; }
  // One past the width while a wrap is pending.
  int column() const { return column_; }

  // Blank cells in the current colours, width as given, cursor at row 1, column 1.
  void Reset(int width, std::uint8_t attr);
  void Clear();
  void SetCursor(int row, int column);  // no checks; callers check the grid
  // Writes one character at the cursor (taking a pending wrap first) and advances.
  void PutCharacter(std::uint8_t ch);
  // Column 1 of the next row; on row 24 or 25 the window scrolls and the cursor ends on row 24.
  void LineEnd();
  void SetCell(int row, int column, std::uint8_t ch);  // without moving the cursor
  // Rows 2..24 move up to rows 1..23 and row 24 becomes blank; the cursor stays.
  void ScrollWindow();
  TextCell Cell(int row, int column) const;
  std::uint8_t attr() const { return attr_; }
  // The characters of a row, trailing blanks included, as bytes.
  std::string_view RowText(int row) const;
  void AttachCanvas(Canvas* canvas, std::uint8_t fg, std::uint8_t bg);
  void DetachCanvas();
  const TextCell* Cells() const { return cells_.data(); }

 private:
  int width_ = 80;
  int row_ = 1;
  int column_ = 1;
  std::uint8_t attr_ = 0x07;
  std::array<TextCell, kTextRows * kMaxTextColumns> cells_{};
  mutable std::array<char, kMaxTextColumns> row_text_{};
  Canvas* canvas_ = nullptr;
  std::uint8_t canvas_fg_ = 15;
  std::uint8_t canvas_bg_ = 0;
};

}  // namespace tabrxed
