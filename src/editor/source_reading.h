// Reading back the calculator sources: a file that an export wrote (tabrxed's, or the DOS
// editor's before it) gives back its levels, its title and its start-up message. It is read
// line for line against the shell's fixed lines, as the assembler would take them: line ends
// CR LF or LF, blanks (spaces and tabs) outside the title and the letter case of the fixed
// lines may differ, empty lines count for nothing, a byte 26 ends the file, and the values of
// the map and of the message may be written in any of the number forms $FF, 0xFF, 0FFh,
// %11111111 and 255. What follows ".end" is not read.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "editor/level_set.h"
#include "editor/source_export.h"

namespace tabrxed {

// What an exported file gives back besides its levels.
struct ExportedLevels {
  LevelSet levels;  // every cell 0 to 3
  std::string title;
  std::string message;  // empty: none
};

// "Usgard source", "Rigel source", "TI-86 source".
std::string_view SourceName(ShellTarget target);

// The target whose source the bytes begin as (with its first line that is not blank), or
// nothing when they begin otherwise.
std::optional<ShellTarget> SourceTarget(std::string_view bytes);

// Reads the whole source of the target. A file that holds other lines than the target's export
// writes, or ends before them, is error 62 "Input past end of file" with a detail that says
// what was expected; a value that is no byte (above 255, below 0) is error 6 "Overflow".
ExportedLevels ReadSource(std::string_view bytes, ShellTarget target);

// A whole number in one of the assembler's forms (after a "-" for a negative one), or nothing
// for text that is none. A number too large for an int reads as INT_MAX.
std::optional<int> AssemblerNumber(std::string_view text);

}  // namespace tabrxed
