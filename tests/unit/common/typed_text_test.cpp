#include "common/typed_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/cp437.h"

namespace tabrxed {
namespace {

TEST(TypedTextTest, TextBecomesCodePageBytes) {
  struct Case {
    const char* utf8;
    std::vector<std::uint8_t> bytes;
    int refused;
  };
  const Case cases[] = {
      {"a", {'a'}, 0},
      {"7 ~", {'7', ' ', '~'}, 0},
      {"\xc3\xa9\xc2\xa3\xc3\x9f\xe2\x96\x88", {0x82, 0x9C, 0xE1, 0xDB}, 0},  // é £ ß █
      {"\xe2\x8c\x82", {0x7F}, 0},  // the house is the PC's character 127
      {"\x7f\x01\r", {}, 0},        // control characters came as key presses
      // The pictures of the control codes: as bytes they would be Ctrl+C, Backspace, Enter,
      // Ctrl+Z and Esc.
      {"\xe2\x99\xa5", {}, 1},      // ♥, byte 3
      {"\xe2\x97\x98", {}, 1},      // ◘, byte 8
      {"\xe2\x99\xaa", {}, 1},      // ♪, byte 13
      {"\xe2\x86\x92", {}, 1},      // →, byte 26
      {"\xe2\x86\x90", {}, 1},      // ←, byte 27
      {"\xe2\x98\xba", {}, 1},      // ☺, byte 1
      {"\xe2\x82\xac", {}, 1},      // the euro sign: not in the code page
      {"\xf0\x9f\x98\x80", {}, 1},  // an emoji
      {"\xff", {}, 1},              // not UTF-8
      {"\xc3", {}, 1},              // cut short
      {"\xc0\x83", {}, 2},          // an overlong form of byte 3: two stray bytes
      {"a\xe2\x99\xa5"
       "b\xe2\x82\xac",
       {'a', 'b'},
       2},
  };
  for (const Case& c : cases) {
    const TypedText typed = TypeText(c.utf8);
    EXPECT_EQ(typed.bytes, c.bytes) << c.utf8;
    EXPECT_EQ(typed.refused, c.refused) << c.utf8;
  }
}

// Whatever is typed, no byte below 32 comes out, and every byte that does is the one the
// character shows.
TEST(TypedTextTest, NoCharacterEntersAControlCode) {
  for (int b = 0; b < 256; ++b) {
    const char32_t shown = Cp437ToUnicode(static_cast<std::uint8_t>(b));
    const std::optional<std::uint8_t> typed = TypedByte(shown);
    if (b < 0x20) {
      EXPECT_FALSE(typed.has_value()) << "byte " << b;
    } else {
      EXPECT_EQ(typed, b) << "byte " << b;
    }
  }
  for (char32_t c = 0; c < 0x20; ++c) EXPECT_FALSE(TypedByte(c).has_value());
  EXPECT_FALSE(TypedByte(0x7F).has_value());
}

}  // namespace
}  // namespace tabrxed
