/*
 * Turns an ncurses keypad code into the PC key string it stands for. Function keys are worked out
 * by arithmetic on the code, cursor and editing keys come from a table, and both go through
 * DecodePcKey with their modifiers. The few keys left are built directly in a switch, and a code
 * that nothing matches gives a default DecodedKey.
 */
#include "host/terminal/curses_keys.h"

#include <curses.h>

#include <array>
#include <cstddef>
#include <cstdint>

#include "common/pc_keys.h"

namespace tabrxed {
namespace {

DecodedKey ByteKeyOf(std::uint8_t byte) { return {DecodedKey::Kind::kKey, ByteKey(byte)}; }

// The keys that ncurses names, as the PC key and modifiers they are.
struct CursesNamedKey {
  int code;
  PcKey key;
  int modifiers;
};

// Several codes may lead to one key. Shifted Home, End, paging, Insert and Delete carry no
// modifier, so they decode as the plain key; only the shifted arrows keep kShift.
constexpr std::array<CursesNamedKey, 28> kCursesNamedKeys{{
    {KEY_UP, PcKey::kUp, 0},
    {KEY_DOWN, PcKey::kDown, 0},
    {KEY_LEFT, PcKey::kLeft, 0},
    {KEY_RIGHT, PcKey::kRight, 0},
    {KEY_SR, PcKey::kUp, kShift},
    {KEY_SF, PcKey::kDown, kShift},
    {KEY_SLEFT, PcKey::kLeft, kShift},
    {KEY_SRIGHT, PcKey::kRight, kShift},
    {KEY_HOME, PcKey::kHome, 0},
    {KEY_FIND, PcKey::kHome, 0},
    {KEY_A1, PcKey::kHome, 0},
    {KEY_SHOME, PcKey::kHome, 0},
    {KEY_END, PcKey::kEnd, 0},
    {KEY_SELECT, PcKey::kEnd, 0},
    {KEY_C1, PcKey::kEnd, 0},
    {KEY_SEND, PcKey::kEnd, 0},
    {KEY_PPAGE, PcKey::kPageUp, 0},
    {KEY_A3, PcKey::kPageUp, 0},
    {KEY_SPREVIOUS, PcKey::kPageUp, 0},
    {KEY_NPAGE, PcKey::kPageDown, 0},
    {KEY_C3, PcKey::kPageDown, 0},
    {KEY_SNEXT, PcKey::kPageDown, 0},
    {KEY_IC, PcKey::kInsert, 0},
    {KEY_SIC, PcKey::kInsert, 0},
    {KEY_DC, PcKey::kDelete, 0},
    {KEY_SDC, PcKey::kDelete, 0},
    {KEY_B2, PcKey::kCentre, 0},
    {KEY_BEG, PcKey::kCentre, 0},
}};

}  // namespace

DecodedKey DecodeCursesKey(int code) {
  if (code >= KEY_F(1) && code <= KEY_F(60)) {
    // xterm numbers the modified function keys on: 13-24 Shift, 25-36 Ctrl, 37-48 Ctrl+Shift,
    // 49-60 Alt.
    int n = code - KEY_F0 - 1;
    static constexpr std::array<int, 5> kModifiers{0, kShift, kControl, kControl | kShift, kAlt};
    // KEY_F(15) gives n = 14, so key 14 % 12 + 1 = F3 with modifier 14 / 12 = 1, Shift. The range
    // test above keeps n at 59 or less, so the index stays within the five entries.
    return DecodePcKey(FunctionKey(n % 12 + 1), kModifiers[static_cast<std::size_t>(n / 12)]);
  }
  for (const CursesNamedKey& named : kCursesNamedKeys) {
    if (named.code == code) return DecodePcKey(named.key, named.modifiers);
  }
  switch (code) {
    case KEY_BACKSPACE:
      return ByteKeyOf(kBackspaceByte);
    case KEY_ENTER:
      return ByteKeyOf(kEnterByte);
    case KEY_BTAB:
      return {DecodedKey::Kind::kKey, ExtendedKey(scan::kShiftTab)};
    default:
      return {};
  }
}

}  // namespace tabrxed
