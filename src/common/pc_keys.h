// The PC keyboard's keys as key strings: one byte for an ordinary key (control codes
// included), or NUL and the PC scan code for an extended key. The names of the scan codes and
// control bytes that the program uses, and the codes of the keys that come with modifiers,
// for the key decoders of the hosts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tabrxed {

// The byte of Ctrl with a letter or one of @ [ \ ] ^ _ : Ctrl('C') is 3, Ctrl('[') is Esc.
constexpr std::uint8_t Ctrl(char c) { return static_cast<std::uint8_t>(c & 0x1F); }

inline constexpr std::uint8_t kBackspaceByte = 8;
inline constexpr std::uint8_t kTabByte = 9;
inline constexpr std::uint8_t kEnterByte = 13;
inline constexpr std::uint8_t kEscapeByte = 27;
inline constexpr std::uint8_t kCtrlBackspaceByte = 127;

// Scan codes of the extended keys.
namespace scan {
inline constexpr int kCtrlAt = 3;  // Ctrl+2, the NUL key
inline constexpr int kShiftTab = 15;
inline constexpr int kF1 = 59;  // F1 to F10 are 59 to 68
inline constexpr int kF10 = 68;
inline constexpr int kHome = 71;
inline constexpr int kUp = 72;
inline constexpr int kPageUp = 73;
inline constexpr int kLeft = 75;
inline constexpr int kCentre = 76;  // the keypad's 5 without Num Lock
inline constexpr int kRight = 77;
inline constexpr int kEnd = 79;
inline constexpr int kDown = 80;
inline constexpr int kPageDown = 81;
inline constexpr int kInsert = 82;
inline constexpr int kDelete = 83;
inline constexpr int kShiftF1 = 84;  // to 93
inline constexpr int kCtrlF1 = 94;   // to 103
inline constexpr int kAltF1 = 104;   // to 113
inline constexpr int kCtrlLeft = 115;
inline constexpr int kCtrlRight = 116;
inline constexpr int kCtrlEnd = 117;
inline constexpr int kCtrlPageDown = 118;
inline constexpr int kCtrlHome = 119;
inline constexpr int kCtrlPageUp = 132;
inline constexpr int kF11 = 133;
inline constexpr int kF12 = 134;
inline constexpr int kShiftF11 = 135;  // and 136 for F12
inline constexpr int kCtrlF11 = 137;   // and 138
inline constexpr int kAltF11 = 139;    // and 140
inline constexpr int kCtrlUp = 141;
inline constexpr int kCtrlCentre = 143;
inline constexpr int kCtrlDown = 145;
inline constexpr int kCtrlInsert = 146;
inline constexpr int kCtrlDelete = 147;
inline constexpr int kAltHome = 151;
inline constexpr int kAltUp = 152;
inline constexpr int kAltPageUp = 153;
inline constexpr int kAltLeft = 155;
inline constexpr int kAltRight = 157;
inline constexpr int kAltEnd = 159;
inline constexpr int kAltDown = 160;
inline constexpr int kAltPageDown = 161;
inline constexpr int kAltInsert = 162;
inline constexpr int kAltDelete = 163;
}  // namespace scan

// The key string of an extended key: NUL and the scan code.
std::string ExtendedKey(int scan_code);
// The key string of an ordinary key.
std::string ByteKey(std::uint8_t byte);

// Keys that come with modifiers; the PC gives them their own scan codes.
enum class PcKey {
  kUp,
  kDown,
  kLeft,
  kRight,
  kHome,
  kEnd,
  kPageUp,
  kPageDown,
  kInsert,
  kDelete,
  kCentre,
  kF1,
  kF2,
  kF3,
  kF4,
  kF5,
  kF6,
  kF7,
  kF8,
  kF9,
  kF10,
  kF11,
  kF12,
};

// F1 to F12 by number.
PcKey FunctionKey(int n);

// Modifier bits as xterm numbers them (its parameter minus one).
inline constexpr int kShift = 1;
inline constexpr int kAlt = 2;
inline constexpr int kControl = 4;

// NUL and the PC scan code of key with the modifiers (Alt before Ctrl before Shift, as the PC
// keyboard reports them); nothing for a combination the PC has no code for.
std::optional<std::string> PcKeyString(PcKey key, int modifiers);

// Alt with a letter (either case): NUL and the scan code of the letter's key on the PC
// keyboard. Nothing for any other character.
std::optional<std::string> AltLetterKey(char letter);

}  // namespace tabrxed
