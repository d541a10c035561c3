#include "editor/screen_title.h"

#include "editor/unsaved_changes.h"
#include "services/console.h"

namespace tabrxed {
namespace {
std::optional<GridStatus> grid_status;
}  // namespace

std::string BrickName(BrickCode code) {
  switch (code) {
    case kEmpty:
      return "empty";
    case kNormal:
      return "normal";
    case kDoubleHit:
      return "double-hit";
    case kSolid:
      return "solid";
    default:
      return "code " + std::to_string(code);
  }
}

std::string ScreenTitle(const std::optional<GridStatus>& grid, bool unsaved_changes) {
  std::string title(kProgramTitle);
  if (grid) {
    title += " - level " + std::to_string(grid->level);
    title += " - column " + std::to_string(grid->cursor.column) + ", row " +
             std::to_string(grid->cursor.row) + ": " + BrickName(grid->under_cursor);
    title += " - brush " + BrickName(grid->brush);
    if (grid->mirror) title += " - mirror";
    title += " - " + std::to_string(grid->bricks[0]) + " normal, " +
             std::to_string(grid->bricks[1]) + " double-hit, " + std::to_string(grid->bricks[2]) +
             " solid";
  }
  if (unsaved_changes) title += " *";
  return title;
}

void ShowScreenTitle(const LevelSet& levels) {
  SetScreenTitle([&levels] { return ScreenTitle(grid_status, HasUnsavedChanges(levels)); });
}

void SetGridStatus(const std::optional<GridStatus>& grid) {
  grid_status = grid;
  SetTitleIsStatus(grid.has_value());
}

}  // namespace tabrxed
