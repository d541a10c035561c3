// The terminal's own title while the program names its file or the grid editor's status there:
// which terminals may be given it, and the bytes that set it, save the title found and give that
// back. Pure, so that the choice and the bytes can be checked as tables.
#pragma once

#include <string>
#include <string_view>

namespace tabrxed {

// What tells the terminals apart: the environment the program runs in, and whether the
// terminal description says that the terminal has a title (XT, TS, or hs with tsl).
struct TitleTerminal {
  std::string_view term;          // $TERM
  bool tmux = false;              // $TMUX is set
  bool screen = false;            // $STY is set (GNU screen)
  bool konsole = false;           // $KONSOLE_VERSION is set
  std::string_view term_program;  // $TERM_PROGRAM
  bool described_title = false;
};

// The environment of this process, with what the description says.
TitleTerminal TitleTerminalHere(bool described_title);

// Whether the title may be set: only where the terminal takes it and keeps a stack from which
// the title found is given back at the end.
bool TakesTitle(const TitleTerminal& terminal);

// OSC 2 with the text (code page 437 bytes): as UTF-8 in a UTF-8 locale, else ASCII with "?"
// for the rest; a control character never gets into it.
std::string TitleSequence(std::string_view text, bool utf8);

// The window title saved on the terminal's stack, and taken back from it. Only the window
// title (2), the one that OSC 2 sets; tmux needs the second number. Where the description's
// smcup and rmcup save and take back the title as well (xterm's, VTE's), the two nest.
inline constexpr std::string_view kPushTitle = "\x1b[22;2t";
inline constexpr std::string_view kPopTitle = "\x1b[23;2t";

}  // namespace tabrxed
