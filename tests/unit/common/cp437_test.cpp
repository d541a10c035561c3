/*
 * Checks the two-way mapping between code page 437 bytes and Unicode characters. One test takes
 * all 256 bytes through Cp437ToUnicode and back through UnicodeToCp437, and others pin down known
 * pairs. The last two cover the way back alone, where a character may have no byte or share one
 * with a lookalike.
 */
#include "common/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace tabrxed {
namespace {

TEST(Cp437Test, EveryByteHasItsOwnCharacterAndComesBack) {
  std::set<char32_t> seen;
  for (int b = 0; b < 256; ++b) {
    char32_t c = Cp437ToUnicode(static_cast<std::uint8_t>(b));
    EXPECT_TRUE(seen.insert(c).second)
        << "byte " << b << " shares U+" << std::hex << static_cast<std::uint32_t>(c);
    std::optional<std::uint8_t> back = UnicodeToCp437(c);
    // ASSERT ends the test here, since reading an empty optional below would be undefined.
    ASSERT_TRUE(back.has_value()) << "byte " << b;
    EXPECT_EQ(*back, b);
  }
}

// The range ends at 0x7E because byte 0x7F is the house character.
TEST(Cp437Test, AsciiIsItself) {
  for (int b = 0x20; b < 0x7F; ++b) EXPECT_EQ(Cp437ToUnicode(static_cast<std::uint8_t>(b)), b);
}

TEST(Cp437Test, KnownCharacters) {
  struct Case {
    std::uint8_t byte;
    char32_t unicode;
  };
  const Case cases[] = {
      {0x01, U'☺'},      {0x02, U'☻'},      {0x03, U'♥'},      {0x0D, U'♪'},      {0x14, U'¶'},
      {0x15, U'§'},      {0x1B, U'←'},      {0x1F, U'▼'},      {0x7F, U'⌂'},      {0x80, U'Ç'},
      {0x82, U'é'},      {0x9E, U'₧'},      {0x9F, U'ƒ'},      {0xA9, U'⌐'},      {0xB0, U'░'},
      {0xB3, U'│'},      {0xC4, U'─'},      {0xC9, U'╔'},      {0xCE, U'╬'},      {0xDB, U'█'},
      {0xDC, U'▄'},      {0xDF, U'▀'},      {0xE1, U'\u00DF'}, {0xE6, U'\u00B5'}, {0xEA, U'\u03A9'},
      {0xF9, U'\u2219'}, {0xFA, U'\u00B7'}, {0xFC, U'ⁿ'},      {0xFE, U'■'},      {0xFF, U'\u00A0'},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cp437ToUnicode(c.byte), c.unicode) << "byte " << int{c.byte};
    EXPECT_EQ(UnicodeToCp437(c.unicode), c.byte) << "byte " << int{c.byte};
  }
}

// U+0080 and U+009F would fit in a byte, but bytes 0x80 and 0x9F are Ç and ƒ, so a character's
// number must not pass through as its byte.
TEST(Cp437Test, CharactersOutsideTheCodePageHaveNoByte) {
  for (char32_t c : {U'€', U'\u0080', U'\u009F', U'ő', U'ł', U'中', U'\U0001F600', U'\uFFFD'}) {
    EXPECT_FALSE(UnicodeToCp437(c).has_value())
        << "U+" << std::hex << static_cast<std::uint32_t>(c);
  }
}

// These go one way only: 0xE1 decodes to U+00DF, so beta does not survive a round trip.
TEST(Cp437Test, KeyboardLookalikesReachTheGlyphsThatShowThem) {
  EXPECT_EQ(UnicodeToCp437(U'\u03B2'), 0xE1);  // the code page shows beta as the sharp s
  EXPECT_EQ(UnicodeToCp437(U'\u03BC'), 0xE6);  // Greek mu, the micro sign
  EXPECT_EQ(UnicodeToCp437(U'\u2126'), 0xEA);  // ohm sign, omega
}

}  // namespace
}  // namespace tabrxed
