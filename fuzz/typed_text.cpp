// Typed UTF-8 text turned into code page 437 bytes: no control code ever comes out, and what
// does come out is what the screen shows for it, typed again.
#include "common/typed_text.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "common/cp437.h"
#include "common/utf8.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tabrxed;
  using tabrxed::fuzzing::Require;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const TypedText typed = TypeText(text);
  Require(
      typed.refused >= 0 && typed.bytes.size() + static_cast<std::size_t>(typed.refused) <= size,
      "no more bytes and refusals than the text has bytes");

  std::string shown;
  for (std::uint8_t byte : typed.bytes) {
    Require(byte >= 0x20, "no typed character enters a control code");
    AppendUtf8(shown, Cp437ToUnicode(byte));
  }
  // The characters shown for the bytes, typed again, enter the same bytes.
  const TypedText again = TypeText(shown);
  Require(again.bytes == typed.bytes && again.refused == 0,
          "what the screen shows types the same bytes");
  return 0;
}
