/*
 * Keeps the cells in one array with a fixed stride of kMaxTextColumns, whatever the width.
 * PutCharacter works through LineEnd and SetCell, and SetCell and ScrollWindow pass their changes
 * to the attached canvas. Clear and AttachCanvas do not draw, so cells set before attaching stay
 * off the canvas. Only the canvas pointer is held: it must stay valid until DetachCanvas.
 */
#include "screen/text_screen.h"

#include <algorithm>

namespace tabrxed {
namespace {

bool InGrid(int row, int column, int width) {
  return row >= 1 && row <= kTextRows && column >= 1 && column <= width;
}

std::size_t IndexOf(int row, int column) {
  return static_cast<std::size_t>((row - 1) * kMaxTextColumns + (column - 1));
}

}  // namespace

void TextScreen::Reset(int width, std::uint8_t attr) {
  width_ = std::clamp(width, 1, kMaxTextColumns);
  attr_ = attr;
  Clear();
}

void TextScreen::Clear() {
  cells_.fill(TextCell{' ', attr_});
  row_ = 1;
  column_ = 1;
}

void TextScreen::SetCursor(int row, int column) {
  row_ = row;
  column_ = column;
}

void TextScreen::PutCharacter(std::uint8_t ch) {
  // A wrap waits for the next character: at width 80, writing column 80 leaves column_ at 81
  // without scrolling, and the following character moves down first.
  if (column_ > width_) LineEnd();
  SetCell(row_, column_, ch);
  ++column_;
}

void TextScreen::LineEnd() {
  column_ = 1;
  if (row_ >= kTextWindowRows) {
    ScrollWindow();
    row_ = kTextWindowRows;
  } else {
    ++row_;
  }
}

void TextScreen::SetCell(int row, int column, std::uint8_t ch) {
  if (!InGrid(row, column, width_)) return;
  cells_[IndexOf(row, column)] = TextCell{ch, attr_};
  if (canvas_ != nullptr) canvas_->DrawCharacter(row, column, ch, canvas_fg_, canvas_bg_);
}

void TextScreen::ScrollWindow() {
  auto window_end = cells_.begin() + kTextWindowRows * kMaxTextColumns;
  // The ranges overlap, but a forward copy is right because the destination starts before the
  // source.
  std::copy(cells_.begin() + kMaxTextColumns, window_end, cells_.begin());
  std::fill(window_end - kMaxTextColumns, window_end, TextCell{' ', attr_});
  if (canvas_ != nullptr) canvas_->ScrollTextWindow();
}

TextCell TextScreen::Cell(int row, int column) const {
  if (!InGrid(row, column, width_)) return TextCell{' ', attr_};
  return cells_[IndexOf(row, column)];
}

std::string_view TextScreen::RowText(int row) const {
  if (row < 1 || row > kTextRows) return {};
  // The returned view points into row_text_, so the next call overwrites it.
  for (int column = 1; column <= width_; ++column)
    row_text_[static_cast<std::size_t>(column - 1)] =
        static_cast<char>(cells_[IndexOf(row, column)].ch);
  return std::string_view(row_text_.data(), static_cast<std::size_t>(width_));
}

void TextScreen::AttachCanvas(Canvas* canvas, std::uint8_t fg, std::uint8_t bg) {
  canvas_ = canvas;
  canvas_fg_ = fg;
  canvas_bg_ = bg;
}

void TextScreen::DetachCanvas() { canvas_ = nullptr; }

}  // namespace tabrxed
