#include "host/tty/terminal_bytes.h"

#include "common/utf8.h"

namespace tabrxed {
namespace {

constexpr char kEsc = '\x1b';
constexpr std::size_t kMaxSequence = 32;
constexpr std::size_t kMaxControlString = 256;

const DecodedKey kIgnore{DecodedKey::Kind::kIgnore, {}};
const DecodedKey kBell{DecodedKey::Kind::kBell, {}};

bool InSequence(unsigned char byte) { return byte >= 0x20 && byte <= 0x7E; }
bool IsFinal(unsigned char byte) { return byte >= 0x40 && byte <= 0x7E; }

// "ESC [" or "ESC O" and what follows: parameters up to a final byte. Cut short, the two bytes
// alone were Alt with [ or O.
SplitKey SplitSequence(std::string_view bytes, bool settled) {
  std::size_t i = 2;
  for (; i < bytes.size() && i < kMaxSequence; ++i) {
    auto byte = static_cast<unsigned char>(bytes[i]);
    if (!InSequence(byte)) {
      // Not part of a sequence: it is a key of its own, after what came before it.
      if (i == 2) return {2, DecodeAltCharacter(static_cast<unsigned char>(bytes[1]))};
      return {i, kIgnore};
    }
    bool linux_function_key = i == 2 && bytes[1] == '[' && byte == '[';  // ESC [ [ A is F1
    if (!linux_function_key && IsFinal(byte)) {
      return {i + 1, DecodeEscapeSequence(bytes.substr(0, i + 1))};
    }
  }
  if (i >= kMaxSequence) return {i, kIgnore};
  if (!settled) return {};
  if (bytes.size() == 2) return {2, DecodeAltCharacter(static_cast<unsigned char>(bytes[1]))};
  return {bytes.size(), kIgnore};  // a broken sequence: nothing anyone typed
}

// "ESC P" and a control string up to ESC \ or BEL: a terminal's answer to a query. Alone, the
// two bytes were Alt with P.
SplitKey SplitControlString(std::string_view bytes, bool settled) {
  for (std::size_t i = 2; i < bytes.size() && i < kMaxControlString; ++i) {
    if (bytes[i] == '\a') return {i + 1, kIgnore};
    if (bytes[i] == kEsc && i + 1 < bytes.size() && bytes[i + 1] == '\\') return {i + 2, kIgnore};
  }
  if (bytes.size() >= kMaxControlString) return {bytes.size(), kIgnore};
  if (!settled) return {};
  if (bytes.size() == 2) return {2, DecodeAltCharacter(U'P')};
  return {bytes.size(), kIgnore};
}

}  // namespace

SplitKey SplitTerminalKey(std::string_view bytes, bool settled) {
  if (bytes.empty()) return {};
  if (bytes[0] != kEsc) {
    Utf8Character character = DecodeUtf8(bytes);
    if (character.length > 0) {
      return {static_cast<std::size_t>(character.length), DecodeTypedCharacter(character.c)};
    }
    if (character.length == 0 && !settled) return {};
    // Not UTF-8 (a terminal set to another character set): nothing the PC keyboard can type.
    return {character.length == 0 ? bytes.size() : 1, kBell};
  }
  if (bytes.size() == 1) {
    if (!settled) return {};
    return {1, DecodeTypedCharacter(U'\x1b')};
  }
  auto next = static_cast<unsigned char>(bytes[1]);
  if (next == '[' || next == 'O') return SplitSequence(bytes, settled);
  if (next == 'P') return SplitControlString(bytes, settled);
  // Esc and then a control key (a second Esc, Enter, Backspace): two keys.
  if (next < 0x20 || next == 0x7F) return {1, DecodeTypedCharacter(U'\x1b')};
  Utf8Character character = DecodeUtf8(bytes.substr(1));
  if (character.length == 0 && !settled) return {};
  if (character.length <= 0) return {1, DecodeTypedCharacter(U'\x1b')};
  return {1 + static_cast<std::size_t>(character.length), DecodeAltCharacter(character.c)};
}

}  // namespace tabrxed
