// The window's title, which names what is on screen: the menu's first line at the menu and its
// prompts, and with the level while the grid editor shows one.
#pragma once

#include <string>
#include <string_view>

#include "common/version.h"

namespace tabrxed {

inline constexpr std::string_view kProgramTitle = "Tabrixel Level Editor Version " TABRXED_VERSION;

// The title at the menu (grid_level 0) or while the grid editor shows grid_level.
std::string ScreenTitle(int grid_level = 0);

}  // namespace tabrxed
