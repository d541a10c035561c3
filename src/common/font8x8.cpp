#include "common/font8x8.h"

namespace {
// The header defines a static array of 256 * 8 bytes.
#include <SDL2/SDL2_gfxPrimitives_font.h>
}  // namespace

namespace tabrxed {

const std::uint8_t* Glyph(std::uint8_t ch) {
  return reinterpret_cast<const std::uint8_t*>(gfxPrimitivesFontdata) + ch * 8;
}

}  // namespace tabrxed
