// What the command line runs without any screen, inside a session whose host shows nothing:
// loading the level file named on the command line, an export, a picture, the statistics, the
// help and the version. A failure is a run-time error, as at the menu; each command keeps in its
// subject the name of what it is working on (the level file while it reads it, then its output),
// which the error's line names.
#pragma once

#include <string>
#include <string_view>

#include "cli/command_line.h"
#include "editor/editor_state.h"
#include "editor/level_set.h"

namespace tabrxed {

// The name that a failure now would concern, as the error line shows it; empty for none.
using CommandSubject = std::string;

// Loads the level file at a host path by the load's rules: all or nothing; its levels become the
// stored set of the editor's state.
void LoadLevelFile(LevelSet& levels, const std::string& host_path, EditorState& editor,
                   CommandSubject& subject);

// FILE before the first menu: the levels of a level file, a source that an export wrote or a
// TI-86 program file of tabrxed's, all or nothing; the file becomes the current file of the
// editor's state, its levels the stored set.
void OpenFileCommand(LevelSet& levels, const std::string& host_path, EditorState& editor,
                     CommandSubject& subject);

// --export: the level file's source for the target, title and message, to the output.
void ExportCommand(const CommandLine& line, CommandSubject& subject);

// --picture: the PNG picture of the level file's levels, to the output.
void PictureCommand(const CommandLine& line, CommandSubject& subject);

// --stats: the statistics of the level file's levels on standard output. Gives whether they
// warn of a level.
bool StatsCommand(const CommandLine& line, CommandSubject& subject);

// --help and --version: the text on standard output.
void ShowTextCommand(std::string_view text, CommandSubject& subject);

}  // namespace tabrxed
