#include "host/tty/terminal_bytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/byte_numbers.h"

namespace tabrxed {

void PrintTo(const DecodedKey& key, std::ostream* out) {
  static const char* const kKinds[] = {"key", "bell", "ignore", "mouse"};
  *out << kKinds[static_cast<int>(key.kind)];
  for (unsigned char c : key.key) *out << ' ' << static_cast<int>(c);
  if (key.kind == DecodedKey::Kind::kMouse) {
    *out << " action " << static_cast<int>(key.mouse.action) << " button "
         << static_cast<int>(key.mouse.button) << " at " << key.mouse.column << "," << key.mouse.row
         << (key.mouse.shift ? " shift" : "") << " wheel " << key.mouse.wheel;
  }
}

namespace {

std::string Ext(int scan_code) { return std::string{'\0', static_cast<char>(scan_code)}; }
DecodedKey Key(std::string key) { return {DecodedKey::Kind::kKey, std::move(key)}; }
const DecodedKey kBell{DecodedKey::Kind::kBell, {}};
const DecodedKey kIgnore{DecodedKey::Kind::kIgnore, {}};

std::string Esc(const char* rest) { return std::string("\x1b") + rest; }

using testing::ByteNumbers;

TEST(TerminalBytesTest, TheKeyAtTheStartOfTheBytes) {
  struct Case {
    std::string bytes;
    bool settled;
    std::size_t length;  // 0: wait for more
    DecodedKey key;
  };
  const Case cases[] = {
      {"a", false, 1, Key("a")},
      {"ab", false, 1, Key("a")},
      {"\r", false, 1, Key("\r")},
      {"\x03", false, 1, Key("\x03")},  // Ctrl+C, a break at a prompt
      {"\x7f", false, 1, Key("\x08")},
      {"\xc3\xa9", false, 2, Key("\x82")},  // é
      {"\xe2\x82\xac", false, 3, kBell},    // €, which code page 437 lacks
      {"\xc3", false, 0, {}},               // the rest of é may still come
      {"\xc3", true, 1, kBell},
      {"\xe9x", false, 1, kBell},  // Latin-1, not UTF-8
      // Esc alone waits for what may follow, and is the Esc key once nothing has.
      {"\x1b", false, 0, {}},
      {"\x1b", true, 1, Key("\x1b")},
      // Esc followed at once by a character: Alt with it. Alt with a letter is NUL and the
      // letter's scan code, whatever its case; the PC has no other Alt character.
      {Esc("a"), false, 2, Key(Ext(30))},
      {Esc("A"), false, 2, Key(Ext(30))},
      {Esc("xc"), false, 2, Key(Ext(45))},
      {Esc("1"), false, 2, kIgnore},
      {Esc("\xc3\xa9"), false, 3, kIgnore},
      {Esc("\xc3"), false, 0, {}},
      // Esc and a control key are two keys: Esc first, the other read anew.
      {"\x1b\x1b", false, 1, Key("\x1b")},
      {"\x1b\x1b[A", false, 1, Key("\x1b")},
      {"\x1b\r", false, 1, Key("\x1b")},
      {"\x1b\x7f", false, 1, Key("\x1b")},  // Alt+Backspace, as ncurses gives it too
      // Sequences, also with the bytes that follow them.
      {"\x1b[C", false, 3, Key(Ext(77))},
      {"\x1b[Cx", false, 3, Key(Ext(77))},
      {"\x1bOA", false, 3, Key(Ext(72))},
      {"\x1b[2~", false, 4, Key(Ext(82))},
      {"\x1b[1;5D", false, 6, Key(Ext(115))},
      {"\x1b[[A", false, 4, Key(Ext(59))},  // the Linux console's F1
      {"\x1b[15~", false, 5, Key(Ext(63))},
      {"\x1b[1;5", false, 0, {}},
      {"\x1b[1;5", true, 5, kIgnore},  // cut off for good: nothing anyone typed
      {"\x1b[", false, 0, {}},
      {"\x1b[", true, 2, kIgnore},        // Alt+[
      {"\x1bO", true, 2, Key(Ext(24))},   // Alt+Shift+O
      {"\x1b[\r", false, 2, kIgnore},     // Alt+[, then Enter
      {"\x1b[1\r", false, 3, kIgnore},    // a broken sequence, then Enter
      {"\x1b[?1;2c", false, 7, kIgnore},  // the terminal's attributes
      {std::string("\x1b[") + std::string(40, '1'), false, 32, kIgnore},
      // A status string is an answer of the terminal; alone, ESC P is Alt+P.
      {"\x1bP1$r2 q\x1b\\a", false, 10, kIgnore},
      {"\x1bP1$r2 q", false, 0, {}},
      {"\x1bP1$r2 q", true, 8, kIgnore},
      {"\x1bP", true, 2, Key(Ext(25))},
  };
  for (const Case& c : cases) {
    SplitKey split = SplitTerminalKey(c.bytes, c.settled);
    EXPECT_EQ(split.length, c.length) << ByteNumbers(c.bytes) << (c.settled ? "settled" : "");
    if (c.length != 0) {
      EXPECT_EQ(split.key, c.key) << ByteNumbers(c.bytes) << "gave " << ByteNumbers(split.key.key);
    }
  }
}

// What a reader gets from the bytes when they arrive in the given pieces: each piece soon after
// the one before (within the escape delay), or with pauses longer than the delay between them.
// Nothing comes after the last piece.
std::vector<DecodedKey> Keys(const std::vector<std::string>& pieces, bool pauses = false) {
  std::vector<DecodedKey> keys;
  std::string pending;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    pending += pieces[i];
    bool settled = pauses || i + 1 == pieces.size();
    while (!pending.empty()) {
      SplitKey split = SplitTerminalKey(pending, settled);
      if (split.length == 0) break;
      EXPECT_LE(split.length, pending.size());
      pending.erase(0, split.length);
      keys.push_back(split.key);
    }
  }
  EXPECT_EQ(pending, "");
  return keys;
}

TEST(TerminalBytesTest, TheKeysDoNotDependOnHowTheBytesAreCut) {
  const std::string bytes =
      "a\x1b[C\xc3\xa9\x1b"
      "b\x1b[1;5D\x1bP1$r2 q\x1b\\\x1b\x1b[A\x1bOP\xe2\x94\x80z\x1b[<0;123;45M\x1b[<2;7;8m";
  const DecodedKey press(
      MouseReport{MouseReport::Action::kPress, MouseReport::Button::kLeft, 123, 45});
  const DecodedKey release(
      MouseReport{MouseReport::Action::kRelease, MouseReport::Button::kRight, 7, 8});
  const std::vector<DecodedKey> expected{
      Key("a"),     Key(Ext(77)), Key("\x82"), Key(Ext(48)), Key(Ext(115)), kIgnore, Key("\x1b"),
      Key(Ext(72)), Key(Ext(59)), Key("\xc4"), Key("z"),     press,         release};
  ASSERT_EQ(Keys({bytes}), expected);
  for (std::size_t cut = 1; cut < bytes.size(); ++cut) {
    for (std::size_t second = cut + 1; second <= bytes.size(); ++second) {
      std::vector<std::string> pieces{bytes.substr(0, cut), bytes.substr(cut, second - cut)};
      if (second < bytes.size()) pieces.push_back(bytes.substr(second));
      EXPECT_EQ(Keys(pieces), expected) << "cut after " << cut << " and " << second;
    }
  }
}

TEST(TerminalBytesTest, AnEscThatStandsAloneIsTheEscKey) {
  // Esc, a pause longer than the escape delay, then a: the Esc key and a; without the pause,
  // Alt+A. The same for the start of a sequence.
  EXPECT_EQ(Keys({"\x1b", "a"}, true), (std::vector<DecodedKey>{Key("\x1b"), Key("a")}));
  EXPECT_EQ(Keys({"\x1b", "a"}), std::vector<DecodedKey>{Key(Ext(30))});
  EXPECT_EQ(Keys({"\x1b", "[C"}, true), (std::vector<DecodedKey>{Key("\x1b"), Key("["), Key("C")}));
  EXPECT_EQ(Keys({"\x1b", "[C"}), std::vector<DecodedKey>{Key(Ext(77))});
}

}  // namespace
}  // namespace tabrxed
