// A level file's bytes loaded: all or nothing (a refused file leaves the levels as they were),
// and a loaded level set saved and loaded again comes back the same, in the same bytes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/error_stop.h"
#include "editor/level_file.h"
#include "editor/level_set.h"
#include "editor/report_segments.h"
#include "fuzz_support.h"
#include "program/session.h"
#include "screen/key_buffer.h"

namespace tabrxed::fuzzing {
namespace {

// A level set unlike any that a file gives: every cell its own code.
LevelSet Patterned() {
  LevelSet levels;
  int n = 0;
  ForEachCellInFileOrder([&](int level, int column, int row) {
    levels.SetCell(level, column, row, static_cast<BrickCode>(7 * n++ - 1000));
  });
  return levels;
}

// The file name typed at the prompt, and Enter.
void TypeName(std::string_view name) {
  for (char c : name) TypeAhead(std::string(1, c));
  TypeAhead("\r");
}

}  // namespace
}  // namespace tabrxed::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tabrxed;
  using namespace tabrxed::fuzzing;
  EnterFuzzFolder();
  SetSourceSegments(EditorSourceSegments());
  WriteFuzzFile("LEVELS.DAT", std::string_view(reinterpret_cast<const char*>(data), size));
  FuzzHost host({});
  std::optional<Session> session;
  session.emplace(&host, Redirection{true, true});

  const LevelSet before = Patterned();
  LevelSet levels = before;
  EditorState editor;
  bool loaded = false;
  try {
    TypeName("levels.dat");
    LoadLevels(levels, editor);
    loaded = true;
  } catch (const RunTimeError& error) {
    Require(levels == before, "a refused level file changes no cell");
    Require(error.number == ErrorNumber::kInputPastEnd || error.number == ErrorNumber::kOverflow ||
                error.number == ErrorNumber::kTypeMismatch,
            "a level file is short, or holds a number too large or no number");
  }
  if (loaded) {
    TypeName("saved.dat");
    SaveLevels(levels, editor);
    LevelSet again = before;
    TypeName("SAVED.DAT");
    LoadLevels(again, editor);
    Require(again == levels, "a saved level set loads back the same");
    const std::string saved = ReadFuzzFile("saved.dat");
    TypeName("resaved.dat");
    SaveLevels(again, editor);
    Require(ReadFuzzFile("resaved.dat") == saved, "a level set saves to the same bytes");
  }
  session.reset();
  ClearFuzzFolder();
  return 0;
}
