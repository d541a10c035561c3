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
  while (!utf8.empty()) {
    const Utf8Character character = DecodeUtf8(utf8);
    // A byte that starts no character, or a character cut short, is refused byte by byte.
    utf8.remove_prefix(character.length > 0 ? static_cast<std::size_t>(character.length) : 1);
    if (character.length > 0 && (character.c < 0x20 || character.c == 0x7F)) continue;
    if (const std::optional<std::uint8_t> byte =
            character.length > 0 ? TypedByte(character.c) : std::nullopt) {
      typed.bytes.push_back(*byte);
    } else {
      ++typed.refused;
    }
  }
  return typed;
}

}  // namespace tabrxed
