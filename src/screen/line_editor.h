// The one-line editor of a prompted input: at most 255 bytes, an edit position, overwrite and
// insert mode, and the PC's editing keys, shown on the text screen from where the line starts.
// A line longer than the rest of its row continues on the next rows; when it needs a row below
// the scrolling window, the window scrolls and the line's start moves up with it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/number_reading.h"
#include "screen/text_screen.h"

namespace tabrxed {

class LineEditor {
 public:
  static constexpr std::size_t kMaxLength = kMaxTypedLine;

  enum class Outcome {
    kEditing,          // the line goes on
    kBell,             // the line goes on; the key rang the bell
    kFunctionKeyLine,  // the line goes on; Ctrl+T shows or hides the function-key line
    kOlder,            // the line goes on, unchanged; Up (Ctrl+^) asks for an earlier answer
    kNewer,            // the line goes on, unchanged; Down (Ctrl+_) asks for a later one
    kEntered,          // Enter: the line is complete
    kBreak,            // Ctrl+C: the program is to end
  };

  // The line starts empty at the screen's cursor, in overwrite mode.
  explicit LineEditor(TextScreen& screen);
  // A line that already holds text (drawn from the cursor on), at a position and in a mode.
  LineEditor(TextScreen& screen, std::string_view line, std::size_t position, bool insert);

  // Applies one PC key string: one byte, or NUL and a scan code.
  Outcome Apply(const std::string& key);

  const std::string& line() const { return line_; }
  std::size_t position() const { return position_; }
  bool insert_mode() const { return insert_; }
  int start_row() const { return start_row_; }
  // Screen position of the edit position (the column is one past the width while the end of
  // a line that fills its last row waits for the wrap).
  int CursorRow() const;
  int CursorColumn() const;
  // The line becomes text, as if the line had been erased (Esc) and text typed: the position
  // at its end, overwrite mode.
  void Replace(std::string_view text);
  // Moves the screen cursor behind the typed text (Enter and break leave it there).
  void PlaceCursorAtEnd();

 private:
  struct ScreenSpot {
    int row;
    int column;
  };
  // Where the byte at a position of the line is shown.
  ScreenSpot CellOf(std::size_t position) const;
  // Where the cursor stands for an edit position.
  ScreenSpot SpotOf(std::size_t position) const;
  int RowOfSegment(long segment) const;
  // Scrolls until every row the line and its cursor need lies in the window.
  void KeepInWindow();
  // Shows the line, blanks what a longer line covered before, and places the screen cursor.
  void Redraw(std::size_t shown_before);

  TextScreen& screen_;
  int start_row_;
  int start_column_;
  int continuation_row_;  // the row of the line's second screen row
  std::string line_;
  std::size_t position_ = 0;
  bool insert_ = false;
};

}  // namespace tabrxed
