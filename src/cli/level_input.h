// The level set of a file named on the command line: a level file, a source that an export
// wrote (the Usgard, Rigel or TI-86 form) or a TI-86 program file that tabrxed wrote, told apart
// by what the file holds, never by its name. A level file is read by the load's rules; a file
// that is none of these kinds is error 62 "Input past end of file", with a detail that says
// what was expected.
#pragma once

#include <optional>
#include <string>

#include "editor/editor_state.h"
#include "editor/level_set.h"

namespace tabrxed {

struct LevelInput {
  LevelSet levels;
  // What an exported file holds besides its levels; nothing for a level file.
  struct Exported {
    std::string form;  // "Rigel source", "TI-86 program file, variable LEVELS", ...
    std::string title;
    std::string message;
  };
  std::optional<Exported> exported;
};

// Reads the file at a host path; the channel it opens is closed again. Its levels become the
// stored set of the editor's state.
LevelInput ReadLevelInput(const std::string& host_path, EditorState& editor);

}  // namespace tabrxed
