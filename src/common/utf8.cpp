/*
 * Converts between Unicode numbers and UTF-8 bytes, one character at a time and without state. The
 * encoder appends to the caller's string; the decoder looks only at the front of its input and
 * reports how many bytes the character took, leaving the caller to step on.
 */
#include "common/utf8.h"

namespace tabrxed {

// The lead byte's high bits tell the length and each later byte carries six bits: U+00E9 becomes
// C3 A9.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace tabrxed

namespace tabrxed {

// Length 0 means the input ended before the character did, so more bytes may complete it; -1 means
// no further bytes can.
Utf8Character DecodeUtf8(std::string_view bytes) {
  if (bytes.empty()) return {0, 0};
  const auto lead = static_cast<unsigned char>(bytes[0]);
  const int length = lead < 0x80           ? 1
                     : (lead >> 5) == 0x6  ? 2
                     : (lead >> 4) == 0xE  ? 3
                     : (lead >> 3) == 0x1E ? 4
                                           : -1;
  // A continuation byte (80 to BF) or F8 and above cannot start a character.
  if (length < 0) return {0, -1};
  char32_t c = length == 1   ? lead
               : length == 2 ? lead & 0x1F
               : length == 3 ? lead & 0x0F
                             : lead & 0x07;
  for (int k = 1; k < length; ++k) {
    if (static_cast<std::size_t>(k) >= bytes.size()) return {0, 0};
    const auto next = static_cast<unsigned char>(bytes[static_cast<std::size_t>(k)]);
    // Checked as bytes come, so E2 41 is refused at once instead of being taken for a character
    // cut short.
    if ((next & 0xC0) != 0x80) return {0, -1};
    c = (c << 6) | (next & 0x3F);
  }
  // An overlong form, or a number beyond Unicode, is no character either.
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  // C0 80 decodes to 0, below the 0x80 that two bytes must reach, and is refused.
  if (c < kSmallest[length] || c > 0x10FFFF) return {0, -1};
  return {c, length};
}

}  // namespace tabrxed
