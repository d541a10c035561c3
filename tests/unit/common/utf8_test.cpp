/*
 * Checks that DecodeUtf8 reads one character from the front of a byte string and reports its
 * length, and that it reads back what AppendUtf8 writes.
 */
#include "common/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace tabrxed {
namespace {

TEST(Utf8Test, DecodesTheCharacterAtTheStart) {
  struct Case {
    const char* label;
    std::string bytes;
    char32_t character;
    int length;  // 0: the bytes end inside it, -1: no character
  };
  // An overlong form uses more bytes than needed: C1 81 carries 1 << 6 | 1 = 0x41, an A. F4 90 80
  // 80 would be 0x110000, one past the last code point.
  const Case cases[] = {
      {"ASCII", "A!", U'A', 1},
      {"two bytes", "\xC3\xA9x", U'\u00E9', 2},
      {"three bytes", "\xE2\x99\xA5", U'\u2665', 3},
      {"four bytes", "\xF0\x9F\x98\x80", U'\U0001F600', 4},
      {"a stray continuation byte",
       "\x80"
       "A",
       0, -1},
      {"a sequence cut off by the end", "\xE2\x99", 0, 0},
      {"a sequence cut off by ASCII",
       "\xC3"
       "A",
       0, -1},
      {"an overlong A", "\xC1\x81", 0, -1},
      {"an overlong NUL", "\xE0\x80\x80", 0, -1},
      {"a lead byte no sequence has", "\xF8\x88\x80\x80\x80", 0, -1},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", 0, -1},
  };
  for (const Case& c : cases) {
    const Utf8Character decoded = DecodeUtf8(c.bytes);
    EXPECT_EQ(decoded.length, c.length) << c.label;
    // Without a decoded character the table's 0 is only a filler, so it is not compared.
    if (c.length > 0) {
      EXPECT_EQ(decoded.c, c.character) << c.label;
    }
  }
}

TEST(Utf8Test, EncodingAndDecodingAgree) {
  // The values sit at the changes in encoded length, such as U+07FF with two bytes and U+0800 with
  // three.
  for (char32_t c :
       {U'\0', U'\x7F', U'\x80', U'\u07FF', U'\u0800', U'\uFFFD', U'\U00010000', U'\U0010FFFF'}) {
    std::string bytes;
    AppendUtf8(bytes, c);
    const Utf8Character decoded = DecodeUtf8(bytes);
    EXPECT_EQ(decoded.c, c) << static_cast<unsigned>(c);
    EXPECT_EQ(decoded.length, static_cast<int>(bytes.size())) << static_cast<unsigned>(c);
  }
}

}  // namespace
}  // namespace tabrxed
