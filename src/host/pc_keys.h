// PC key strings that more than one host produces.
#pragma once

#include <optional>
#include <string>

namespace tabrxed {

// Alt with a letter (either case): NUL and the scan code of the letter's key on the PC
// keyboard. Nothing for any other character.
std::optional<std::string> AltLetterKey(char letter);

}  // namespace tabrxed
