// The window's title, which names what is on screen: the menu's first line at the menu and its
// prompts, and with the level while the grid editor shows one; " *" at its end while the levels
// have unsaved changes.
#pragma once

#include <string>
#include <string_view>

#include "common/version.h"
#include "editor/level_set.h"

namespace tabrxed {

inline constexpr std::string_view kProgramTitle = "Tabrixel Level Editor Version " TABRXED_VERSION;

// The title at the menu (grid_level 0) or while the grid editor shows grid_level.
std::string ScreenTitle(int grid_level, bool unsaved_changes);

// From now on the services show the title of the levels' screen, asked for anew each time.
void ShowScreenTitle(const LevelSet& levels);

// The level that the grid editor shows, 0 when it shows none.
void SetTitleLevel(int grid_level);

}  // namespace tabrxed
