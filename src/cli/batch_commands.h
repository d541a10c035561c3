// What the command line runs without any screen, inside a session whose host shows nothing:
// loading the level file named on the command line, an export and a picture. A failure is a
// run-time error, as at the menu.
#pragma once

#include <string>

#include "cli/command_line.h"
#include "editor/level_set.h"

namespace tabrxed {

// Loads the level file at a host path by the load's rules: all or nothing.
void LoadLevelFile(LevelSet& levels, const std::string& host_path);

// --export: the level file's source for the target, title and message, to the output.
void ExportCommand(const CommandLine& line);

// --picture: the PNG picture of the level file's levels, to the output.
void PictureCommand(const CommandLine& line);

}  // namespace tabrxed
