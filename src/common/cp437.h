// Code page 437 and Unicode: how the PC's bytes are shown and how typed characters come back.
#pragma once

#include <cstdint>
#include <optional>

namespace tabrxed {

// The Unicode character that shows byte ch (0 to 31 and 127 as their CP437 pictures).
char32_t Cp437ToUnicode(std::uint8_t ch);

// The byte for a typed character, or nothing when code page 437 has none for it.
std::optional<std::uint8_t> UnicodeToCp437(char32_t c);

}  // namespace tabrxed
