// What typed characters enter, for the keyboards that give Unicode (the window's text input,
// a terminal's UTF-8): the code page 437 byte of each character. A character that the code page
// lacks is refused, and so is a picture of a control code: the heart shows byte 3, but entered
// as byte 3 it would act as Ctrl+C. Control keys come from key presses, never from text.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tabrxed {

// The byte that typing character c enters; nothing when the PC keyboard cannot type it (a
// control character, a picture of one, a character outside the code page).
std::optional<std::uint8_t> TypedByte(char32_t c);

struct TypedText {
  std::vector<std::uint8_t> bytes;  // one per character entered, in order
  int refused = 0;                  // characters refused, and bytes that are no UTF-8
};

// The bytes that a piece of typed UTF-8 text enters. Control characters in it are skipped
// without a complaint: the key presses that made them have been delivered already.
TypedText TypeText(std::string_view utf8);

}  // namespace tabrxed
