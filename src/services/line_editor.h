// The one-line editor of a prompted input: at most 255 bytes, an edit position, overwrite and
// insert mode, and the PC's editing keys, shown on the text screen from where the line starts.
#pragma once

#include <cstdint>
#include <string>

#include "services/text_screen.h"

namespace tabrxed {

class LineEditor {
 public:
  enum class Outcome { kEditing, kEntered, kBreak };

  // The line starts empty at the screen's cursor.
  explicit LineEditor(TextScreen& screen);

  // Applies one PC key string. Returns whether the line goes on, was entered or broken off.
  // bell is set when the key rang the bell.
  Outcome Apply(const std::string& key, bool* bell);

  const std::string& line() const { return line_; }
  std::size_t position() const { return position_; }
  bool insert_mode() const { return insert_; }
  // Screen position of the edit position.
  int CursorRow() const;
  int CursorColumn() const;
  // Moves the screen cursor behind the typed text (Enter and break leave it there).
  void PlaceCursorAtEnd();

 private:
  TextScreen& screen_;
  int start_row_;
  int start_column_;
  std::string line_;
  std::size_t position_ = 0;
  bool insert_ = false;
};

}  // namespace tabrxed
