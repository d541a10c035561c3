// Placeholder until the code page lands.
#include "host/cp437.h"

namespace tabrxed {
char32_t Cp437ToUnicode(std::uint8_t ch) { return ch; }
std::optional<std::uint8_t> UnicodeToCp437(char32_t c) {
  if (c < 128) return static_cast<std::uint8_t>(c);
  return std::nullopt;
}
}  // namespace tabrxed
