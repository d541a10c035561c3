// Asks the terminal for its cursor style, so that the cursor can take the overwrite and insert
// shapes while a line is edited and be given back exactly as it was. The question for the
// style is followed by the device-attributes question, which every terminal answers: its
// answer says that the terminal has answered all it will, so a terminal that does not know
// the first question costs one round trip, not a time-out.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tabrxed {

// The two questions, in the order they are sent.
inline constexpr std::string_view kCursorStyleQuery =
    "\x1bP$q q\x1b\\"
    "\x1b[c";

struct TerminalAnswers {
  std::optional<int> cursor_style;  // the DECSCUSR number the terminal reported
  bool complete = false;            // the device attributes have come: nothing more will
  std::string typed;                // bytes that belong to no answer: keys typed meanwhile
};

// The sequence that sets a cursor style (DECSCUSR): 1 a blinking block, 3 a blinking underline.
std::string CursorStyleSequence(int style);

// Sorts the bytes that came back so far. An answer cut short counts as not yet come.
TerminalAnswers ReadTerminalAnswers(std::string_view bytes);

// Sends the questions to output_fd and reads the answers from input_fd (a terminal in a mode
// without echo that delivers bytes as they come), waiting at most timeout_ms in all. Keys
// typed meanwhile are in typed.
TerminalAnswers QueryCursorStyle(int input_fd, int output_fd, int timeout_ms);

}  // namespace tabrxed
