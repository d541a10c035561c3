// The main menu: the program's spine. Shows the eleven lines, reads a choice and runs it,
// until the user confirms leaving.
#pragma once

#include "editor/editor_state.h"
#include "editor/level_set.h"

namespace tabrxed {

// Returns when the user has confirmed leaving; every other end of the program is an exception.
// The editor's state is the run's: the menu and what it runs keep their current file, stored
// set and answers there.
void MainMenu(LevelSet& levels, EditorState& editor);

}  // namespace tabrxed
