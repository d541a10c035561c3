// The rules that turn typed or stored text into a whole number or a text item.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/error_numbers.h"

namespace tabrxed {

struct NumberReading {
  std::int16_t value = 0;
  std::size_t end = 0;                     // position after the number and the blanks behind it
  ErrorNumber error = ErrorNumber::kNone;  // or kOverflow, kTypeMismatch
};

NumberReading ReadNumber(std::string_view text, std::size_t start);

// The longest line a prompt takes: the line editor stops there, and a typed item is never longer.
inline constexpr std::size_t kMaxTypedLine = 255;

struct TextItemReading {
  std::string value;
  std::size_t end = 0;
};

TextItemReading ReadTextItem(std::string_view text, std::size_t start);

}  // namespace tabrxed
