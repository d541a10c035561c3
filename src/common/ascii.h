// ASCII letter case: only a to z change, every other byte (code page letters, UTF-8) stays.
#pragma once

namespace tabrxed {

constexpr char AsciiUpper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace tabrxed
