/*
 * Appends " - level 2" to the program title for level 2, and nothing for 0.
 */
#include "editor/screen_title.h"

namespace tabrxed {

std::string ScreenTitle(int grid_level) {
  std::string title(kProgramTitle);
  if (grid_level != 0) title += " - level " + std::to_string(grid_level);
  return title;
}

}  // namespace tabrxed
