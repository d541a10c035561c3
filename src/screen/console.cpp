#include "screen/console.h"

#include <functional>
#include <string>
#include <utility>

#include "common/error_numbers.h"
#include "common/error_stop.h"
#include "common/number_reading.h"
#include "screen/key_buffer.h"
#include "screen/line_editor.h"
#include "screen/screen_session.h"
#include "screen/screen_state.h"

namespace tabrxed {
namespace {

constexpr std::uint8_t kTextScreenAttr = 0x07;  // light grey on black
constexpr std::uint8_t kGraphicsTextColour = 15;
constexpr std::uint8_t kGraphicsBackground = 0;
constexpr int kGraphicsTextWidth = 40;
constexpr int kFunctionKeyRow = 25;
constexpr int kFunctionKeyField = 8;
constexpr int kFunctionKeys = 10;

// What a conversion makes of a typed line: accepted, or refused, with the message of the error
// it names shown before the line is asked for again (none for kNone).
struct Verdict {
  enum class Kind { kAccepted, kRefused };
  Kind kind;
  ErrorNumber error = ErrorNumber::kNone;
};
constexpr Verdict kAccepted{Verdict::Kind::kAccepted};
constexpr Verdict kRefused{Verdict::Kind::kRefused};

TextScreen& Text() { return Screens().text; }

// A host without a screen sees console text as bytes; the others ignore them. Bytes that cannot
// be written are a device error of the call that printed them.
void GiveToHost(std::string_view bytes, const std::source_location& where) {
  if (bytes.empty()) return;
  try {
    CurrentHost().WriteConsole(bytes);
  } catch (const ConsoleOutputFailure&) {
    RaiseError(ErrorNumber::kDeviceIoError, where);
  }
}

void WriteCharacters(std::string_view bytes, const std::source_location& where) {
  for (char c : bytes) Text().PutCharacter(static_cast<std::uint8_t>(c));
  GiveToHost(bytes, where);
}

void LineEnd(const std::source_location& where) {
  Text().LineEnd();
  GiveToHost("\r\n", where);
}

// Row 25: one field of 8 columns per function key that fits the width, each starting with the
// key's number; the keys have no labels. Blank while the line is hidden.
void DrawFunctionKeyLine() {
  TextScreen& text = Text();
  for (int column = 1; column <= text.width(); ++column) text.SetCell(kFunctionKeyRow, column, ' ');
  if (!Screens().function_key_line) return;
  for (int key = 1; key <= kFunctionKeys; ++key) {
    int field_start = (key - 1) * kFunctionKeyField + 1;
    if (field_start + kFunctionKeyField - 1 > text.width()) break;
    std::string number = std::to_string(key);
    for (std::size_t i = 0; i < number.size(); ++i)
      text.SetCell(kFunctionKeyRow, field_start + static_cast<int>(i),
                   static_cast<std::uint8_t>(number[i]));
  }
}

// A cleared or newly set-up screen gets its function-key line back if it is shown.
void RestoreFunctionKeyLine() {
  if (Screens().function_key_line) DrawFunctionKeyLine();
}

// The cursor is seen only while a line is edited, and is hidden again on every way out.
class EditingCursor {
 public:
  EditingCursor() {
    Screens().cursor_visible = true;
    Screens().cursor_insert = false;
  }
  ~EditingCursor() {
    Screens().cursor_visible = false;
    Screens().cursor_insert = false;
  }
  EditingCursor(const EditingCursor&) = delete;
  EditingCursor& operator=(const EditingCursor&) = delete;
};

// Edits one line from the cursor until Enter and returns it. A script's keys are applied all
// at once, so the bytes given to a host without a screen are the line as it stands when the
// editing ends, however it ends.
std::string EditLine(const std::source_location& where, AnswerWalk* walk) {
  ScreenState& screens = Screens();
  LineEditor editor(screens.text);
  EditingCursor cursor;
  auto leave = [&] {
    editor.PlaceCursorAtEnd();
    GiveToHost(editor.line(), where);
  };
  for (;;) {
    KeyEvent event;
    try {
      event = NextKeyEvent(where);
    } catch (...) {  // the end of redirected input, or the window closed
      leave();
      throw;
    }
    if (event.is_break) {
      leave();
      BreakProgram(where);
    }
    const LineEditor::Outcome outcome = editor.Apply(event.key);
    switch (outcome) {
      case LineEditor::Outcome::kEditing:
        break;
      case LineEditor::Outcome::kBell:
        Bell();
        break;
      case LineEditor::Outcome::kOlder:
      case LineEditor::Outcome::kNewer: {
        std::optional<std::string> answer;
        if (walk != nullptr) {
          answer = outcome == LineEditor::Outcome::kOlder ? walk->Older() : walk->Newer();
        }
        if (answer) {
          editor.Replace(*answer);
        } else {
          Bell();
        }
        break;
      }
      case LineEditor::Outcome::kFunctionKeyLine:
        screens.function_key_line = !screens.function_key_line;
        DrawFunctionKeyLine();
        break;
      case LineEditor::Outcome::kEntered:
        leave();
        LineEnd(where);
        return editor.line();
      case LineEditor::Outcome::kBreak:
        leave();
        BreakProgram(where);
    }
    screens.cursor_insert = editor.insert_mode();
  }
}

// Prompt, edit, convert; a refused line is answered with the refusal rows and asked for again.
// With a recall, Up and Down at the keyboard step through its entries, and the accepted line
// joins its history; a script's Up rings the bell as ever.
void PromptedInput(std::string_view prompt, bool question_mark, const std::source_location& where,
                   const std::function<Verdict(const std::string&)>& convert,
                   const PromptRecall* recall = nullptr) {
  if (InputRedirected()) recall = nullptr;
  for (;;) {
    WriteCharacters(prompt, where);
    if (question_mark) WriteCharacters("? ", where);
    std::optional<AnswerWalk> walk;
    if (recall != nullptr) walk.emplace(*recall);
    const std::string line = EditLine(where, walk ? &*walk : nullptr);
    const Verdict verdict = convert(line);
    if (verdict.kind == Verdict::Kind::kAccepted) {
      if (recall != nullptr && recall->history != nullptr) recall->history->Remember(line);
      return;
    }
    if (verdict.error != ErrorNumber::kNone) {
      LineEnd(where);
      WriteCharacters(ErrorMessageText(verdict.error), where);
    }
    LineEnd(where);
    WriteCharacters("Redo from start", where);
    LineEnd(where);
  }
}

Verdict ConvertInteger(const std::string& line, std::int16_t* value) {
  NumberReading reading = ReadNumber(line, 0);
  if (reading.error != ErrorNumber::kNone) return {Verdict::Kind::kRefused, reading.error};
  if (reading.end != line.size()) return kRefused;
  *value = reading.value;
  return kAccepted;
}

}  // namespace

void SetScreenMode(ScreenMode mode, std::source_location where) {
  if (mode != ScreenMode::kText && mode != ScreenMode::kGraphics)
    RaiseError(ErrorNumber::kIllegalFunctionCall, where);
  ScreenState& screens = Screens();
  if (mode == screens.mode) return;
  screens.mode = mode;
  if (mode == ScreenMode::kGraphics) {
    screens.canvas.Clear(kGraphicsBackground);
    screens.text.AttachCanvas(&screens.canvas, kGraphicsTextColour, kGraphicsBackground);
    screens.text.Reset(kGraphicsTextWidth, kGraphicsBackground << 4 | kGraphicsTextColour);
  } else {
    screens.text.DetachCanvas();
    screens.text.Reset(kMaxTextColumns, kTextScreenAttr);
  }
  RestoreFunctionKeyLine();
}

void SetScreenTitle(std::function<TitleText()> title) { Screens().title = std::move(title); }

void SetTitleIsStatus(bool on) { Screens().title_is_status = on; }

void ClearScreen() {
  ScreenState& screens = Screens();
  screens.text.Clear();
  if (screens.mode == ScreenMode::kGraphics) screens.canvas.Clear(kGraphicsBackground);
  RestoreFunctionKeyLine();
}

void SetTextCursor(int row, int column, std::source_location where) {
  TextScreen& text = Text();
  if (row < 1 || row > kTextRows || column < 1 || column > text.width())
    RaiseError(ErrorNumber::kIllegalFunctionCall, where);
  text.SetCursor(row, column);
}

void SetTextWidth(int columns, std::source_location where) {
  ScreenState& screens = Screens();
  // The graphics screen has room for 40 columns of 8-pixel cells only.
  bool shown = screens.mode == ScreenMode::kGraphics
                   ? columns == kGraphicsTextWidth
                   : columns == kGraphicsTextWidth || columns == kMaxTextColumns;
  if (!shown) RaiseError(ErrorNumber::kIllegalFunctionCall, where);
  if (columns == screens.text.width()) return;
  screens.text.Reset(columns, screens.text.attr());
  RestoreFunctionKeyLine();
}

void PrintLine(std::string_view text, std::source_location where) {
  TextScreen& screen = Text();
  // A text that does not fit behind what the row already holds starts on a row of its own.
  if (screen.column() != 1) {
    int room = screen.width() - (screen.column() - 1);
    if (room < 0 || text.size() > static_cast<std::size_t>(room)) LineEnd(where);
  }
  WriteCharacters(text, where);
  LineEnd(where);
}

std::int16_t InputInteger(std::string_view prompt, bool question_mark, std::source_location where) {
  std::int16_t value = 0;
  PromptedInput(prompt, question_mark, where,
                [&](const std::string& line) { return ConvertInteger(line, &value); });
  return value;
}

std::optional<std::int16_t> InputIntegerOrBlank(std::string_view prompt, bool question_mark,
                                                std::source_location where) {
  std::optional<std::int16_t> value;
  PromptedInput(prompt, question_mark, where, [&](const std::string& line) {
    value.reset();
    if (line.find_first_not_of(" \t") == std::string::npos) return kAccepted;
    std::int16_t number = 0;
    const Verdict verdict = ConvertInteger(line, &number);
    if (verdict.kind == Verdict::Kind::kAccepted) value = number;
    return verdict;
  });
  return value;
}

std::string InputText(std::string_view prompt, bool question_mark, std::source_location where) {
  return InputText(prompt, question_mark, PromptRecall{}, where);
}

std::string InputText(std::string_view prompt, bool question_mark, const PromptRecall& recall,
                      std::source_location where) {
  std::string value;
  PromptedInput(
      prompt, question_mark, where,
      [&](const std::string& line) {
        TextItemReading reading = ReadTextItem(line, 0);
        if (reading.end != line.size()) return kRefused;
        value = std::move(reading.value);
        return kAccepted;
      },
      &recall);
  return value;
}

void WriteConsoleText(std::string_view bytes, std::source_location where) {
  for (;;) {
    std::size_t line_end = bytes.find('\r');
    WriteCharacters(bytes.substr(0, line_end), where);
    if (line_end == std::string_view::npos) return;
    LineEnd(where);
    bytes.remove_prefix(line_end + 1);
  }
}

void ConsoleLineEnd(std::source_location where) { LineEnd(where); }

void Bell() { CurrentHost().Bell(); }

void BreakProgram(std::source_location where) {
  DiscardKeys();
  WriteConsoleText("*Break*", where);
  throw ProgramEnd{ProgramEnd::Reason::kBreak};
}

}  // namespace tabrxed
