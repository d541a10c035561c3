#include "host/pc_keys.h"

#include <array>
#include <cstdint>

namespace tabrxed {
namespace {

// The scan codes of the letter keys, A to Z.
constexpr std::array<std::uint8_t, 26> kLetterScanCodes{
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,  // A to M
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,  // N to Z
};

}  // namespace

std::optional<std::string> AltLetterKey(char letter) {
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  if (letter < 'A' || letter > 'Z') return std::nullopt;
  return std::string{'\0',
                     static_cast<char>(kLetterScanCodes[static_cast<std::size_t>(letter - 'A')])};
}

}  // namespace tabrxed
