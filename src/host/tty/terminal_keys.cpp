#include "host/tty/terminal_keys.h"

#include <array>
#include <charconv>
#include <vector>

#include "common/typed_text.h"

namespace tabrxed {
namespace {

DecodedKey Key(std::string key) { return {DecodedKey::Kind::kKey, std::move(key)}; }
DecodedKey Ignore() { return {DecodedKey::Kind::kIgnore, {}}; }
DecodedKey Bell() { return {DecodedKey::Kind::kBell, {}}; }

// The key behind the number of a "CSI n ~" sequence.
std::optional<PcKey> TildeKey(int n) {
  switch (n) {
    case 1:
    case 7:
      return PcKey::kHome;  // Find on DEC keyboards, Home on rxvt
    case 2:
      return PcKey::kInsert;
    case 3:
      return PcKey::kDelete;
    case 4:
    case 8:
      return PcKey::kEnd;  // Select on DEC keyboards, End on rxvt
    case 5:
      return PcKey::kPageUp;
    case 6:
      return PcKey::kPageDown;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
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
std::optional<PcKey> LetterKey(char c) {
  switch (c) {
    case 'A':
      return PcKey::kUp;
    case 'B':
      return PcKey::kDown;
    case 'C':
      return PcKey::kRight;
    case 'D':
      return PcKey::kLeft;
    case 'H':
      return PcKey::kHome;
    case 'F':
      return PcKey::kEnd;
    case 'E':
      return PcKey::kCentre;
    case 'P':
      return PcKey::kF1;
    case 'Q':
      return PcKey::kF2;
    case 'R':
      return PcKey::kF3;
    case 'S':
      return PcKey::kF4;
    default:
      return std::nullopt;
  }
}

// xterm's modifier parameter (2 Shift, 3 Alt, 5 Ctrl ...) as bits; 1 or none is no modifier.
int ModifierBits(int parameter) { return parameter >= 2 && parameter <= 16 ? parameter - 1 : 0; }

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

// "CSI < b ; column ; row M" (pressed or moved) or "... m" (released). The low two bits of b
// name the button (3 none), 32 marks a move; 4, 8 and 16 are Shift, Alt and Ctrl, of which only
// Shift counts here. 64 and 65 are the wheel turned up and down, which is reported as a press
// alone; 66 and 67 (turned sideways) and 128 and above (further buttons) mean nothing here.
DecodedKey DecodeSgrMouse(std::string_view parameters, char final_byte) {
  constexpr int kShiftBit = 4, kMoveBit = 32, kWheelBit = 64, kModifierBits = 4 | 8 | 16;
  std::vector<int> numbers = Parameters(parameters);
  if (numbers.size() != 3 || numbers[0] < 0 || numbers[1] < 1 || numbers[2] < 1) return Ignore();
  const int code = numbers[0];
  MouseReport report;
  report.column = numbers[1];
  report.row = numbers[2];
  report.shift = (code & kShiftBit) != 0;
  if ((code & ~kModifierBits) >= kWheelBit) {
    const int wheel = code & ~kModifierBits;
    if (final_byte != 'M' || (wheel != kWheelBit && wheel != kWheelBit + 1)) return Ignore();
    report.action = MouseReport::Action::kWheel;
    report.wheel = wheel == kWheelBit ? 1 : -1;
    return DecodedKey(report);
  }
  report.button = static_cast<MouseReport::Button>(code & 3);
  if (final_byte == 'm') {
    report.action = MouseReport::Action::kRelease;
  } else if (code & kMoveBit) {
    report.action = MouseReport::Action::kMove;
  } else {
    report.action = MouseReport::Action::kPress;
  }
  if (report.action != MouseReport::Action::kMove && report.button == MouseReport::Button::kNone)
    return Ignore();
  return DecodedKey(report);
}

struct CapabilityBase {
  std::string_view name;
  PcKey key;
};

constexpr std::array<CapabilityBase, 10> kCapabilityBases{{
    {"kUP", PcKey::kUp},
    {"kDN", PcKey::kDown},
    {"kLFT", PcKey::kLeft},
    {"kRIT", PcKey::kRight},
    {"kHOM", PcKey::kHome},
    {"kEND", PcKey::kEnd},
    {"kPRV", PcKey::kPageUp},
    {"kNXT", PcKey::kPageDown},
    {"kIC", PcKey::kInsert},
    {"kDC", PcKey::kDelete},
}};

// SS3 (Esc O): the keypad and F1-F4, sometimes with a modifier digit.
DecodedKey DecodeSs3(std::string_view parameters, char final_byte) {
  int modifiers = 0;
  if (!parameters.empty()) {
    std::vector<int> numbers = Parameters(parameters);
    if (numbers.empty()) return Ignore();
    modifiers = ModifierBits(numbers.back());
  }
  if (final_byte == 'M') return Key(ByteKey(kEnterByte));  // keypad Enter
  std::optional<PcKey> key = LetterKey(final_byte);
  return key ? DecodePcKey(*key, modifiers) : Ignore();
}

// CSI (Esc [) with its body: the parameters and the final byte.
DecodedKey DecodeCsi(std::string_view body) {
  const char final_byte = body.back();
  const std::string_view parameters = body.substr(0, body.size() - 1);
  if (parameters.starts_with('<')) {
    if (final_byte != 'M' && final_byte != 'm') return Ignore();
    return DecodeSgrMouse(parameters.substr(1), final_byte);
  }
  // The Linux console: F1-F5 as CSI [ A to CSI [ E.
  if (body.size() == 2 && body[0] == '[' && body[1] >= 'A' && body[1] <= 'E') {
    return DecodePcKey(FunctionKey(body[1] - 'A' + 1), 0);
  }
  if (final_byte == 'Z' && parameters.empty())
    return Key(ExtendedKey(scan::kShiftTab));  // Shift+Tab
  std::vector<int> numbers = Parameters(parameters);
  if (numbers.empty() && !parameters.empty()) return Ignore();
  int modifiers = numbers.size() >= 2 ? ModifierBits(numbers[1]) : 0;
  if (final_byte == '~') {
    if (numbers.empty()) return Ignore();
    std::optional<PcKey> key = TildeKey(numbers[0]);
    return key ? DecodePcKey(*key, modifiers) : Ignore();
  }
  std::optional<PcKey> key = LetterKey(final_byte);
  return key ? DecodePcKey(*key, modifiers) : Ignore();
}

}  // namespace

DecodedKey DecodePcKey(PcKey key, int modifiers) {
  std::optional<std::string> s = PcKeyString(key, modifiers);
  return s ? Key(*s) : Ignore();
}

const std::vector<std::string>& KeyCapabilityNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> list;
    for (const CapabilityBase& base : kCapabilityBases) {
      if (base.key == PcKey::kUp || base.key == PcKey::kDown) list.emplace_back(base.name);
      for (char digit = '2'; digit <= '8'; ++digit) list.push_back(std::string(base.name) + digit);
    }
    return list;
  }();
  return names;
}

DecodedKey DecodeKeyCapability(std::string_view name) {
  for (const CapabilityBase& base : kCapabilityBases) {
    if (!name.starts_with(base.name)) continue;
    std::string_view rest = name.substr(base.name.size());
    if (rest.empty()) {
      // kUP and kDN are Shift+Up and Shift+Down; the other bare names are standard keys.
      if (base.key != PcKey::kUp && base.key != PcKey::kDown) continue;
      return DecodePcKey(base.key, kShift);
    }
    if (rest.size() != 1 || rest[0] < '2' || rest[0] > '8') continue;
    return DecodePcKey(base.key, ModifierBits(rest[0] - '0'));
  }
  return Ignore();
}

DecodedKey DecodeTypedCharacter(char32_t c) {
  switch (c) {
    case 0:
      return Key(ExtendedKey(scan::kCtrlAt));  // Ctrl+@, as the PC reports it
    case 0x7F:
      return Key(ByteKey(kBackspaceByte));  // the Backspace key of most terminals
    default:
      break;
  }
  if (c < 0x80) return Key(std::string(1, static_cast<char>(c)));
  std::optional<std::uint8_t> byte = TypedByte(c);
  if (!byte) return Bell();
  return Key(std::string(1, static_cast<char>(*byte)));
}

DecodedKey DecodeAltCharacter(char32_t c) {
  std::optional<std::string> key = c < 0x80 ? AltLetterKey(static_cast<char>(c)) : std::nullopt;
  return key ? Key(*key) : Ignore();
}

DecodedKey DecodeEscapeSequence(std::string_view sequence) {
  if (sequence.size() < 3 || sequence[0] != '\x1b') return Ignore();
  const char introducer = sequence[1];
  const std::string_view body = sequence.substr(2);
  if (introducer == 'O') return DecodeSs3(body.substr(0, body.size() - 1), body.back());
  if (introducer != '[') return Ignore();
  return DecodeCsi(body);
}

}  // namespace tabrxed
