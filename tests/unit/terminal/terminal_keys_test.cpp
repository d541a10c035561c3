#include "host/terminal/terminal_keys.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <string>

namespace tabrxed {
namespace {

std::string Ext(int scan_code) { return std::string{'\0', static_cast<char>(scan_code)}; }
DecodedKey Key(std::string key) { return {DecodedKey::Kind::kKey, std::move(key)}; }
const DecodedKey kBell{DecodedKey::Kind::kBell, {}};
const DecodedKey kIgnore{DecodedKey::Kind::kIgnore, {}};

std::string Show(const std::string& bytes) {
  std::string s;
  for (unsigned char c : bytes) s += std::to_string(c) + ' ';
  return s;
}

TEST(TerminalKeysTest, CursesKeypadCodes) {
  struct Case {
    int code;
    DecodedKey expected;
  };
  const Case cases[] = {
      {KEY_UP, Key(Ext(72))},       {KEY_LEFT, Key(Ext(75))},
      {KEY_RIGHT, Key(Ext(77))},    {KEY_DOWN, Key(Ext(80))},
      {KEY_HOME, Key(Ext(71))},     {KEY_END, Key(Ext(79))},
      {KEY_PPAGE, Key(Ext(73))},    {KEY_NPAGE, Key(Ext(81))},
      {KEY_IC, Key(Ext(82))},       {KEY_DC, Key(Ext(83))},
      {KEY_F(1), Key(Ext(59))},     {KEY_F(10), Key(Ext(68))},
      {KEY_F(11), Key(Ext(133))},   {KEY_F(12), Key(Ext(134))},
      {KEY_F(13), Key(Ext(84))},   // Shift+F1 in xterm's numbering
      {KEY_F(25), Key(Ext(94))},   // Ctrl+F1
      {KEY_F(49), Key(Ext(104))},  // Alt+F1
      {KEY_BACKSPACE, Key("\x08")}, {KEY_ENTER, Key("\r")},
      {KEY_BTAB, Key(Ext(15))},     {KEY_FIND, Key(Ext(71))},  // "Find" is Home
      {KEY_SELECT, Key(Ext(79))},                              // "Select" is End
      {KEY_A1, Key(Ext(71))},       {KEY_C3, Key(Ext(81))},    // keypad corners
      {KEY_SLEFT, Key(Ext(75))},    {KEY_SR, Key(Ext(72))},    // Shift gives the plain arrow
      {KEY_PRINT, kIgnore},         {KEY_MOUSE, kIgnore},
  };
  for (const Case& c : cases) {
    DecodedKey got = DecodeCursesKey(c.code);
    EXPECT_EQ(got, c.expected) << keyname(c.code) << " gave " << Show(got.key);
  }
}

TEST(TerminalKeysTest, ExtendedCapabilityNames) {
  struct Case {
    const char* name;
    DecodedKey expected;
  };
  const Case cases[] = {
      {"kLFT5", Key(Ext(115))}, {"kRIT5", Key(Ext(116))}, {"kEND5", Key(Ext(117))},
      {"kHOM5", Key(Ext(119))}, {"kUP5", Key(Ext(141))},  {"kDN5", Key(Ext(145))},
      {"kPRV5", Key(Ext(132))}, {"kNXT5", Key(Ext(118))}, {"kDC5", Key(Ext(147))},
      {"kLFT3", Key(Ext(155))}, {"kHOM3", Key(Ext(151))}, {"kUP", Key(Ext(72))},
      {"kDN", Key(Ext(80))},    {"kLFT6", Key(Ext(115))},  // Ctrl+Shift counts as Ctrl
      {"kLFT7", Key(Ext(155))},                            // Ctrl+Alt counts as Alt
      {"kUP9", kIgnore},        {"kfoo", kIgnore},        {"kLFT", kIgnore},
  };
  for (const Case& c : cases) {
    DecodedKey got = DecodeKeyCapability(c.name);
    EXPECT_EQ(got, c.expected) << c.name << " gave " << Show(got.key);
  }
  // Every name that the host asks the terminal description for decodes to a key.
  for (const std::string& name : KeyCapabilityNames()) {
    EXPECT_EQ(DecodeKeyCapability(name).kind, DecodedKey::Kind::kKey) << name;
  }
}

TEST(TerminalKeysTest, EscapeSequencesThatATerminalDescriptionMayLack) {
  struct Case {
    const char* sequence;
    DecodedKey expected;
  };
  const Case cases[] = {
      {"\x1b[A", Key(Ext(72))},     {"\x1b[D", Key(Ext(75))},     {"\x1bOC", Key(Ext(77))},
      {"\x1bOB", Key(Ext(80))},     {"\x1b[1~", Key(Ext(71))},    {"\x1b[4~", Key(Ext(79))},
      {"\x1b[7~", Key(Ext(71))},    {"\x1b[8~", Key(Ext(79))},    {"\x1b[H", Key(Ext(71))},
      {"\x1bOF", Key(Ext(79))},     {"\x1b[2~", Key(Ext(82))},    {"\x1b[3~", Key(Ext(83))},
      {"\x1b[5~", Key(Ext(73))},    {"\x1b[6~", Key(Ext(81))},    {"\x1bOP", Key(Ext(59))},
      {"\x1b[15~", Key(Ext(63))},   {"\x1b[21~", Key(Ext(68))},   {"\x1b[23~", Key(Ext(133))},
      {"\x1b[24~", Key(Ext(134))},  {"\x1b[[A", Key(Ext(59))},    {"\x1b[[E", Key(Ext(63))},
      {"\x1b[1;5D", Key(Ext(115))}, {"\x1b[1;5C", Key(Ext(116))}, {"\x1b[1;5F", Key(Ext(117))},
      {"\x1b[1;5H", Key(Ext(119))}, {"\x1b[4;5~", Key(Ext(117))}, {"\x1b[1;5~", Key(Ext(119))},
      {"\x1b[1;2A", Key(Ext(72))},  {"\x1b[1;3D", Key(Ext(155))}, {"\x1b[3;5~", Key(Ext(147))},
      {"\x1b[1;2P", Key(Ext(84))},  {"\x1b[15;5~", Key(Ext(98))}, {"\x1bO5D", Key(Ext(115))},
      {"\x1bOM", Key("\r")},        {"\x1b[Z", Key(Ext(15))},     {"\x1b[E", Key(Ext(76))},
      {"\x1b[200~", kIgnore},       {"\x1b[?1;2c", kIgnore},      {"\x1b[99~", kIgnore},
      {"\x1b[1;5u", kIgnore},       {"\x1b[", kIgnore},           {"x[A", kIgnore},
  };
  for (const Case& c : cases) {
    DecodedKey got = DecodeEscapeSequence(c.sequence);
    EXPECT_EQ(got, c.expected) << Show(c.sequence) << "gave " << Show(got.key);
  }
}

TEST(TerminalKeysTest, TypedCharacters) {
  struct Case {
    char32_t typed;
    DecodedKey expected;
  };
  const Case cases[] = {
      {U'a', Key("a")},    {U'Z', Key("Z")},    {U'~', Key("~")},    {U' ', Key(" ")},
      {13, Key("\r")},     {27, Key("\x1b")},   {9, Key("\t")},      {8, Key("\x08")},
      {0x7F, Key("\x08")},  // ^H and ^?
      {3, Key("\x03")},    {1, Key("\x01")},    {26, Key("\x1a")},   {28, Key("\x1c")},
      {29, Key("\x1d")},   {10, Key("\n")},     {0, Key(Ext(3))},  // Ctrl+@, as the PC reports it
      {U'é', Key("\x82")}, {U'Ç', Key("\x80")}, {U'░', Key("\xb0")}, {U'\u00A0', Key("\xff")},
      {U'⌂', Key("\x7f")}, {U'€', kBell},       {U'中', kBell},      {U'\u0085', kBell},
      {U'♥', kBell},  // the picture of 3 must not act as Ctrl+C
      {U'☺', kBell},
  };
  for (const Case& c : cases) {
    DecodedKey got = DecodeTypedCharacter(c.typed);
    EXPECT_EQ(got, c.expected) << "U+" << std::hex << static_cast<unsigned>(c.typed) << " gave "
                               << Show(got.key);
  }
}

TEST(TerminalKeysTest, ModifiedKeysFollowThePcPrecedence) {
  EXPECT_EQ(PcKeyString(NamedKey::kLeft, 0), Ext(75));
  EXPECT_EQ(PcKeyString(NamedKey::kLeft, kShift), Ext(75));
  EXPECT_EQ(PcKeyString(NamedKey::kLeft, kControl | kShift), Ext(115));
  EXPECT_EQ(PcKeyString(NamedKey::kLeft, kAlt | kControl), Ext(155));
  EXPECT_EQ(PcKeyString(NamedKey::kF12, kAlt), Ext(140));
  EXPECT_EQ(PcKeyString(NamedKey::kCentre, kAlt), std::nullopt);
}

}  // namespace
}  // namespace tabrxed
