// The window's title, which names what is on screen: the menu's first line, then the name of
// the current file when there is one; while the grid editor shows, its status after that: the
// level, the cursor's cell and what is on it, the brush, mirror mode and the level's bricks.
// " *" at its end while the levels have unsaved changes. A terminal takes it as its own title
// while it names a file or the status.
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

// The title at the menu, or while the grid editor shows with this status; file_name is the
// current file's last part (code page bytes), when there is one.
std::string ScreenTitle(const std::optional<std::string>& file_name,
                        const std::optional<GridStatus>& grid, bool unsaved_changes);

// The last part of a host path, in code page bytes ("?" for a character it lacks).
std::string FileNameShown(std::string_view host_path);

// "empty", "normal", "double-hit", "solid"; "code N" for any other.
std::string BrickName(BrickCode code);

struct EditorState;

// From now on the services show the title of the levels' screen, asked for anew each time, with
// the current file and the grid status of the editor's state (both must outlive the run).
void ShowScreenTitle(const EditorState& editor, const LevelSet& levels);

// What the grid editor shows now; nothing when it shows nothing.
void SetGridStatus(EditorState& editor, const std::optional<GridStatus>& grid);

}  // namespace tabrxed
