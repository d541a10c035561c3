// Turns what a terminal sends for a key into a PC key string: the terminfo names of modified
// keys (kLFT5 and the like), the xterm-style sequences that a terminal description may lack,
// and typed Unicode characters (code page 437 bytes); and the mouse reports of xterm's SGR
// form. Pure functions without ncurses (the keyboard host reads a terminal without it), so that
// the decoding can be checked as a table.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/pc_keys.h"

namespace tabrxed {

// A mouse report: a button pressed or released, the pointer moved (with a button held, or
// none), or the wheel turned one notch, over a terminal cell (1-based), and whether Shift was
// held with it.
struct MouseReport {
  enum class Action { kPress, kRelease, kMove, kWheel };
  enum class Button { kLeft, kMiddle, kRight, kNone };
  Action action = Action::kMove;
  Button button = Button::kNone;  // kNone for a wheel turn
  int column = 1;
  int row = 1;
  bool shift = false;
  int wheel = 0;  // a wheel turn: 1 up (away from the user), -1 down
  bool operator==(const MouseReport&) const = default;
};

// What one key from the terminal becomes.
struct DecodedKey {
  enum class Kind {
    kKey,     // a PC key string in key
    kBell,    // a character the PC keyboard cannot type: ring the bell, deliver nothing
    kIgnore,  // nothing to deliver (an unknown sequence, a key the PC does not have)
    kMouse,   // a mouse report in mouse
  };
  DecodedKey() = default;
  DecodedKey(Kind decoded_kind, std::string decoded_key)
      : kind(decoded_kind), key(std::move(decoded_key)) {}
  explicit DecodedKey(const MouseReport& report) : kind(Kind::kMouse), mouse(report) {}

  Kind kind = Kind::kIgnore;
  std::string key;
  MouseReport mouse;
  bool operator==(const DecodedKey&) const = default;
};

// A PC key with modifiers (kShift, kControl, kAlt); nothing where the PC keyboard has no such
// key.
DecodedKey DecodePcKey(PcKey key, int modifiers);

// A terminfo key capability by name, for the extended names that ncurses gives codes of their
// own: "kLFT5" (Ctrl+Left), "kHOM3" (Alt+Home), "kUP" (Shift+Up) and so on.
DecodedKey DecodeKeyCapability(std::string_view name);
// The names worth asking the terminal description for.
const std::vector<std::string>& KeyCapabilityNames();

// A character typed (from the terminal's UTF-8): control codes as the PC keyboard gives them,
// other characters as their code page 437 byte.
DecodedKey DecodeTypedCharacter(char32_t c);

// A character that came right behind an Esc, in the same write: Alt with that character. Alt
// with a letter is NUL and the letter's scan code, as on the PC; the PC has no other Alt
// character that a terminal can tell apart, so those deliver nothing.
DecodedKey DecodeAltCharacter(char32_t c);

// A whole escape sequence that ncurses did not recognise, ESC included ("\x1b[1;5D"); a mouse
// report in the SGR form ("\x1b[<0;12;5M") among them. The wheel's sideways turns and the
// further buttons are ignored.
DecodedKey DecodeEscapeSequence(std::string_view sequence);

}  // namespace tabrxed
