#include "common/typed_text.h"

#include "common/cp437.h"
#include "common/utf8.h"

namespace tabrxed {

std::optional<std::uint8_t> TypedByte(char32_t c) {
  if (c < 0x20 || c == 0x7F) return std::nullopt;
  const std::optional<std::uint8_t> byte = UnicodeToCp437(c);
  // The code page's bytes 0 to 31 are control codes, whatever picture they are shown as.
  if (!byte || *byte < 0x20) return std::nullopt;
  return byte;
}

TypedText TypeText(std::string_view utf8) {
  TypedText typed;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const std::optional<char32_t> c = DecodeUtf8(utf8, &i);
    if (c && (*c < 0x20 || *c == 0x7F)) continue;
    if (const std::optional<std::uint8_t> byte = c ? TypedByte(*c) : std::nullopt) {
      typed.bytes.push_back(*byte);
    } else {
      ++typed.refused;
    }
  }
  return typed;
}

}  // namespace tabrxed
