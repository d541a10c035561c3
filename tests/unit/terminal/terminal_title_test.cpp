/*
 * Table-driven checks of two separate decisions: whether a terminal, judged by its environment,
 * may be sent a title, and which bytes set that title. Neither test touches a real terminal or
 * environment; each row carries its input and expected result.
 */
#include "host/terminal/terminal_title.h"

#include <gtest/gtest.h>

namespace tabrxed {
namespace {

TEST(TerminalTitleTest, OnlyTerminalsThatGiveTheTitleBackGetIt) {
  constexpr bool T = true, F = false;
  struct Case {
    const char* name;
    TitleTerminal terminal;  // TERM, TMUX, STY, KONSOLE_VERSION, TERM_PROGRAM, described
    bool takes;
  };
  // The rows fix an order of precedence. STY refuses even when TMUX is set too; TMUX then accepts,
  // even with no described title or with Konsole outside. Without either, a described title is
  // needed but not enough: linux, Konsole, WezTerm and vscode are refused despite one.
  const Case cases[] = {
      {"xterm, VTE", {"xterm-256color", F, F, F, "", T}, T},
      {"kitty", {"xterm-kitty", F, F, F, "", T}, T},
      {"tmux", {"tmux-256color", T, F, F, "", T}, T},
      // tmux 3.3 gives TERM=screen, whose description names no title.
      {"tmux as screen", {"screen", T, F, F, "", F}, T},
      {"tmux over ssh", {"tmux-256color", F, F, F, "", T}, T},
      {"GNU screen", {"screen.xterm-256color", F, T, F, "", F}, F},
      {"GNU screen as xterm", {"xterm-256color", F, T, F, "", T}, F},
      {"screen over ssh", {"screen", F, F, F, "", F}, F},
      {"tmux inside screen", {"screen", T, T, F, "", F}, F},
      {"the Linux console", {"linux", F, F, F, "", F}, F},
      {"the Linux console, described", {"linux", F, F, F, "", T}, F},
      {"Konsole", {"xterm-256color", F, F, T, "", T}, F},
      {"tmux in Konsole", {"screen", T, F, T, "", F}, T},
      {"WezTerm", {"xterm-256color", F, F, F, "WezTerm", T}, F},
      {"VS Code", {"xterm-256color", F, F, F, "vscode", T}, F},
      {"a VT100", {"vt100", F, F, F, "", F}, F},
  };
  for (const Case& c : cases) EXPECT_EQ(TakesTitle(c.terminal), c.takes) << c.name;
}

TEST(TerminalTitleTest, TheTitleIsTextWithoutControlCharacters) {
  struct Case {
    std::string_view text;
    bool utf8;
    // The whole output: ESC ]2; then the converted text, closed by BEL.
    std::string_view sequence;
  };
  using namespace std::string_view_literals;
  // Without UTF-8, bytes outside printable ASCII become one '?' each. The sv suffix keeps "a\0b"
  // three bytes long; a plain literal would end at the NUL.
  const Case cases[] = {
      {"level 1 - column 2, row 3: solid *", true, "\x1b]2;level 1 - column 2, row 3: solid *\a"},
      {"", true, "\x1b]2;\a"},
      // Code page 437: accented letters, box lines and the pictures of control codes.
      {"\x82t\xe9 \xc4 \x03\x7f", true,
       "\x1b]2;\xc3\xa9t\xce\x98 \xe2\x94\x80 \xe2\x99\xa5\xe2\x8c\x82\a"},
      {"\x82t\xe9 \x03", false, "\x1b]2;?t? ?\a"},
      // Nothing ends the title early: not BEL's picture, not ESC's, not NUL.
      {"a\x07z\x1b\\"sv, false, "\x1b]2;a?z?\\\a"},
      {"a\x07z\x1b\\"sv, true, "\x1b]2;a\xe2\x80\xa2z\xe2\x86\x90\\\a"},
      {"a\0b"sv, true, "\x1b]2;a b\a"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TitleSequence(c.text, c.utf8), c.sequence) << c.text;
  }
}

}  // namespace
}  // namespace tabrxed
