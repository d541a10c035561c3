// Bytes written out as their numbers, for failure messages about key and terminal sequences,
// whose control bytes would not show as text.
#pragma once

#include <string>
#include <string_view>

namespace tabrxed::testing {

// "27 91 65 " for ESC [ A: each byte's value and a blank.
inline std::string ByteNumbers(std::string_view bytes) {
  std::string numbers;
  for (unsigned char c : bytes) numbers += std::to_string(c) + ' ';
  return numbers;
}

}  // namespace tabrxed::testing
