// Placeholder until the text screen lands.
#include "services/text_screen.h"

namespace tabrxed {
// Sets width and attribute alone; the cursor position and the canvas pointer stay as they were.
void TextScreen::Reset(int width, std::uint8_t attr) { width_ = width; attr_ = attr; }
void TextScreen::Clear() {}
void TextScreen::SetCursor(int row, int column) { row_ = row; column_ = column; }
void TextScreen::PutCharacter(std::uint8_t) {}
void TextScreen::LineEnd() {}
void TextScreen::SetCell(int, int, std::uint8_t) {}
TextCell TextScreen::Cell(int, int) const { return {}; }
std::string_view TextScreen::RowText(int) const { return {}; }
// Keeps the pointer and ignores both byte arguments; a second call replaces the first canvas, and
// DetachCanvas drops it without deleting it.
void TextScreen::AttachCanvas(Canvas* canvas, std::uint8_t, std::uint8_t) { canvas_ = canvas; }
void TextScreen::DetachCanvas() { canvas_ = nullptr; }
void TextScreen::ScrollWindow() {}
}  // namespace tabrxed
