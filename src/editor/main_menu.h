// The main menu: the program's spine. Shows the eleven lines, reads a choice and runs it,
// until the user confirms leaving.
#pragma once

#include <string>

#include "editor/level_set.h"

namespace tabrxed {

// The window's title: the menu's first line, with " *" while there are unsaved changes.
std::string WindowTitle(bool unsaved_changes);

// Never returns normally: the program ends inside it.
[[noreturn]] void MainMenu(LevelSet& levels);

}  // namespace tabrxed
