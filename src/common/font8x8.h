// The 8x8 code page 437 glyphs used for every character drawn, in a window or on the canvas.
#pragma once

#include <cstdint>

namespace tabrxed {

// Eight bytes, top row first; bit 7 is the leftmost pixel.
const std::uint8_t* Glyph(std::uint8_t ch);

}  // namespace tabrxed
