// Pictures of levels: the grid editor's own drawing of the frame and the cells (no cursor mark,
// no help text), taken from the graphics screen, as colour numbers of the PC palette.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "editor/level_set.h"

namespace tabrxed {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // colour numbers 0 to 15, row by row from the top
};

// Black columns between the levels of a picture of all three.
inline constexpr int kLevelGap = 8;

// The picture of one level (1 to 3), or of all three side by side from the left, with a gap.
// Draws on the graphics screen, which it selects.
Picture LevelPicture(const LevelSet& levels, std::optional<int> level);

// Each pixel as a square of scale by scale pixels.
Picture Scaled(const Picture& picture, int scale);

}  // namespace tabrxed
