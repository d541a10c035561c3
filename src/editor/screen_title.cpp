#include "editor/screen_title.h"

#include "editor/unsaved_changes.h"
#include "services/console.h"

namespace tabrxed {
namespace {
int title_level = 0;
}  // namespace

std::string ScreenTitle(int grid_level, bool unsaved_changes) {
  std::string title(kProgramTitle);
  if (grid_level != 0) title += " - level " + std::to_string(grid_level);
  if (unsaved_changes) title += " *";
  return title;
}

void ShowScreenTitle(const LevelSet& levels) {
  SetScreenTitle([&levels] { return ScreenTitle(title_level, HasUnsavedChanges(levels)); });
}

void SetTitleLevel(int grid_level) { title_level = grid_level; }

}  // namespace tabrxed
