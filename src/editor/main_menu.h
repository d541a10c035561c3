// The main menu: the program's spine. Shows the eleven lines, reads a choice and runs it,
// until the user confirms leaving.
#pragma once

#include "editor/level_set.h"

namespace tabrxed {

// Never returns normally: the program ends inside it.
[[noreturn]] void MainMenu(LevelSet& levels);

}  // namespace tabrxed
