// Code page 437 and Unicode: how the PC's bytes are shown and how typed characters come back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tabrxed {

// The Unicode character that shows byte ch (0 to 31 and 127 as their CP437 pictures).
char32_t Cp437ToUnicode(std::uint8_t ch);

// The byte for a typed character, or nothing when code page 437 has none for it.
std::optional<std::uint8_t> UnicodeToCp437(char32_t c);

// Code page bytes and the host's text (UTF-8), as file names and titles cross between them:
// ASCII (control codes too) is itself either way, the bytes from 128 on are the characters
// they show.
std::string Cp437ToUtf8(std::string_view bytes);
// Nothing when the text is no UTF-8, or holds a character without a byte of its own from 128
// on (the pictures of the control codes included).
std::optional<std::string> Utf8ToCp437(std::string_view text);
// The same, with "?" for each such character and for each byte that starts none.
std::string Utf8ToCp437Shown(std::string_view text);

}  // namespace tabrxed
