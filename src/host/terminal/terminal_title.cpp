#include "host/terminal/terminal_title.h"

#include <cstdint>
#include <cstdlib>

#include "common/cp437.h"
#include "common/utf8.h"

namespace tabrxed {

TitleTerminal TitleTerminalHere(bool described_title) {
  auto variable = [](const char* name) -> std::string_view {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
  };
  TitleTerminal terminal;
  terminal.term = variable("TERM");
  terminal.tmux = std::getenv("TMUX") != nullptr;
  terminal.screen = std::getenv("STY") != nullptr;
  terminal.konsole = std::getenv("KONSOLE_VERSION") != nullptr;
  terminal.term_program = variable("TERM_PROGRAM");
  terminal.described_title = described_title;
  return terminal;
}

bool TakesTitle(const TitleTerminal& terminal) {
  // The Linux console has no title.
  if (terminal.term.starts_with("linux")) return false;
  // GNU screen takes OSC 2 for its window's hardstatus and keeps no title stack, so the status
  // would outlive the program there. Inside both, which is innermost cannot be told.
  if (terminal.screen) return false;
  // tmux keeps a title and a title stack for each pane, whatever TERM it gives (often
  // "screen", whose description has no title).
  if (terminal.tmux || terminal.term.starts_with("tmux")) return true;
  if (terminal.term.starts_with("screen")) return false;
  // Konsole, WezTerm and the terminal of VS Code set the title but ignore the stack.
  if (terminal.konsole || terminal.term_program == "WezTerm" || terminal.term_program == "vscode") {
    return false;
  }
  // xterm, VTE (GNOME Terminal and its kin), kitty, Alacritty, foot, st, PuTTY and rxvt have
  // both, and their descriptions say that they have a title.
  return terminal.described_title;
}

std::string TitleSequence(std::string_view text, bool utf8) {
  std::string out = "\x1b]2;";
  for (char byte : text) {
    const char32_t c = Cp437ToUnicode(static_cast<std::uint8_t>(byte));
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) {
      out += ' ';  // no control character, nor a string terminator, inside the title
    } else if (utf8) {
      AppendUtf8(out, c);
    } else {
      out += c < 0x7F ? static_cast<char>(c) : '?';
    }
  }
  out += '\a';
  return out;
}

}  // namespace tabrxed
