/*
 * Packs a level set into two-bit cells and unpacks it again. Both directions run through one walk
 * that gives each cell its byte and shift, so the two always agree on the layout.
 */
#include "editor/map_bytes.h"

namespace tabrxed {
namespace {

constexpr int kCellsPerByte = 4;
constexpr int kBitsPerCell = 2;
constexpr unsigned kCellMask = 3;

// Calls visit(byte index, level, column, row, shift) for every cell, the shift of its bits.
template <typename Visit>
void ForEachMapCell(Visit visit) {
  // Runs on through rows and levels: column 6 of row 2 in level 1 lands in byte 5 at shift 4.
  int byte = 0;
  for (int level = 1; level <= kLevelCount; ++level)
    for (int row = 1; row <= kRowCount; ++row)
      for (int first = 1; first <= kColumnCount; first += kCellsPerByte, ++byte)
        for (int i = 0; i < kCellsPerByte; ++i)
          visit(byte, level, first + i, row, kBitsPerCell * (kCellsPerByte - 1 - i));
}

}  // namespace

MapBytes PackMap(const LevelSet& levels) {
  MapBytes map{};
  ForEachMapCell([&](int byte, int level, int column, int row, int shift) {
    const BrickCode code = levels.GetCell(level, column, row);
    // Without the range check, code 5 would spill its third bit into the neighbouring cell's pair.
    const unsigned bits = code >= kEmpty && code <= kSolid ? static_cast<unsigned>(code) : 0;
    map[static_cast<std::size_t>(byte)] |= static_cast<std::uint8_t>(bits << shift);
  });
  return map;
}

LevelSet UnpackMap(const MapBytes& map) {
  LevelSet levels;
  ForEachMapCell([&](int byte, int level, int column, int row, int shift) {
    const unsigned bits = (map[static_cast<std::size_t>(byte)] >> shift) & kCellMask;
    levels.SetCell(level, column, row, static_cast<BrickCode>(bits));
  });
  return levels;
}

}  // namespace tabrxed
