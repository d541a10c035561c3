#include "host/terminal/curses_keys.h"

#include <curses.h>

#include <array>
#include <cstddef>
#include <cstdint>

#include "common/pc_keys.h"

namespace tabrxed {
namespace {

DecodedKey ByteKeyOf(std::uint8_t byte) { return {DecodedKey::Kind::kKey, ByteKey(byte)}; }

}  // namespace

DecodedKey DecodeCursesKey(int code) {
  if (code >= KEY_F(1) && code <= KEY_F(60)) {
    // xterm numbers the modified function keys on: 13-24 Shift, 25-36 Ctrl, 37-48 Ctrl+Shift,
    // 49-60 Alt.
    int n = code - KEY_F0 - 1;
    static constexpr std::array<int, 5> kModifiers{0, kShift, kControl, kControl | kShift, kAlt};
    return DecodePcKey(FunctionKey(n % 12 + 1), kModifiers[static_cast<std::size_t>(n / 12)]);
  }
  switch (code) {
    case KEY_UP:
      return DecodePcKey(PcKey::kUp, 0);
    case KEY_DOWN:
      return DecodePcKey(PcKey::kDown, 0);
    case KEY_LEFT:
      return DecodePcKey(PcKey::kLeft, 0);
    case KEY_RIGHT:
      return DecodePcKey(PcKey::kRight, 0);
    case KEY_SR:
      return DecodePcKey(PcKey::kUp, kShift);
    case KEY_SF:
      return DecodePcKey(PcKey::kDown, kShift);
    case KEY_SLEFT:
      return DecodePcKey(PcKey::kLeft, kShift);
    case KEY_SRIGHT:
      return DecodePcKey(PcKey::kRight, kShift);
    case KEY_HOME:
    case KEY_FIND:
    case KEY_A1:
    case KEY_SHOME:
      return DecodePcKey(PcKey::kHome, 0);
    case KEY_END:
    case KEY_SELECT:
    case KEY_C1:
    case KEY_SEND:
      return DecodePcKey(PcKey::kEnd, 0);
    case KEY_PPAGE:
    case KEY_A3:
    case KEY_SPREVIOUS:
      return DecodePcKey(PcKey::kPageUp, 0);
    case KEY_NPAGE:
    case KEY_C3:
    case KEY_SNEXT:
      return DecodePcKey(PcKey::kPageDown, 0);
    case KEY_IC:
    case KEY_SIC:
      return DecodePcKey(PcKey::kInsert, 0);
    case KEY_DC:
    case KEY_SDC:
      return DecodePcKey(PcKey::kDelete, 0);
    case KEY_B2:
    case KEY_BEG:
      return DecodePcKey(PcKey::kCentre, 0);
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
