// The window's title, which names what is on screen: the menu's first line at the menu and its
// prompts; while the grid editor shows, its status: the level, the cursor's cell and what is
// on it, the brush, mirror mode and the level's bricks. " *" at its end while the levels have
// unsaved changes.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "common/version.h"
#include "editor/grid_cells.h"
#include "editor/level_set.h"

namespace tabrxed {

inline constexpr std::string_view kProgramTitle = "Tabrixel Level Editor Version " TABRXED_VERSION;

struct GridStatus {
  int level = 1;
  GridCell cursor;
  BrickCode under_cursor = kEmpty;
  BrickCode brush = kNormal;
  bool mirror = false;
  std::array<int, 3> bricks{};  // normal, double-hit, solid
};

// The title at the menu, or while the grid editor shows with this status.
std::string ScreenTitle(const std::optional<GridStatus>& grid, bool unsaved_changes);

// "empty", "normal", "double-hit", "solid"; "code N" for any other.
std::string BrickName(BrickCode code);

// From now on the services show the title of the levels' screen, asked for anew each time.
void ShowScreenTitle(const LevelSet& levels);

// What the grid editor shows now; nothing when it shows nothing.
void SetGridStatus(const std::optional<GridStatus>& grid);

}  // namespace tabrxed
