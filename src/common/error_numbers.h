// The fixed message of every run-time error number.
#pragma once

#include <string_view>

namespace tabrxed {

// The message of an error number, or "Unprintable error" for a number without one.
std::string_view ErrorMessageText(int number);

}  // namespace tabrxed
