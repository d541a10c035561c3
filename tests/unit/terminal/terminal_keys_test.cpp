/*
 * Runs tables of input through four decoders, for curses key codes, extended capability names,
 * escape sequences and typed characters, and compares the results with expected DecodedKey values.
 * A key is written as the bytes a PC program would read, so it has one expected value whichever
 * decoder meets it: the up arrow is ExtendedKey(72) in the first three tests. Input that stands
 * for no key has to come out as a bell or be ignored. The tests share only the helper and the two
 * constants below, so they can run in any order.
 */
#include "host/tty/terminal_keys.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <string>

#include "common/pc_keys.h"
#include "host/terminal/curses_keys.h"
#include "support/byte_numbers.h"

namespace tabrxed {
namespace {

// A literal passed here ends at its first NUL, so a key that holds a NUL byte has to arrive as a
// ready-made std::string, which keeps its length.
DecodedKey Key(std::string key) { return {DecodedKey::Kind::kKey, std::move(key)}; }
// Expected here only for typed characters that have no byte to stand for them, such as the euro
// sign.
const DecodedKey kBell{DecodedKey::Kind::kBell, {}};
// Expected for input that is malformed or has no PC key; it differs from kBell by its kind alone,
// as both have an empty key.
const DecodedKey kIgnore{DecodedKey::Kind::kIgnore, {}};

using testing::ByteNumbers;

// Several curses codes may fold onto one PC key: KEY_HOME, KEY_FIND and KEY_A1 all give scan code
// 71.
TEST(TerminalKeysTest, CursesKeypadCodes) {
  struct Case {
    int code;
    DecodedKey expected;
  };
  // Function keys with a modifier are numbered on in blocks of twelve: F(13) is 1 + 12, F(25) is 1
  // + 24 and F(49) is 1 + 48, so all three are F1 with a different modifier. The PC codes have a
  // gap of their own: F1 to F10 run from 59 to 68, but F11 and F12 are 133 and 134.
  const Case cases[] = {
      {KEY_UP, Key(ExtendedKey(72))},
      {KEY_LEFT, Key(ExtendedKey(75))},
      {KEY_RIGHT, Key(ExtendedKey(77))},
      {KEY_DOWN, Key(ExtendedKey(80))},
      {KEY_HOME, Key(ExtendedKey(71))},
      {KEY_END, Key(ExtendedKey(79))},
      {KEY_PPAGE, Key(ExtendedKey(73))},
      {KEY_NPAGE, Key(ExtendedKey(81))},
      {KEY_IC, Key(ExtendedKey(82))},
      {KEY_DC, Key(ExtendedKey(83))},
      {KEY_F(1), Key(ExtendedKey(59))},
      {KEY_F(10), Key(ExtendedKey(68))},
      {KEY_F(11), Key(ExtendedKey(133))},
      {KEY_F(12), Key(ExtendedKey(134))},
      {KEY_F(13), Key(ExtendedKey(84))},   // Shift+F1 in xterm's numbering
      {KEY_F(25), Key(ExtendedKey(94))},   // Ctrl+F1
      {KEY_F(49), Key(ExtendedKey(104))},  // Alt+F1
      {KEY_BACKSPACE, Key("\x08")},
      {KEY_ENTER, Key("\r")},
      {KEY_BTAB, Key(ExtendedKey(15))},
      {KEY_FIND, Key(ExtendedKey(71))},    // "Find" is Home
      {KEY_SELECT, Key(ExtendedKey(79))},  // "Select" is End
      {KEY_A1, Key(ExtendedKey(71))},
      {KEY_C3, Key(ExtendedKey(81))},  // keypad corners
      {KEY_SLEFT, Key(ExtendedKey(75))},
      {KEY_SR, Key(ExtendedKey(72))},  // Shift gives the plain arrow
      {KEY_PRINT, kIgnore},
      {KEY_MOUSE, kIgnore},
  };
  for (const Case& c : cases) {
    DecodedKey got = DecodeCursesKey(c.code);
    // The message is built only when the comparison fails; keyname turns the number back into the
    // name curses has for it.
    EXPECT_EQ(got, c.expected) << keyname(c.code) << " gave " << ByteNumbers(got.key);
  }
}

// The digit that ends a name is one more than the sum of Shift 1, Alt 2 and Ctrl 4. So 5 is Ctrl,
// 3 is Alt, 6 is Ctrl+Shift and 7 is Ctrl+Alt.
TEST(TerminalKeysTest, ExtendedCapabilityNames) {
  struct Case {
    const char* name;
    DecodedKey expected;
  };
  // A name without a digit is not refused as such: kUP and kDN give the plain arrows, while kLFT
  // alone is ignored, as are an unknown name and the digit 9.
  const Case cases[] = {
      {"kLFT5", Key(ExtendedKey(115))},
      {"kRIT5", Key(ExtendedKey(116))},
      {"kEND5", Key(ExtendedKey(117))},
      {"kHOM5", Key(ExtendedKey(119))},
      {"kUP5", Key(ExtendedKey(141))},
      {"kDN5", Key(ExtendedKey(145))},
      {"kPRV5", Key(ExtendedKey(132))},
      {"kNXT5", Key(ExtendedKey(118))},
      {"kDC5", Key(ExtendedKey(147))},
      {"kLFT3", Key(ExtendedKey(155))},
      {"kHOM3", Key(ExtendedKey(151))},
      {"kUP", Key(ExtendedKey(72))},
      {"kDN", Key(ExtendedKey(80))},
      {"kLFT6", Key(ExtendedKey(115))},  // Ctrl+Shift counts as Ctrl
      {"kLFT7", Key(ExtendedKey(155))},  // Ctrl+Alt counts as Alt
      {"kUP9", kIgnore},
      {"kfoo", kIgnore},
      {"kLFT", kIgnore},
  };
  for (const Case& c : cases) {
    DecodedKey got = DecodeKeyCapability(c.name);
    EXPECT_EQ(got, c.expected) << c.name << " gave " << ByteNumbers(got.key);
  }
  // Every name that the host asks the terminal description for decodes to a key.
  for (const std::string& name : KeyCapabilityNames()) {
    // A name added to KeyCapabilityNames that the decoder does not know would come back as
    // kIgnore, as kfoo does above, and fail here.
    EXPECT_EQ(DecodeKeyCapability(name).kind, DecodedKey::Kind::kKey) << name;
  }
}

// The decoder takes a whole sequence with its ESC: without that byte ("x[A"), or with nothing
// after the bracket, the result is kIgnore.
TEST(TerminalKeysTest, EscapeSequencesThatATerminalDescriptionMayLack) {
  struct Case {
    const char* sequence;
    DecodedKey expected;
  };
  // The key is named by the final letter or, before a tilde, by the first number; a second number
  // is the modifier, counted as in the capability names. In ESC [1;5D, D is the left arrow and 5
  // is Ctrl, giving 115; with 3 for Alt it gives 155. ESC [1;5~ and ESC [1;5H are both Ctrl+Home,
  // 119. ESC [15;5~ is Ctrl+F5, 98, four past the 94 of Ctrl+F1.
  const Case cases[] = {
      {"\x1b[A", Key(ExtendedKey(72))},
      {"\x1b[D", Key(ExtendedKey(75))},
      {"\x1bOC", Key(ExtendedKey(77))},
      {"\x1bOB", Key(ExtendedKey(80))},
      {"\x1b[1~", Key(ExtendedKey(71))},
      {"\x1b[4~", Key(ExtendedKey(79))},
      {"\x1b[7~", Key(ExtendedKey(71))},
      {"\x1b[8~", Key(ExtendedKey(79))},
      {"\x1b[H", Key(ExtendedKey(71))},
      {"\x1bOF", Key(ExtendedKey(79))},
      {"\x1b[2~", Key(ExtendedKey(82))},
      {"\x1b[3~", Key(ExtendedKey(83))},
      {"\x1b[5~", Key(ExtendedKey(73))},
      {"\x1b[6~", Key(ExtendedKey(81))},
      {"\x1bOP", Key(ExtendedKey(59))},
      {"\x1b[15~", Key(ExtendedKey(63))},
      {"\x1b[21~", Key(ExtendedKey(68))},
      {"\x1b[23~", Key(ExtendedKey(133))},
      {"\x1b[24~", Key(ExtendedKey(134))},
      {"\x1b[[A", Key(ExtendedKey(59))},
      {"\x1b[[E", Key(ExtendedKey(63))},
      {"\x1b[1;5D", Key(ExtendedKey(115))},
      {"\x1b[1;5C", Key(ExtendedKey(116))},
      {"\x1b[1;5F", Key(ExtendedKey(117))},
      {"\x1b[1;5H", Key(ExtendedKey(119))},
      {"\x1b[4;5~", Key(ExtendedKey(117))},
      {"\x1b[1;5~", Key(ExtendedKey(119))},
      {"\x1b[1;2A", Key(ExtendedKey(72))},
      {"\x1b[1;3D", Key(ExtendedKey(155))},
      {"\x1b[3;5~", Key(ExtendedKey(147))},
      {"\x1b[1;2P", Key(ExtendedKey(84))},
      {"\x1b[15;5~", Key(ExtendedKey(98))},
      {"\x1bO5D", Key(ExtendedKey(115))},
      {"\x1bOM", Key("\r")},
      {"\x1b[Z", Key(ExtendedKey(15))},
      {"\x1b[E", Key(ExtendedKey(76))},
      {"\x1b[200~", kIgnore},
      {"\x1b[?1;2c", kIgnore},
      {"\x1b[99~", kIgnore},
      {"\x1b[1;5u", kIgnore},
      {"\x1b[", kIgnore},
      {"x[A", kIgnore},
  };
  for (const Case& c : cases) {
    DecodedKey got = DecodeEscapeSequence(c.sequence);
    EXPECT_EQ(got, c.expected) << ByteNumbers(c.sequence) << "gave " << ByteNumbers(got.key);
  }
}

// Mouse reports go through the same decoder as key sequences; the "<" after the bracket sets them
// apart.
TEST(TerminalKeysTest, MouseReportsInTheSgrForm) {
  using Action = MouseReport::Action;
  using Button = MouseReport::Button;
  // The wheel count is left out, so presses, moves and releases are expected to carry the default
  // of MouseReport.
  auto mouse = [](Action action, Button button, int column, int row, bool shift = false) {
    return DecodedKey(MouseReport{action, button, column, row, shift});
  };
  // A notch is 1 for a turn up and -1 for a turn down, and no button goes with it.
  auto wheel = [](int notch, int column, int row, bool shift = false) {
    return DecodedKey(MouseReport{Action::kWheel, Button::kNone, column, row, shift, notch});
  };
  struct Case {
    const char* sequence;
    DecodedKey expected;
  };
  // The first number is a sum: the low two bits are the button (0 left, 1 middle, 2 right, 3
  // none), and 32 marks a move. So 39 is 32 + 4 + 3, a move with Shift and no button, and 89 is 64
  // + 16 + 8 + 1, a turn down with Ctrl and Alt, which are dropped. Button 3 is valid only in a
  // move, and 96, wheel and move together, is ignored. Columns and rows count from 1, so a zero is
  // refused, as is a number too large for an int.
  const Case cases[] = {
      {"\x1b[<0;10;5M", mouse(Action::kPress, Button::kLeft, 10, 5)},
      {"\x1b[<0;10;5m", mouse(Action::kRelease, Button::kLeft, 10, 5)},
      {"\x1b[<2;1;1M", mouse(Action::kPress, Button::kRight, 1, 1)},
      {"\x1b[<1;300;90M", mouse(Action::kPress, Button::kMiddle, 300, 90)},
      {"\x1b[<32;3;4M", mouse(Action::kMove, Button::kLeft, 3, 4)},
      {"\x1b[<34;3;4M", mouse(Action::kMove, Button::kRight, 3, 4)},
      {"\x1b[<35;3;4M", mouse(Action::kMove, Button::kNone, 3, 4)},
      // Shift (4) is kept on presses, moves and releases; Alt (8) and Ctrl (16) change nothing.
      {"\x1b[<4;2;2M", mouse(Action::kPress, Button::kLeft, 2, 2, true)},
      {"\x1b[<36;7;3M", mouse(Action::kMove, Button::kLeft, 7, 3, true)},
      {"\x1b[<6;7;3m", mouse(Action::kRelease, Button::kRight, 7, 3, true)},
      {"\x1b[<39;7;3M", mouse(Action::kMove, Button::kNone, 7, 3, true)},
      {"\x1b[<28;2;2M", mouse(Action::kPress, Button::kLeft, 2, 2, true)},
      {"\x1b[<26;2;2m", mouse(Action::kRelease, Button::kRight, 2, 2)},
      {"\x1b[<48;2;2M", mouse(Action::kMove, Button::kLeft, 2, 2)},
      // The wheel: 64 up, 65 down, with the modifiers; a turn is a press alone.
      {"\x1b[<64;9;4M", wheel(1, 9, 4)},
      {"\x1b[<65;1;1M", wheel(-1, 1, 1)},
      {"\x1b[<68;9;4M", wheel(1, 9, 4, true)},
      {"\x1b[<69;9;4M", wheel(-1, 9, 4, true)},
      {"\x1b[<80;9;4M", wheel(1, 9, 4)},
      {"\x1b[<89;300;90M", wheel(-1, 300, 90)},
      {"\x1b[<64;9;4m", kIgnore},
      {"\x1b[<96;9;4M", kIgnore},
      // Sideways turns, further buttons, no button pressed, and reports not well formed.
      {"\x1b[<66;2;2M", kIgnore},
      {"\x1b[<67;2;2M", kIgnore},
      {"\x1b[<128;2;2M", kIgnore},
      {"\x1b[<132;2;2M", kIgnore},
      {"\x1b[<3;2;2M", kIgnore},
      {"\x1b[<64;0;4M", kIgnore},
      {"\x1b[<-1;2;2M", kIgnore},
      {"\x1b[<0;0;5M", kIgnore},
      {"\x1b[<0;5;0M", kIgnore},
      {"\x1b[<0;5M", kIgnore},
      {"\x1b[<0;5;5;5M", kIgnore},
      {"\x1b[<0;5;5~", kIgnore},
      {"\x1b[<0;99999999999;5M", kIgnore},
      {"\x1b[<a;5;5M", kIgnore},
  };
  for (const Case& c : cases) {
    DecodedKey got = DecodeEscapeSequence(c.sequence);
    EXPECT_EQ(got, c.expected) << ByteNumbers(c.sequence);
  }
}

// A typed code point becomes its byte in code page 437, not the byte of the same number: U+0085
// rings the bell although byte 0x85 exists there.
TEST(TerminalKeysTest, TypedCharacters) {
  struct Case {
    char32_t typed;
    DecodedKey expected;
  };
  // Two values are easy to confuse: 3 is Ctrl+C, the single byte 3, while 0 gives the extended key
  // with code 3. Likewise 0x7F typed is a backspace, byte 8, and byte 0x7F comes only from the
  // house character. The smiling face is byte 1 in the PC's font, which would read as Ctrl+A, so
  // it has to be a bell.
  const Case cases[] = {
      {U'a', Key("a")},
      {U'Z', Key("Z")},
      {U'~', Key("~")},
      {U' ', Key(" ")},
      {13, Key("\r")},
      {27, Key("\x1b")},
      {9, Key("\t")},
      {8, Key("\x08")},
      {0x7F, Key("\x08")},  // ^H and ^?
      {3, Key("\x03")},
      {1, Key("\x01")},
      {26, Key("\x1a")},
      {28, Key("\x1c")},
      {29, Key("\x1d")},
      {10, Key("\n")},
      {0, Key(ExtendedKey(3))},  // Ctrl+@, as the PC
                                 // reports it
      {U'é', Key("\x82")},
      {U'Ç', Key("\x80")},
      {U'░', Key("\xb0")},
      {U'\u00A0', Key("\xff")},
      {U'⌂', Key("\x7f")},
      {U'€', kBell},
      {U'中', kBell},
      {U'\u0085', kBell},
      {U'♥', kBell},  // the picture of 3 must not act as Ctrl+C
      {U'☺', kBell},
  };
  for (const Case& c : cases) {
    DecodedKey got = DecodeTypedCharacter(c.typed);
    // The cast is needed to print a number, since C++20 deletes the stream operator for char32_t
    // on a char stream.
    EXPECT_EQ(got, c.expected) << "U+" << std::hex << static_cast<unsigned>(c.typed) << " gave "
                               << ByteNumbers(got.key);
  }
}

}  // namespace
}  // namespace tabrxed
