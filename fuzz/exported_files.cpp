// Exported files read back from arbitrary bytes: as a source of each form, as a TI-86 program's
// code and as a program variable's data. Each either gives levels of codes 0 to 3 (and a title
// and message) or raises 62 "Input past end of file" or 6 "Overflow", never anything else; a
// program that reads is the very program that its levels, title and message give.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/error_stop.h"
#include "editor/source_reading.h"
#include "editor/ti86_program.h"
#include "fuzz_support.h"

namespace tabrxed::fuzzing {
namespace {

bool OnlyBrickCodes(const LevelSet& levels) {
  bool only = true;
  ForEachCellInFileOrder([&](int level, int column, int row) {
    const BrickCode code = levels.GetCell(level, column, row);
    only = only && code >= kEmpty && code <= kSolid;
  });
  return only;
}

// Runs a reading; a refusal must be one of the two errors of a file of another kind.
template <typename Reading>
void Refusable(Reading reading) {
  try {
    reading();
  } catch (const RunTimeError& error) {
    Require(error.number == ErrorNumber::kInputPastEnd || error.number == ErrorNumber::kOverflow,
            "an exported file is refused with 62 or 6 only");
    Require(!error.detail.empty(), "a refusal says what was expected");
  }
}

}  // namespace
}  // namespace tabrxed::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tabrxed;
  using namespace tabrxed::fuzzing;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  (void)SourceTarget(bytes);
  for (ShellTarget target : {ShellTarget::kUsgard, ShellTarget::kRigel, ShellTarget::kTi86}) {
    Refusable([&] {
      const ExportedLevels read = ReadSource(bytes, target);
      Require(OnlyBrickCodes(read.levels), "a source gives codes 0 to 3 only");
    });
  }
  Refusable([&] {
    const ExportedLevels read = ReadTi86ProgramCode(bytes);
    Require(OnlyBrickCodes(read.levels), "a program gives codes 0 to 3 only");
    Require(Ti86ProgramCode(read.levels, read.title, read.message) == bytes,
            "a program that reads is the program of what it gave");
  });
  Refusable([&] {
    const std::string_view code = Ti86ProgramVariableCode(bytes);
    Require(Ti86ProgramVariable(code) == bytes, "a variable that reads is its code's variable");
  });
  return 0;
}
