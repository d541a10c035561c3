// UTF-8 encoding of one character, for showing code page bytes in a terminal and for host file
// names.
#pragma once

#include <string>

namespace tabrxed {

void AppendUtf8(std::string& out, char32_t c);

}  // namespace tabrxed
