// The window's icon, drawn here rather than read from a file: six bricks of the three kinds as
// the grid editor draws them (solid, normal with the cursor mark, double-hit), blue on black in
// the PC palette, each picture pixel a 2x2 block.
#pragma once

#include <cstdint>
#include <vector>

namespace tabrxed {

inline constexpr int kWindowIconSize = 64;

// kWindowIconSize x kWindowIconSize pixels as 0xAARRGGBB, row-major, all opaque.
std::vector<std::uint32_t> WindowIconPixels();

}  // namespace tabrxed
