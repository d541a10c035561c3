// The recovery files from the command line: --recover loads the newest one before the menu,
// --list-recovered lists them all without any screen. A failure is a run-time error, as at the
// menu: no recovery file is 53 "File not found", a recovery folder that is not trusted (another
// user's, or writable by others) 70 "Permission denied", and the subject names the folder.
#pragma once

#include <array>
#include <ctime>
#include <optional>
#include <string>

#include "cli/batch_commands.h"
#include "editor/editor_state.h"
#include "editor/level_set.h"

namespace tabrxed {

// --recover: loads the newest recovery file by the load's rules and makes it the current file,
// for the titles only: Up at "File name : " does not offer it.
void RecoverCommand(LevelSet& levels, EditorState& editor, CommandSubject& subject);

// One line of --list-recovered, ended by LF:
//   "YYYY-MM-DD HH:MM:SS  bricks NNN NNN NNN  PATH"
// the time of writing in local time, then the bricks (codes 1 to 3) of levels 1, 2 and 3, each
// right-aligned in three columns, or "?" each for a file that does not load; the path starts
// at the 42nd column.
std::string RecoveredLine(std::time_t written, const std::optional<std::array<int, 3>>& bricks,
                          const std::string& path);

// --list-recovered: a line for each recovery file, newest first, on standard output; none when
// there is none.
void ListRecoveredCommand(CommandSubject& subject);

}  // namespace tabrxed
