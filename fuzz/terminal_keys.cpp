// The terminal's key decoding: the bytes a terminal sends cut into keys (sequences, Alt with a
// character, UTF-8 characters, answers to queries), escape sequences that the terminal
// description did not name, and typed characters. A key is a PC key string: one byte, or NUL
// and a scan code.
#include "host/tty/terminal_keys.h"

#include <cstdint>
#include <string_view>

#include "fuzz_support.h"
#include "host/tty/terminal_bytes.h"

namespace tabrxed::fuzzing {
namespace {

void CheckKey(const DecodedKey& key) {
  if (key.kind == DecodedKey::Kind::kMouse) {
    Require(key.key.empty() && key.mouse.column >= 1 && key.mouse.row >= 1,
            "a mouse report names a terminal cell and carries no key");
    const bool wheel = key.mouse.action == MouseReport::Action::kWheel;
    Require(wheel ? (key.mouse.wheel == 1 || key.mouse.wheel == -1) &&
                        key.mouse.button == MouseReport::Button::kNone
                  : key.mouse.wheel == 0,
            "a wheel report turns one notch, with no button; no other report turns it");
    return;
  }
  if (key.kind != DecodedKey::Kind::kKey) {
    Require(key.key.empty(), "a bell or nothing carries no key");
    return;
  }
  Require(key.key.size() == 1 || (key.key.size() == 2 && key.key[0] == '\0'),
          "a key is one byte, or NUL and a scan code");
}

// Cuts the bytes into keys as the terminal host does once they have settled. A key taken
// before they settle is the same key, of the same length.
void CheckSplitting(std::string_view bytes) {
  while (!bytes.empty()) {
    const SplitKey settled = SplitTerminalKey(bytes, true);
    Require(settled.length >= 1 && settled.length <= bytes.size(),
            "settled bytes give a key of at least one of them");
    CheckKey(settled.key);
    const SplitKey early = SplitTerminalKey(bytes, false);
    Require(early.length == 0 || (early.length == settled.length && early.key == settled.key),
            "a key taken early is the one taken when the bytes settle");
    bytes.remove_prefix(settled.length);
  }
}

}  // namespace
}  // namespace tabrxed::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tabrxed;
  using namespace tabrxed::fuzzing;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckSplitting(bytes);
  CheckKey(DecodeEscapeSequence(bytes));
  if (size >= 4) {
    char32_t c = 0;
    for (int i = 0; i < 4; ++i) c = c << 8 | data[i];
    const DecodedKey typed = DecodeTypedCharacter(c);
    CheckKey(typed);
    // A character beyond ASCII enters a byte of 32 or more, never a control key.
    if (c >= 0x80 && typed.kind == DecodedKey::Kind::kKey)
      Require(static_cast<unsigned char>(typed.key[0]) >= 0x20, "no character is a control key");
    CheckKey(DecodeAltCharacter(c));
  }
  return 0;
}
