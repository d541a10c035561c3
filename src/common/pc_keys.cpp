/*
 * Makes key strings from keys and modifiers through two constant tables, one for keys with a code
 * per modifier and one for letters held with Alt. A lookup that finds a code passes it to
 * ExtendedKey, which puts the NUL in front; one that finds none returns nothing.
 */
#include "common/pc_keys.h"

#include <array>

#include "common/ascii.h"

namespace tabrxed {
namespace {

// Scan codes: plain, Shift, Ctrl, Alt (0 where the PC has none).
struct ScanCodes {
  int plain, shift, control, alt;
};

using namespace scan;

// Indexed by the value of PcKey, so the rows must stay in the order of that enum: kUp is row 0,
// kF1 row 11, kF12 row 22.
constexpr std::array<ScanCodes, 23> kScanCodes{{
    {kUp, kUp, kCtrlUp, kAltUp},
    {kDown, kDown, kCtrlDown, kAltDown},
    {kLeft, kLeft, kCtrlLeft, kAltLeft},
    {kRight, kRight, kCtrlRight, kAltRight},
    {kHome, kHome, kCtrlHome, kAltHome},
    {kEnd, kEnd, kCtrlEnd, kAltEnd},
    {kPageUp, kPageUp, kCtrlPageUp, kAltPageUp},
    {kPageDown, kPageDown, kCtrlPageDown, kAltPageDown},
    {kInsert, kInsert, kCtrlInsert, kAltInsert},
    {kDelete, kDelete, kCtrlDelete, kAltDelete},
    {kCentre, kCentre, kCtrlCentre, 0},
    {kF1, kShiftF1, kCtrlF1, kAltF1},
    {kF1 + 1, kShiftF1 + 1, kCtrlF1 + 1, kAltF1 + 1},
    {kF1 + 2, kShiftF1 + 2, kCtrlF1 + 2, kAltF1 + 2},
    {kF1 + 3, kShiftF1 + 3, kCtrlF1 + 3, kAltF1 + 3},
    {kF1 + 4, kShiftF1 + 4, kCtrlF1 + 4, kAltF1 + 4},
    {kF1 + 5, kShiftF1 + 5, kCtrlF1 + 5, kAltF1 + 5},
    {kF1 + 6, kShiftF1 + 6, kCtrlF1 + 6, kAltF1 + 6},
    {kF1 + 7, kShiftF1 + 7, kCtrlF1 + 7, kAltF1 + 7},
    {kF1 + 8, kShiftF1 + 8, kCtrlF1 + 8, kAltF1 + 8},
    {kF10, kShiftF1 + 9, kCtrlF1 + 9, kAltF1 + 9},
    {kF11, kShiftF11, kCtrlF11, kAltF11},
    {kF12, kShiftF11 + 1, kCtrlF11 + 1, kAltF11 + 1},
}};

// The PC scan codes of the letter keys, A to Z.
constexpr std::array<std::uint8_t, 26> kLetterScanCodes{
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,  // A to M
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,  // N to Z
};

}  // namespace

// The braces list two characters, so the NUL counts and the length is 2. Codes above 127 may be
// negative as char; go through unsigned char to read them back.
std::string ExtendedKey(int scan_code) { return std::string{'\0', static_cast<char>(scan_code)}; }

std::string ByteKey(std::uint8_t byte) { return std::string(1, static_cast<char>(byte)); }

// n must be 1 to 12, as the result indexes the table: 12 gives 11 + 12 - 1 = 22, the last row.
PcKey FunctionKey(int n) { return static_cast<PcKey>(static_cast<int>(PcKey::kF1) + n - 1); }

std::optional<std::string> PcKeyString(PcKey key, int modifiers) {
  const ScanCodes& codes = kScanCodes[static_cast<std::size_t>(key)];
  // One modifier decides and the others are dropped: Ctrl+Shift+F1 (bits 5) takes the Ctrl code
  // 94.
  int code = (modifiers & kAlt)       ? codes.alt
             : (modifiers & kControl) ? codes.control
             : (modifiers & kShift)   ? codes.shift
                                      : codes.plain;
  if (code == 0) return std::nullopt;
  return ExtendedKey(code);
}

std::optional<std::string> AltLetterKey(char letter) {
  letter = AsciiUpper(letter);
  if (letter < 'A' || letter > 'Z') return std::nullopt;
  // For 'b', raised to 'B', the index is 1 and the code 48.
  return ExtendedKey(kLetterScanCodes[static_cast<std::size_t>(letter - 'A')]);
}

}  // namespace tabrxed
