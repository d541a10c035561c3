/*
 * Turns what a terminal delivers into the key strings of a PC: one byte for a character, or a NUL
 * and a scan code for an extended key. Input arrives as a curses key code, the name of a key
 * capability, a character, a character typed with Alt, or a raw escape sequence, and each form has
 * its own decoder. The decoders of special keys first reduce their input to a NamedKey and
 * modifier bits, then meet in FromNamed, which reads the scan code table through PcKeyString.
 * Input with no PC counterpart becomes an Ignore result, or a Bell for a typed character. The only
 * state kept is the list of capability names, built once.
 */
#include "host/terminal_keys.h"

#include <curses.h>

#include <array>
#include <charconv>
#include <vector>

#include "host/cp437.h"
#include "host/pc_keys.h"

namespace tabrxed {
namespace {

// The braces build a two-character string, NUL first. A C string literal would end at that NUL and
// lose the scan code.
std::string Extended(int scan_code) { return std::string{'\0', static_cast<char>(scan_code)}; }

DecodedKey Key(std::string key) { return {DecodedKey::Kind::kKey, std::move(key)}; }
DecodedKey Ignore() { return {DecodedKey::Kind::kIgnore, {}}; }
DecodedKey Bell() { return {DecodedKey::Kind::kBell, {}}; }

// A key that the PC lacks in this combination, such as Alt with the keypad centre, is dropped
// rather than sent without its modifier.
DecodedKey FromNamed(NamedKey key, int modifiers) {
  std::optional<std::string> s = PcKeyString(key, modifiers);
  return s ? Key(*s) : Ignore();
}

// Scan codes: plain, Shift, Ctrl, Alt (0 where the PC has none).
struct ScanCodes {
  int plain, shift, control, alt;
};

// PcKeyString indexes this table with the value of the NamedKey, so the rows must stay in the
// order of that enum.
constexpr std::array<ScanCodes, 23> kScanCodes{{
    {72, 72, 141, 152},    // Up
    {80, 80, 145, 160},    // Down
    {75, 75, 115, 155},    // Left
    {77, 77, 116, 157},    // Right
    {71, 71, 119, 151},    // Home
    {79, 79, 117, 159},    // End
    {73, 73, 132, 153},    // Page Up
    {81, 81, 118, 161},    // Page Down
    {82, 82, 146, 162},    // Insert
    {83, 83, 147, 163},    // Delete
    {76, 76, 143, 0},      // keypad centre
    {59, 84, 94, 104},     // F1
    {60, 85, 95, 105},     // F2
    {61, 86, 96, 106},     // F3
    {62, 87, 97, 107},     // F4
    {63, 88, 98, 108},     // F5
    {64, 89, 99, 109},     // F6
    {65, 90, 100, 110},    // F7
    {66, 91, 101, 111},    // F8
    {67, 92, 102, 112},    // F9
    {68, 93, 103, 113},    // F10
    {133, 135, 137, 139},  // F11
    {134, 136, 138, 140},  // F12
}};

NamedKey FunctionKey(int n) {  // 1 to 12
  // Counts on from kF1, so kF1 to kF12 must be consecutive in NamedKey. The range of n is not
  // checked here; callers pass 1 to 12.
  return static_cast<NamedKey>(static_cast<int>(NamedKey::kF1) + n - 1);
}

// The key behind the number of a "CSI n ~" sequence.
std::optional<NamedKey> TildeKey(int n) {
  switch (n) {
    case 1:
    case 7:
      return NamedKey::kHome;  // Find on DEC keyboards, Home on rxvt
    case 2:
      return NamedKey::kInsert;
    case 3:
      return NamedKey::kDelete;
    case 4:
    case 8:
      return NamedKey::kEnd;  // Select on DEC keyboards, End on rxvt
    case 5:
      return NamedKey::kPageUp;
    case 6:
      return NamedKey::kPageDown;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      // The numbering skips 16 and 22, so the offset grows by one after each gap: 15 is F5, 17 is
      // F6, 21 is F10 and 23 is F11.
      return FunctionKey(n - 10);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return FunctionKey(n - 11);
    case 23:
    case 24:
      return FunctionKey(n - 12);
    default:
      return std::nullopt;
  }
}

// The key behind the final letter of "CSI 1;m X" or "SS3 X".
std::optional<NamedKey> LetterKey(char c) {
  switch (c) {
    case 'A':
      return NamedKey::kUp;
    case 'B':
      return NamedKey::kDown;
    case 'C':
      return NamedKey::kRight;
    case 'D':
      return NamedKey::kLeft;
    case 'H':
      return NamedKey::kHome;
    case 'F':
      return NamedKey::kEnd;
    case 'E':
      return NamedKey::kCentre;
    case 'P':
      return NamedKey::kF1;
    case 'Q':
      return NamedKey::kF2;
    case 'R':
      return NamedKey::kF3;
    case 'S':
      return NamedKey::kF4;
    default:
      return std::nullopt;
  }
}

// xterm's modifier parameter (2 Shift, 3 Alt, 5 Ctrl ...) as bits; 1 or none is no modifier.
int ModifierBits(int parameter) { return parameter >= 2 && parameter <= 16 ? parameter - 1 : 0; }

// Splits at the semicolons, an empty part counting as 0: "1;5" gives {1, 5}, ";5" gives {0, 5} and
// empty text gives {0}. An empty result therefore means just one thing, a part that is not wholly
// a number.
std::vector<int> Parameters(std::string_view text) {
  std::vector<int> numbers;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = text.find(';', start);
    std::string_view part = text.substr(start, end == std::string_view::npos ? end : end - start);
    int n = 0;
    if (!part.empty()) {
      auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), n);
      if (ec != std::errc() || ptr != part.data() + part.size()) return {};
    }
    numbers.push_back(n);
    if (end == std::string_view::npos) return numbers;
    start = end + 1;
  }
}

struct CapabilityBase {
  std::string_view name;
  NamedKey key;
};

constexpr std::array<CapabilityBase, 10> kCapabilityBases{{
    {"kUP", NamedKey::kUp},
    {"kDN", NamedKey::kDown},
    {"kLFT", NamedKey::kLeft},
    {"kRIT", NamedKey::kRight},
    {"kHOM", NamedKey::kHome},
    {"kEND", NamedKey::kEnd},
    {"kPRV", NamedKey::kPageUp},
    {"kNXT", NamedKey::kPageDown},
    {"kIC", NamedKey::kInsert},
    {"kDC", NamedKey::kDelete},
}};

}  // namespace

std::optional<std::string> PcKeyString(NamedKey key, int modifiers) {
  const ScanCodes& codes = kScanCodes[static_cast<std::size_t>(key)];
  // The PC reports one modifier per key, so Alt wins over Ctrl and Ctrl over Shift: Ctrl+Alt+Up
  // gives 152. ModifierBits passes on xterm's bits unchanged, so kShift, kAlt and kControl must
  // keep the values 1, 2 and 4.
  int code = (modifiers & kAlt)       ? codes.alt
             : (modifiers & kControl) ? codes.control
             : (modifiers & kShift)   ? codes.shift
                                      : codes.plain;
  if (code == 0) return std::nullopt;
  return Extended(code);
}

DecodedKey DecodeCursesKey(int code) {
  if (code >= KEY_F(1) && code <= KEY_F(60)) {
    // xterm numbers the modified function keys on: 13-24 Shift, 25-36 Ctrl, 37-48 Ctrl+Shift,
    // 49-60 Alt.
    int n = code - KEY_F0 - 1;
    static constexpr std::array<int, 5> kModifiers{0, kShift, kControl, kControl | kShift, kAlt};
    // KEY_F(27) gives n = 26: 26 % 12 + 1 is F3 and 26 / 12 picks Ctrl, hence scan code 96.
    return FromNamed(FunctionKey(n % 12 + 1), kModifiers[static_cast<std::size_t>(n / 12)]);
  }
  switch (code) {
    case KEY_UP:
      return FromNamed(NamedKey::kUp, 0);
    case KEY_DOWN:
      return FromNamed(NamedKey::kDown, 0);
    case KEY_LEFT:
      return FromNamed(NamedKey::kLeft, 0);
    case KEY_RIGHT:
      return FromNamed(NamedKey::kRight, 0);
    // Curses has no shifted codes for Up and Down; terminals report them as scroll reverse and
    // scroll forward.
    case KEY_SR:
      return FromNamed(NamedKey::kUp, kShift);
    case KEY_SF:
      return FromNamed(NamedKey::kDown, kShift);
    case KEY_SLEFT:
      return FromNamed(NamedKey::kLeft, kShift);
    case KEY_SRIGHT:
      return FromNamed(NamedKey::kRight, kShift);
    case KEY_HOME:
    case KEY_FIND:
    case KEY_A1:
    // The shifted editing keys can share the plain case because their table rows hold the same
    // code for both, 71 for Home.
    case KEY_SHOME:
      return FromNamed(NamedKey::kHome, 0);
    case KEY_END:
    case KEY_SELECT:
    case KEY_C1:
    case KEY_SEND:
      return FromNamed(NamedKey::kEnd, 0);
    case KEY_PPAGE:
    case KEY_A3:
    case KEY_SPREVIOUS:
      return FromNamed(NamedKey::kPageUp, 0);
    case KEY_NPAGE:
    case KEY_C3:
    case KEY_SNEXT:
      return FromNamed(NamedKey::kPageDown, 0);
    case KEY_IC:
    case KEY_SIC:
      return FromNamed(NamedKey::kInsert, 0);
    case KEY_DC:
    case KEY_SDC:
      return FromNamed(NamedKey::kDelete, 0);
    case KEY_B2:
    case KEY_BEG:
      return FromNamed(NamedKey::kCentre, 0);
    case KEY_BACKSPACE:
      return Key("\x08");
    case KEY_ENTER:
      return Key("\r");
    case KEY_BTAB:
      return Key(Extended(15));
    default:
      return Ignore();
  }
}

const std::vector<std::string>& KeyCapabilityNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> list;
    for (const CapabilityBase& base : kCapabilityBases) {
      if (base.key == NamedKey::kUp || base.key == NamedKey::kDown) list.emplace_back(base.name);
      // The digit is xterm's modifier parameter, so "kLFT5" is Ctrl+Left. DecodeKeyCapability
      // accepts the same range of digits and the same two bare names; change both together.
      for (char digit = '2'; digit <= '8'; ++digit) list.push_back(std::string(base.name) + digit);
    }
    return list;
  }();
  return names;
}

DecodedKey DecodeKeyCapability(std::string_view name) {
  for (const CapabilityBase& base : kCapabilityBases) {
    // No base name is a prefix of another, so a name that fails a later test matches no other row
    // and ends as Ignore.
    if (!name.starts_with(base.name)) continue;
    std::string_view rest = name.substr(base.name.size());
    if (rest.empty()) {
      // kUP and kDN are Shift+Up and Shift+Down; the other bare names are standard keys.
      if (base.key != NamedKey::kUp && base.key != NamedKey::kDown) continue;
      return FromNamed(base.key, kShift);
    }
    if (rest.size() != 1 || rest[0] < '2' || rest[0] > '8') continue;
    return FromNamed(base.key, ModifierBits(rest[0] - '0'));
  }
  return Ignore();
}

DecodedKey DecodeTypedCharacter(char32_t c) {
  switch (c) {
    case 0:
      return Key(Extended(3));  // Ctrl+@, as the PC reports it
    case 0x7F:
      return Key("\x08");  // the Backspace key of most terminals
    default:
      break;
  }
  // ASCII passes unchanged, control codes included, so Ctrl+C arrives as byte 3 and does not reach
  // the check for control pictures below.
  if (c < 0x80) return Key(std::string(1, static_cast<char>(c)));
  std::optional<std::uint8_t> byte = UnicodeToCp437(c);
  // The pictures of the control codes are no characters to type: entered as bytes they would
  // act as Ctrl keys (the heart is Ctrl+C).
  if (!byte || *byte < 0x20) return Bell();
  return Key(std::string(1, static_cast<char>(*byte)));
}

DecodedKey DecodeAltCharacter(char32_t c) {
  // The range is tested before the cast: cut to a char, U+0141 would pass for the letter A.
  std::optional<std::string> key = c < 0x80 ? AltLetterKey(static_cast<char>(c)) : std::nullopt;
  return key ? Key(*key) : Ignore();
}

DecodedKey DecodeEscapeSequence(std::string_view sequence) {
  // At least one byte must follow the introducer, or body.back() below would read from an empty
  // view.
  if (sequence.size() < 3 || sequence[0] != '\x1b') return Ignore();
  char introducer = sequence[1];
  std::string_view body = sequence.substr(2);
  char final_byte = body.back();
  std::string_view parameters = body.substr(0, body.size() - 1);

  if (introducer == 'O') {  // SS3: keypad and F1-F4, sometimes with a modifier digit
    int modifiers = 0;
    if (!parameters.empty()) {
      std::vector<int> numbers = Parameters(parameters);
      if (numbers.empty()) return Ignore();
      // The last number is the modifier, so both "ESC O 5 P" and "ESC O 1;5 P" are Ctrl+F1.
      modifiers = ModifierBits(numbers.back());
    }
    if (final_byte == 'M') return Key("\r");  // keypad Enter
    std::optional<NamedKey> key = LetterKey(final_byte);
    return key ? FromNamed(*key, modifiers) : Ignore();
  }
  if (introducer != '[') return Ignore();

  // The Linux console: F1-F5 as CSI [ A to CSI [ E.
  if (body.size() == 2 && body[0] == '[' && body[1] >= 'A' && body[1] <= 'E') {
    // This has to come before the parameters are parsed: the second bracket is no number, and the
    // sequence would be ignored.
    return FromNamed(FunctionKey(body[1] - 'A' + 1), 0);
  }
  if (final_byte == 'Z' && parameters.empty()) return Key(Extended(15));  // Shift+Tab
  std::vector<int> numbers = Parameters(parameters);
  if (numbers.empty() && !parameters.empty()) return Ignore();
  // "ESC [ 1;5 C" gives {1, 5}, so bits 4, Ctrl+Right and scan code 116. With a single number, as
  // in "ESC [ 3 ~", there is no modifier.
  int modifiers = numbers.size() >= 2 ? ModifierBits(numbers[1]) : 0;
  if (final_byte == '~') {
    if (numbers.empty()) return Ignore();
    std::optional<NamedKey> key = TildeKey(numbers[0]);
    return key ? FromNamed(*key, modifiers) : Ignore();
  }
  // For a letter the first number plays no part; the letter alone names the key.
  std::optional<NamedKey> key = LetterKey(final_byte);
  return key ? FromNamed(*key, modifiers) : Ignore();
}

}  // namespace tabrxed
