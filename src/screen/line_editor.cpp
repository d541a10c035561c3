#include "screen/line_editor.h"

#include <algorithm>
#include <string>

#include "common/pc_keys.h"

namespace tabrxed {
namespace {

enum class Action {
  kCharacter,
  kEnter,
  kBackspace,
  kDelete,
  kLeft,
  kRight,
  kHome,
  kEnd,
  kDeleteToEnd,
  kErase,
  kWordLeft,
  kWordRight,
  kTab,
  kToggleInsert,
  kFunctionKeyLine,
  kBreak,
  kNothing,
  kOlder,  // Up: an earlier answer, where the prompt has them
  kNewer,  // Down
  kBell,
};

// A key of one byte: the control codes that edit, and the bytes that are entered.
Action ActionOfByte(std::uint8_t byte) {
  switch (byte) {
    case Ctrl('B'):
      return Action::kWordLeft;
    case Ctrl('C'):
      return Action::kBreak;
    case Ctrl('E'):
      return Action::kDeleteToEnd;
    case Ctrl('F'):
      return Action::kWordRight;
    case kBackspaceByte:
      return Action::kBackspace;
    case kTabByte:
      return Action::kTab;
    case Ctrl('J'):
      return Action::kNothing;
    case Ctrl('K'):
      return Action::kHome;
    case kEnterByte:
      return Action::kEnter;
    case Ctrl('N'):
      return Action::kEnd;
    case Ctrl('R'):
      return Action::kToggleInsert;
    case Ctrl('T'):
      return Action::kFunctionKeyLine;
    case Ctrl('U'):
    case kEscapeByte:
      return Action::kErase;
    case Ctrl('\\'):
      return Action::kRight;
    case Ctrl(']'):
      return Action::kLeft;
    case Ctrl('^'):
      return Action::kOlder;
    case Ctrl('_'):
      return Action::kNewer;
    case Ctrl('A'):
    case Ctrl('D'):
    case Ctrl('O'):
    case Ctrl('P'):
    case Ctrl('Q'):
    case Ctrl('S'):
    case Ctrl('V'):
    case Ctrl('W'):
    case Ctrl('X'):
    case Ctrl('Y'):
    case Ctrl('Z'):
      return Action::kCharacter;
    default:
      return byte >= 32 ? Action::kCharacter : Action::kBell;
  }
}

// An extended key, by its scan code.
Action ActionOfScanCode(std::uint8_t code) {
  switch (code) {
    case scan::kHome:
      return Action::kHome;
    case scan::kLeft:
      return Action::kLeft;
    case scan::kRight:
      return Action::kRight;
    case scan::kEnd:
      return Action::kEnd;
    case scan::kInsert:
      return Action::kToggleInsert;
    case scan::kDelete:
      return Action::kDelete;
    case scan::kCtrlLeft:
      return Action::kWordLeft;
    case scan::kCtrlRight:
      return Action::kWordRight;
    case scan::kCtrlEnd:
      return Action::kDeleteToEnd;
    case scan::kUp:
      return Action::kOlder;
    case scan::kDown:
      return Action::kNewer;
    case scan::kF11:
    case scan::kF12:
      return Action::kNothing;
    default:
      // F1 to F10 do nothing; every other extended key (PgUp, shifted and Alt keys) rings the
      // bell.
      return code >= scan::kF1 && code <= scan::kF10 ? Action::kNothing : Action::kBell;
  }
}

Action ActionOf(const std::string& key) {
  if (key.size() == 1 && key[0] != '\0') return ActionOfByte(static_cast<std::uint8_t>(key[0]));
  if (key.size() == 2 && key[0] == '\0') return ActionOfScanCode(static_cast<std::uint8_t>(key[1]));
  return Action::kBell;
}

bool IsWordByte(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The line as a key changes it: its bytes, the edit position and the mode.
struct EditedLine {
  std::string& line;
  std::size_t& position;
  bool& insert;
};

// Enters one byte at the position in the current mode; false when the line is full.
bool EnterByte(const EditedLine& edited, char byte) {
  if (edited.insert || edited.position == edited.line.size()) {
    if (edited.line.size() >= LineEditor::kMaxLength) return false;
    edited.line.insert(edited.position, 1, byte);
  } else {
    edited.line[edited.position] = byte;
  }
  ++edited.position;
  return true;
}

// The keys that leave insert mode: those that move the edit position, and those that cut the
// line at it or erase it. Right at the end of the line enters a blank; false when the line is
// full.
bool MoveOrCut(const EditedLine& edited, Action action) {
  std::string& line = edited.line;
  std::size_t& position = edited.position;
  switch (action) {
    case Action::kLeft:
      if (position > 0) --position;
      return true;
    case Action::kRight:
      if (position == line.size()) return EnterByte(edited, ' ');
      ++position;
      return true;
    case Action::kHome:
      position = 0;
      return true;
    case Action::kEnd:
      position = line.size();
      return true;
    case Action::kWordLeft:
      while (position > 0 && !IsWordByte(line[position - 1])) --position;
      while (position > 0 && IsWordByte(line[position - 1])) --position;
      return true;
    case Action::kWordRight:
      while (position < line.size() && IsWordByte(line[position])) ++position;
      while (position < line.size() && !IsWordByte(line[position])) ++position;
      return true;
    case Action::kDeleteToEnd:
      line.resize(position);
      return true;
    case Action::kErase:
      line.clear();
      position = 0;
      return true;
    default:
      return true;
  }
}

// The keys that type into the line or delete from it in the mode it is in; false when a byte
// did not fit (a tab enters the blanks that fit).
bool Type(const EditedLine& edited, Action action, char byte) {
  std::string& line = edited.line;
  std::size_t& position = edited.position;
  switch (action) {
    case Action::kCharacter:
      return EnterByte(edited, byte);
    case Action::kBackspace:
      if (position > 0) {
        line.erase(--position, 1);
      } else if (!line.empty()) {
        line.erase(0, 1);
      }
      return true;
    case Action::kDelete:
      if (position < line.size()) line.erase(position, 1);
      return true;
    case Action::kTab:
      for (std::size_t blanks = 8 - position % 8; blanks > 0; --blanks) {
        if (!EnterByte(edited, ' ')) return false;
      }
      return true;
    case Action::kToggleInsert:
      edited.insert = !edited.insert;
      return true;
    default:
      return true;
  }
}

}  // namespace

LineEditor::LineEditor(TextScreen& screen) : LineEditor(screen, {}, 0, false) {}

LineEditor::LineEditor(TextScreen& screen, std::string_view line, std::size_t position, bool insert)
    : screen_(screen),
      start_row_(screen.row()),
      start_column_(screen.column()),
      // A line end from row 25 scrolls once and goes on in row 24.
      continuation_row_(std::min(screen.row() + 1, kTextRows)),
      line_(line.substr(0, kMaxLength)),
      position_(std::min(position, line_.size())),
      insert_(insert) {
  KeepInWindow();
  Redraw(0);
}

int LineEditor::RowOfSegment(long segment) const {
  return segment == 0 ? start_row_ : continuation_row_ + static_cast<int>(segment) - 1;
}

LineEditor::ScreenSpot LineEditor::CellOf(std::size_t position) const {
  const long width = screen_.width();
  const long offset = start_column_ - 1 + static_cast<long>(position);
  return {RowOfSegment(offset / width), static_cast<int>(offset % width) + 1};
}

LineEditor::ScreenSpot LineEditor::SpotOf(std::size_t position) const {
  const long width = screen_.width();
  const long offset = start_column_ - 1 + static_cast<long>(position);
  // Behind a line that fills its last row the cursor waits at the edge, as after any text
  // written up to the last column.
  if (position == line_.size() && offset > 0 && offset % width == 0)
    return {RowOfSegment(offset / width - 1), static_cast<int>(width) + 1};
  return CellOf(position);
}

int LineEditor::CursorRow() const { return SpotOf(position_).row; }
int LineEditor::CursorColumn() const { return SpotOf(position_).column; }

void LineEditor::PlaceCursorAtEnd() {
  ScreenSpot end = SpotOf(line_.size());
  screen_.SetCursor(end.row, end.column);
}

void LineEditor::KeepInWindow() {
  const long width = screen_.width();
  const long offset = start_column_ - 1 + static_cast<long>(line_.size());
  long last_segment = offset / width;
  if (offset > 0 && offset % width == 0) --last_segment;
  while (last_segment >= 1 && RowOfSegment(last_segment) > kTextWindowRows) {
    screen_.ScrollWindow();
    if (start_row_ <= kTextWindowRows) --start_row_;
    --continuation_row_;
  }
}

void LineEditor::Redraw(std::size_t shown_before) {
  const std::size_t covered = std::max(shown_before, line_.size());
  for (std::size_t i = 0; i < covered; ++i) {
    ScreenSpot cell = CellOf(i);
    screen_.SetCell(cell.row, cell.column,
                    i < line_.size() ? static_cast<std::uint8_t>(line_[i]) : ' ');
  }
  ScreenSpot cursor = SpotOf(position_);
  screen_.SetCursor(cursor.row, cursor.column);
}

void LineEditor::Replace(std::string_view line) {
  const std::size_t shown_before = line_.size();
  line_ = line.substr(0, kMaxLength);
  position_ = line_.size();
  insert_ = false;
  KeepInWindow();
  Redraw(shown_before);
}

LineEditor::Outcome LineEditor::Apply(const std::string& key) {
  const std::size_t shown_before = line_.size();
  const Action action = ActionOf(key);
  const EditedLine edited{line_, position_, insert_};
  Outcome outcome = Outcome::kEditing;
  switch (action) {
    case Action::kEnter:
      insert_ = false;
      return Outcome::kEntered;
    case Action::kBreak:
      return Outcome::kBreak;
    case Action::kFunctionKeyLine:
      outcome = Outcome::kFunctionKeyLine;
      break;
    case Action::kOlder:
      outcome = Outcome::kOlder;
      break;
    case Action::kNewer:
      outcome = Outcome::kNewer;
      break;
    case Action::kBell:
      outcome = Outcome::kBell;
      break;
    case Action::kNothing:
      break;
    case Action::kLeft:
    case Action::kRight:
    case Action::kHome:
    case Action::kEnd:
    case Action::kWordLeft:
    case Action::kWordRight:
    case Action::kDeleteToEnd:
    case Action::kErase:
      insert_ = false;
      if (!MoveOrCut(edited, action)) outcome = Outcome::kBell;
      break;
    case Action::kCharacter:
    case Action::kBackspace:
    case Action::kDelete:
    case Action::kTab:
    case Action::kToggleInsert:
      if (!Type(edited, action, key[0])) outcome = Outcome::kBell;
      break;
  }
  KeepInWindow();
  Redraw(shown_before);
  return outcome;
}

}  // namespace tabrxed
