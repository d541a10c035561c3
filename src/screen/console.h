// The console: selects and clears the screen, prints lines at the text cursor, and reads one
// typed line after a prompt, converted to a whole number or a text item.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>

#include "common/display.h"
#include "screen/answer_recall.h"

namespace tabrxed {

// The text screen or the graphics screen; any other value is error 5.
void SetScreenMode(ScreenMode mode, std::source_location where = std::source_location::current());
void ClearScreen();
void SetTextCursor(int row, int column,
                   std::source_location where = std::source_location::current());
void SetTextWidth(int columns, std::source_location where = std::source_location::current());

// The title of the window that shows the screens (a host without a window shows none), asked
// for anew whenever the screen is shown; with for_terminal a terminal takes it as its own title
// too (it names what is edited), else the terminal keeps the title it has.
struct TitleText {
  std::string text;
  bool for_terminal = false;
};
void SetScreenTitle(std::function<TitleText()> title);
// While on, the title is a status of what is edited, which a terminal also shows (as its title,
// and below the picture where it has rows to spare).
void SetTitleIsStatus(bool on);

// Writes the text at the cursor, then ends the line. Console text that a host without a screen
// cannot write out (standard output gone) is error 57 here and in every call below that shows
// text.
void PrintLine(std::string_view text, std::source_location where = std::source_location::current());

// Shows the prompt (with "? " after it when question_mark is set), edits one line and returns
// the accepted value; a refused line is asked for again.
std::int16_t InputInteger(std::string_view prompt, bool question_mark,
                          std::source_location where = std::source_location::current());
// As InputInteger, but a line of blanks alone gives no value instead of 0.
std::optional<std::int16_t> InputIntegerOrBlank(
    std::string_view prompt, bool question_mark,
    std::source_location where = std::source_location::current());
std::string InputText(std::string_view prompt, bool question_mark,
                      std::source_location where = std::source_location::current());
// As InputText, where Up and Down at the keyboard recall the answers that recall offers; the
// answer joins recall's history.
std::string InputText(std::string_view prompt, bool question_mark, const PromptRecall& recall,
                      std::source_location where = std::source_location::current());

// Console text without a line end; byte 13 ends a line (the SCRN: device writes this way).
void WriteConsoleText(std::string_view bytes,
                      std::source_location where = std::source_location::current());
// Ends the line at the cursor, as a PrintLine does after its text.
void ConsoleLineEnd(std::source_location where = std::source_location::current());

void Bell();

// Ctrl+C or Ctrl+Break: discards the waiting keys, writes "*Break*" at the cursor and ends the
// program with the break message pending.
[[noreturn]] void BreakProgram(std::source_location where = std::source_location::current());

}  // namespace tabrxed
