// File names and device names with their settings, parsed only: nothing is looked up or opened.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "files/channel_devices.h"
#include "files/file_names.h"
#include "files/name_lookup.h"
#include "fuzz_support.h"

namespace tabrxed::fuzzing {
namespace {

constexpr std::string_view kForbidden = "\"+,:;<=>[]|*?";

// A refusal ends the check early, as the name in the ruling is only examined when the error is
// kNone. An accepted name is checked part by part and then, if it is absolute, by completing its
// complete form a second time.
void CheckFileName(std::string_view typed) {
  const FileNameRuling ruling = CompleteFileName(typed);
  if (ruling.error != ErrorNumber::kNone) {
    Require(ruling.error == ErrorNumber::kBadFileName ||
                ruling.error == ErrorNumber::kDeviceUnavailable,
            "a name is refused as a bad file name or another drive");
    return;
  }
  const FileName& name = ruling.name;
  const std::string& complete = name.complete;
  Require(complete.size() <= 128, "a complete name is at most 128 bytes");
  Require(complete.starts_with("C:\\"), "a complete name starts at the root of drive C:");
  Require(!name.parts.empty(), "a name has a file part");
  for (const NamePart& part : name.parts) {
    if (part.typed == "." || part.typed == "..") continue;
    // With no point in the part, find gives npos and the minimum turns that into the part's
    // length. "LEVELS.DAT" gives 6, "README" gives 6 as well.
    const std::size_t point = std::min(part.typed.find('.'), part.typed.size());
    Require(point >= 1 && point <= 8, "a part's name has 1 to 8 bytes");
    // The 4 counts the point too: "LEVELS.DAT" leaves 10 - 6 = 4, and a part without a point
    // leaves 0.
    Require(part.typed.size() - point <= 4, "a part's extension has at most 3 bytes");
    // The lengths are compared before the loop, which uses one index for both strings.
    Require(part.upper.size() == part.typed.size(), "a part's capitals are as long as it");
    for (std::size_t i = 0; i < part.typed.size(); ++i) {
      Require(part.upper[i] == UpperCaseByte(part.typed[i]), "a part's capitals match it");
      // Where char is signed, bytes from 128 up would be negative and fail the test against 32
      // without this cast.
      const auto byte = static_cast<unsigned char>(part.typed[i]);
      Require(byte >= 32 && kForbidden.find(part.typed[i]) == std::string_view::npos,
              "a part holds no forbidden byte");
    }
    (void)HostBytes(part.typed);
  }
  // The complete form of a file (not a folder: "." or "..") is a name of its own, and it names
  // the same file. A relative name's complete form holds the host's current folders, which need
  // not keep the 8 + 3 rules.
  const std::string& last = name.parts.back().typed;
  if (!name.absolute || last == "." || last == "..") return;
  const FileNameRuling again = CompleteFileName(complete);
  Require(again.error == ErrorNumber::kNone && again.name.complete == complete,
          "a complete name completes to itself");
}

void CheckDevice(std::string_view typed) {
  const std::optional<DeviceName> device = RecognizeDevice(typed);
  if (!device) return;
  // The 5 is a four-character device name and its colon: "COM1:9600" has 9 bytes, which leaves 4
  // of settings.
  Require(device->settings.size() + 5 == typed.size(), "the settings follow the colon");
  if (device->kind != DeviceKind::kSerial) return;
  Require(device->unit == 1 || device->unit == 2, "a serial port is COM1: or COM2:");
  SerialSettings settings;
  const ErrorNumber error = ParseSerialSettings(device->settings, &settings);
  Require(error == ErrorNumber::kNone || error == ErrorNumber::kBadFileName ||
              error == ErrorNumber::kDeviceIoError,
          "serial settings are taken, badly formed or refused by the port");
  // The fields are held to their ranges only after a successful parse; a refused setting is a
  // valid outcome.
  if (error != ErrorNumber::kNone) return;
  Require(settings.data_bits >= 5 && settings.data_bits <= 8, "5 to 8 data bits");
  Require(settings.stop_bits == 1 || settings.stop_bits == 2, "1 or 2 stop bits");
  Require(std::string_view("NEOMS").find(settings.parity) != std::string_view::npos,
          "a parity the port knows");
}

}  // namespace
}  // namespace tabrxed::fuzzing

// The bytes go on with their length, so zero bytes inside the input are kept. Both checks get the
// same input, whatever the first one makes of it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view typed(reinterpret_cast<const char*>(data), size);
  tabrxed::fuzzing::CheckFileName(typed);
  tabrxed::fuzzing::CheckDevice(typed);
  return 0;
}
