// The packed map of the calculator sources: the level set in 96 bytes, 32 a level and 4 a
// row, each byte four cells of a row at two bits a cell, the leftmost in the high bits.
#pragma once

#include <array>
#include <cstdint>

#include "editor/level_set.h"

namespace tabrxed {

inline constexpr int kMapByteCount = kCellCount / 4;
using MapBytes = std::array<std::uint8_t, kMapByteCount>;

// A code outside 0 to 3 packs as an empty cell, as the grid editor shows it.
MapBytes PackMap(const LevelSet& levels);

// The level set that a map holds: every cell 0 to 3.
LevelSet UnpackMap(const MapBytes& map);

}  // namespace tabrxed
