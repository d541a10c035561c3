// A PNG file of palette pixels, one byte a pixel, compressed with zlib: each row filtered
// against the one above it, so that the rows a zoom repeats cost next to nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tabrxed {

// pixels: width x height palette indexes, row by row; palette: 0xRRGGBB entries (at most 256).
std::string IndexedPng(int width, int height, const std::vector<std::uint8_t>& pixels,
                       const std::vector<std::uint32_t>& palette);

}  // namespace tabrxed
