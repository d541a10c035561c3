// UTF-8 in both directions, one character at a time: encoding for showing code page bytes in a
// terminal and for host file names, decoding for what a terminal or a window's text input
// sends and for host file names.
#pragma once

#include <string>
#include <string_view>

namespace tabrxed {

void AppendUtf8(std::string& out, char32_t c);

// The character at the start of bytes. length is how many bytes it takes; 0 when the bytes end
// inside it (the rest may still come), -1 when they do not start with a character (a stray
// byte, an overlong form, a number beyond Unicode).
struct Utf8Character {
  char32_t c = 0;
  int length = 0;
};
Utf8Character DecodeUtf8(std::string_view bytes);

}  // namespace tabrxed
