// UTF-8: encoding one character (code page bytes shown in a terminal, host file names) and
// decoding one (typed text, host file names).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tabrxed {

void AppendUtf8(std::string& out, char32_t c);

// The character that starts at text[*pos], and *pos moved past it; nothing when no
// well-formed sequence starts there (a stray or cut-off byte, an overlong form), and *pos moved
// past that one byte.
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t* pos);

}  // namespace tabrxed
