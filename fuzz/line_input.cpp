// Typed lines read as whole numbers and text items: keys through the line editor at a prompt,
// and the reading rules on the raw bytes. First byte: which input, and the host's flags.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/error_stop.h"
#include "common/number_reading.h"
#include "fuzz_support.h"
#include "program/session.h"
#include "screen/console.h"
#include "screen/screen_state.h"

namespace tabrxed::fuzzing {
namespace {

// Reads both kinds of item from up to eight offsets, so that one input also tests readings that
// begin mid-text. An offset equal to the size is included: "12" is read from 0, 1 and 2, the last
// an empty rest.
void CheckReadings(std::string_view text) {
  for (std::size_t start = 0; start <= text.size() && start < 8; ++start) {
    const NumberReading number = ReadNumber(text, start);
    Require(number.end >= start && number.end <= text.size(), "a number ends inside the text");
    // Only a number that takes the rest of the text goes through the round trip; one that stops
    // earlier without an error falls to the else branch, which is why that branch accepts kNone
    // too.
    if (number.error == ErrorNumber::kNone && number.end == text.size()) {
      // A number read whole reads the same from its plain decimal form.
      const std::string decimal = std::to_string(number.value);
      const NumberReading again = ReadNumber(decimal, 0);
      Require(again.error == ErrorNumber::kNone && again.value == number.value &&
                  again.end == decimal.size(),
              "a number reads back from its decimal form");
    } else {
      Require(number.error == ErrorNumber::kNone || number.error == ErrorNumber::kOverflow ||
                  number.error == ErrorNumber::kTypeMismatch,
              "a number is read, too large, or of the wrong type");
    }
    const TextItemReading item = ReadTextItem(text, start);
    Require(item.end >= start && item.end <= text.size(), "a text item ends inside the text");
    // The subtraction is unsigned and cannot wrap, because the check before it has already stopped
    // the run if the end lay before the start.
    Require(item.value.size() <= item.end - start, "a text item holds no more than it read");
  }
}

void CheckCursor() {
  const TextScreen& text = Screens().text;
  Require(text.row() >= 1 && text.row() <= 25, "the cursor row is on the screen");
  // At width 40 the column may be 1 to 41.
  Require(text.column() >= 1 && text.column() <= text.width() + 1,
          "the cursor column is on the screen or waits for the wrap");
}

}  // namespace
}  // namespace tabrxed::fuzzing

// In the first byte, bit 0 shows the screen, bits 1 and 2 set the redirection, bit 3 picks 40
// columns and bits 4 and 5 the input. So 0x19 gives a shown screen, 40 columns and case 1.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tabrxed;
  using namespace tabrxed::fuzzing;
  if (size == 0) return 0;
  const std::string_view keys(reinterpret_cast<const char*>(data) + 1, size - 1);
  CheckReadings(keys);

  FuzzHost host(keys);
  host.shows_screen = (data[0] & 1) != 0;
  std::optional<Session> session;
  session.emplace(&host, Redirection{(data[0] & 2) != 0, (data[0] & 4) != 0});
  SetTextWidth((data[0] & 8) != 0 ? 40 : 80);
  try {
    // Each break leaves the switch only; the loop ends by an exception, once the keys run out or a
    // break arrives.
    for (;;) {
      switch (data[0] >> 4 & 3) {
        case 0:
          InputInteger("Level", true);
          break;
        case 1:
          (void)InputIntegerOrBlank("", true);
          break;
        case 2:
          (void)InputText("File name : ", false);
          break;
        default:
          (void)InputText(std::string(70, 'p'), true);  // a prompt that leaves little room
          break;
      }
      CheckCursor();
    }
  } catch (const RunTimeError& error) {
    // Overflow and type mismatch, which ReadNumber may report above, must not escape from a
    // prompt.
    Require(error.number == ErrorNumber::kInputPastEnd, "only the end of the keys stops input");
  } catch (const ProgramEnd& end) {
    Require(end.reason == ProgramEnd::Reason::kBreak, "only a break ends the program here");
  }
  // An exception skips the check inside the loop, so the cursor that the interrupted input left is
  // checked here, before the session ends.
  CheckCursor();
  session.reset();
  return 0;
}
