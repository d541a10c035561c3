/*
 * Holds the literal assembler lines of the three calculator sources and hands out the set for one
 * shell. The ShellTemplate objects view the arrays through spans, and TemplateFor returns a
 * reference to one of them. The exporter writes the pieces in a fixed order: the header around the
 * title, the display lines if there is a message, the loader, the map rows, the message bytes.
 * Labels therefore cross pieces: the display lines use smsg, which is written only along with a
 * message.
 */
#include "editor/shell_templates.h"

#include <array>

namespace tabrxed {
namespace {

// Every blank and every letter's case below is part of the format, line by line: labels start
// in the first column, instructions and directives after one blank.

constexpr std::array<std::string_view, 2> kUsgardBeforeTitle{" .org 0", " .include usgard.h"};
constexpr std::array<std::string_view, 1> kUsgardAfterTitle{" .db 0"};
// The wkl loop polls for a key: or A sets the zero flag while A is 0, so jr z repeats until
// GET_KEY gives something else.
constexpr std::array<std::string_view, 8> kUsgardDisplay{
    " call CLEARLCD", " LD ($800C),De", " ld hl,&smsg", " call D_ZT_STR",
    "wkl:",           " call GET_KEY",  " or A",        " jr z,wkl",
};
// The 96 bytes copied are the whole level set: 384 cells of 2 bits make 768 bits. The map label
// must stay last, because the map rows are written right after it.
constexpr std::array<std::string_view, 11> kUsgardLoader{
    " ld hl,$4FD0", " ld ($800f),hl", " ld de,$8011", " ld hl, &map",           " ld bc,96",
    " ldir",        " ld hl, &name",  " jp VAR_EXEC", "name: .db \"Tabrixel\"", " .db 0",
    "map:",
};

constexpr std::array<std::string_view, 2> kRigelBeforeTitle{" .include rigel.h",
                                                            " .org PROG_START"};
// One empty string still writes an empty line; an array without elements would write none.
constexpr std::array<std::string_view, 1> kRigelAfterTitle{""};
constexpr std::array<std::string_view, 8> kRigelDisplay{
    " call CLEARLCD", " LD ($800C),De", " ld hl,smsg", " call D_ZT_STR",
    "wkl:",           " call GET_KEY",  " or A",       " jr z,wkl",
};
constexpr std::array<std::string_view, 8> kRigelLoader{
    " ld hl,$4FD0", " ld ($800f),hl", " ld de,$8011", " ld hl, map",
    " ld bc,96",    " ldir",          " ret",         "map:",
};

// The jump passes over the words and the title text to start:, and title: comes last so that it
// labels the title line written next.
constexpr std::array<std::string_view, 8> kTi86BeforeTitle{
    " .include asm86.h",   " .include ti86asm.inc",
    " .org _asm_exec_ram", " nop",
    " jp start",           " .dw 1",
    " .dw title",          "title:",
};
constexpr std::array<std::string_view, 2> kTi86AfterTitle{" .db 0", "start:"};
constexpr std::array<std::string_view, 5> kTi86Display{
    " call _clrLCD", " LD (_curRow),De", " ld hl,smsg", " call _puts", " call _getkey",
};
// The return is indented as in the Rigel form: the calculator's assembler reads a word in the
// first column as a label, and the program would run on into the map data.
constexpr std::array<std::string_view, 8> kTi86Loader{
    " ld hl,$4FD0", " ld ($8012),hl", " ld de,$8014", " ld hl, &map",
    " ld bc,96",    " ldir",          " ret",         "map:",
};

const ShellTemplate kUsgard{
    .warning = "",
    .title_prompt = "Title (as it will appear in the Usgard menu) : ",
    .lines_before_title = kUsgardBeforeTitle,
    .title_prefix = " .db \"",
    .title_suffix = "\"",
    .title_enders = "\"",
    .title_enders_effect = "a double quote, which would end the assembler's string",
    .lines_after_title = kUsgardAfterTitle,
    .display_lines = kUsgardDisplay,
    .loader_lines = kUsgardLoader,
    .message_terminator = ".db 0",
};

// The title stands here without quotes, so TitleProblem lets a double quote through and rejects a
// closing parenthesis, the reverse of the other two shells.
const ShellTemplate kRigel{
    .warning = "",
    .title_prompt = "Title (as it will appear in the Rigel menu) : ",
    .lines_before_title = kRigelBeforeTitle,
    .title_prefix = " @title(",
    .title_suffix = ")",
    .title_enders = ")",
    .title_enders_effect = "a closing parenthesis, which would end the @title( )",
    .lines_after_title = kRigelAfterTitle,
    .display_lines = kRigelDisplay,
    .loader_lines = kRigelLoader,
    .message_terminator = " .db 0",
};

const ShellTemplate kTi86{
    .warning = "WARNING : TI-86 level support has not been thoroughly tested!",
    .title_prompt = "Title (as it will appear in the AShell menu) : ",
    .lines_before_title = kTi86BeforeTitle,
    .title_prefix = " .db \"",
    .title_suffix = "\"",
    .title_enders = "\"",
    .title_enders_effect = "a double quote, which would end the assembler's string",
    .lines_after_title = kTi86AfterTitle,
    .display_lines = kTi86Display,
    .loader_lines = kTi86Loader,
    .message_terminator = " .db 0",
};

}  // namespace

const ShellTemplate& TemplateFor(ShellTarget target) {
  switch (target) {
    case ShellTarget::kUsgard:
      return kUsgard;
    case ShellTarget::kRigel:
      return kRigel;
    // Leaves the switch for the final return, so every path returns a template; without a default
    // case, compilers can warn when a new target is not handled.
    case ShellTarget::kTi86:
      break;
  }
  return kTi86;
}

}  // namespace tabrxed
