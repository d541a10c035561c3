#include "host/browser/browser_keys.h"

#include <array>
#include <optional>

#include "common/pc_keys.h"
#include "common/utf8.h"

namespace tabrxed {
namespace {

BrowserKeyAction Key(std::string key) { return {BrowserKeyAction::Kind::kKey, std::move(key)}; }
BrowserKeyAction Byte(std::uint8_t byte) { return Key(ByteKey(byte)); }

// The editing block; the keypad gives the same key values with Num Lock off and digits with it
// on, so the key value alone decides.
struct NavigationKey {
  std::string_view key;
  PcKey pc_key;
};
constexpr std::array<NavigationKey, 10> kNavigationKeys{{
    {"ArrowUp", PcKey::kUp},
    {"ArrowDown", PcKey::kDown},
    {"ArrowLeft", PcKey::kLeft},
    {"ArrowRight", PcKey::kRight},
    {"Home", PcKey::kHome},
    {"End", PcKey::kEnd},
    {"PageUp", PcKey::kPageUp},
    {"PageDown", PcKey::kPageDown},
    {"Insert", PcKey::kInsert},
    {"Delete", PcKey::kDelete},
}};

int Modifiers(const BrowserKeyPress& press) {
  return (press.alt ? kAlt : 0) | (press.ctrl ? kControl : 0) | (press.shift ? kShift : 0);
}

std::optional<BrowserKeyAction> FunctionKeyAction(const BrowserKeyPress& press) {
  const std::string_view code = press.code;
  if (code.size() < 2 || code.size() > 3 || code[0] != 'F') return std::nullopt;
  int n = 0;
  for (char c : code.substr(1)) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  if (n < 1 || n > 12) return std::nullopt;
  return Key(*PcKeyString(FunctionKey(n), Modifiers(press)));
}

std::optional<BrowserKeyAction> NavigationKeyAction(const BrowserKeyPress& press) {
  for (const NavigationKey& nav : kNavigationKeys) {
    if (press.key != nav.key) continue;
    if (press.alt) return BrowserKeyAction{};  // Alt with them gives nothing here
    return Key(*PcKeyString(nav.pc_key, press.ctrl ? kControl : 0));
  }
  return std::nullopt;
}

// The letter at a key's place: "KeyA" is A whatever the layout puts there.
std::optional<char> PlaceLetter(std::string_view code) {
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z') {
    return code[3];
  }
  return std::nullopt;
}

// Ctrl with a letter gives 1 to 26 (by the letter the layout puts there), and a few punctuation
// keys give the other control codes, as on the PC.
BrowserKeyAction ControlKey(const BrowserKeyPress& press) {
  const std::string_view key = press.key;
  if (key.size() == 1) {
    char c = key[0];
    if (c >= 'a' && c <= 'z') return Byte(Ctrl(static_cast<char>(c - 'a' + 'A')));
    if (c >= 'A' && c <= 'Z') return Byte(Ctrl(c));
  }
  if (press.code == "BracketLeft") return Byte(Ctrl('['));
  if (press.code == "Backslash") return Byte(Ctrl('\\'));
  if (press.code == "BracketRight") return Byte(Ctrl(']'));
  if (press.code == "Digit6") return Byte(Ctrl('^'));
  if (press.code == "Minus") return Byte(Ctrl('_'));
  if (press.code == "Digit2") return Key(ExtendedKey(scan::kCtrlAt));
  // A layout without Latin letters: the key's place decides.
  if (auto letter = PlaceLetter(press.code)) return Byte(Ctrl(*letter));
  return {};
}

// One character, as a key that types gives it ("a", "é"); names like "Shift" are longer.
bool IsOneCharacter(std::string_view key) {
  const Utf8Character first = DecodeUtf8(key);
  return first.length > 0 && static_cast<std::size_t>(first.length) == key.size();
}

// The keys that edit and end lines, and Ctrl+Break; nothing for any other key.
std::optional<BrowserKeyAction> ControlBlockAction(const BrowserKeyPress& press) {
  const std::string_view key = press.key;
  if (key == "Enter") return Byte(press.ctrl ? Ctrl('J') : kEnterByte);
  if (key == "Escape") return press.alt ? BrowserKeyAction{} : Byte(kEscapeByte);
  if (key == "Backspace") {
    return press.alt ? BrowserKeyAction{} : Byte(press.ctrl ? kCtrlBackspaceByte : kBackspaceByte);
  }
  if (key == "Tab") {
    if (press.alt || press.ctrl) return BrowserKeyAction{};
    return press.shift ? Key(ExtendedKey(scan::kShiftTab)) : Byte(kTabByte);
  }
  if (key == "Pause" || key == "Cancel") {
    return press.ctrl ? BrowserKeyAction{BrowserKeyAction::Kind::kBreak, {}} : BrowserKeyAction{};
  }
  return std::nullopt;
}

// Alt with a key: by the key's place, as the PC's scan codes go, its letter.
BrowserKeyAction AltKey(const BrowserKeyPress& press) {
  if (auto letter = PlaceLetter(press.code)) {
    return Key(*AltLetterKey(static_cast<char>(*letter - 'A' + 'a')));
  }
  return {};
}

// What the characters of a key are: typed text where it is one character.
BrowserKeyAction TypedKey(std::string_view key) {
  return IsOneCharacter(key) ? BrowserKeyAction{BrowserKeyAction::Kind::kText, std::string(key)}
                             : BrowserKeyAction{};
}

}  // namespace

BrowserKeyAction MapBrowserKey(const BrowserKeyPress& press) {
  if (auto action = ControlBlockAction(press)) return *action;
  if (auto action = FunctionKeyAction(press)) return *action;
  if (auto action = NavigationKeyAction(press)) return *action;
  // AltGraph makes characters, whatever else is held.
  if (press.alt_graph) return TypedKey(press.key);
  if (press.ctrl && !press.alt) return ControlKey(press);
  if (press.alt && !press.ctrl) return AltKey(press);
  if (press.ctrl || press.alt) return {};
  return TypedKey(press.key);
}

}  // namespace tabrxed
