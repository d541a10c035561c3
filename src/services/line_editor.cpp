// Placeholder until the line editor lands.
#include "services/line_editor.h"

namespace tabrxed {
// Holds the screen by reference, so it must outlive the editor. The start position is a copy,
// unaffected by later cursor moves.
LineEditor::LineEditor(TextScreen& screen)
    : screen_(screen), start_row_(screen.row()), start_column_(screen.column()) {}
LineEditor::Outcome LineEditor::Apply(const std::string&, bool*) { return Outcome::kEntered; }
int LineEditor::CursorRow() const { return start_row_; }
int LineEditor::CursorColumn() const { return start_column_; }
void LineEditor::PlaceCursorAtEnd() {}
}  // namespace tabrxed
