// Whole numbers read from a file's bytes, one item after another, until the file ends or an
// item is refused.
#include <cstdint>
#include <optional>
#include <string_view>

#include "common/error_stop.h"
#include "files/text_channel.h"
#include "fuzz_support.h"
#include "program/session.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tabrxed;
  using namespace tabrxed::fuzzing;
  EnterFuzzFolder();
  WriteFuzzFile("NUMBERS.DAT", std::string_view(reinterpret_cast<const char*>(data), size));
  FuzzHost host({});
  std::optional<Session> session;
  session.emplace(&host, Redirection{true, true});
  OpenChannel("numbers.dat", 1, kChannelInput);
  std::size_t count = 0;
  try {
    for (;; ++count) {
      (void)ReadInteger(1);
      // Every number takes at least one byte of the file.
      Require(count < size, "no more numbers than bytes");
    }
  } catch (const RunTimeError& error) {
    Require(error.number == ErrorNumber::kInputPastEnd || error.number == ErrorNumber::kOverflow ||
                error.number == ErrorNumber::kTypeMismatch,
            "a file's numbers end, or one is too large or no number");
  }
  CloseChannel(1);
  session.reset();
  return 0;
}
