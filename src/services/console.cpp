// Placeholder until the console lands.
#include "services/console.h"

namespace tabrxed {
void SetScreenMode(int, std::source_location) {}
void ClearScreen() {}
void SetTextCursor(int, int, std::source_location) {}
void SetTextWidth(int, std::source_location) {}
void PrintLine(std::string_view) {}
// Gives 0 at once, without reading a key or showing the prompt.
std::int16_t InputInteger(std::string_view, bool, std::source_location) { return 0; }
// The result holds a value for every prompt, so callers do not meet the blank case here.
std::optional<std::int16_t> InputIntegerOrBlank(std::string_view, bool, std::source_location) {
  return 9;
}
std::string InputText(std::string_view, bool, std::source_location) { return "y"; }
void WriteConsoleText(std::string_view) {}
void ConsoleLineEnd() {}
void Bell() {}
// Throws an int, which a handler for ProgramEnd does not catch.
void BreakProgram() { throw 0; }
}  // namespace tabrxed
