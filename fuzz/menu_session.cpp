// A whole session of the editor in-process, from the keys of the input: the menu, the grid
// editor, loading, saving and exporting in the fuzz folder. First byte: the host's flags (shows
// a screen, input redirected, output redirected, console output that fails after a while).
// Folder separators are dropped from the keys, so that every file named stays in the folder;
// the devices are the fuzz folder's missing ones.
#include <dirent.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/error_stop.h"
#include "editor/editor_state.h"
#include "editor/level_set.h"
#include "editor/main_menu.h"
#include "fuzz_support.h"
#include "program/program_end.h"
#include "program/session.h"

namespace tabrxed::fuzzing {
namespace {

// No temporary file of a save may outlive the session, whatever ended it.
bool TemporaryFileLeft() {
  DIR* dir = ::opendir(".");
  if (dir == nullptr) return false;
  bool left = false;
  while (const dirent* entry = ::readdir(dir))
    if (std::string_view(entry->d_name).starts_with(".tabrxed-")) left = true;
  ::closedir(dir);
  return left;
}

}  // namespace
}  // namespace tabrxed::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tabrxed;
  using namespace tabrxed::fuzzing;
  if (size < 2) return 0;
  EnterFuzzFolder();
  const std::uint8_t flags = data[0];
  std::string keys;
  for (std::size_t i = 2; i < size; ++i) {
    const char c = static_cast<char>(data[i]);
    if (c != '/' && c != '\\') keys += c;
  }

  FuzzHost host(keys);
  host.shows_screen = (flags & 1) != 0;
  if ((flags & 8) != 0) host.console_limit = std::size_t{data[1]} * 64;
  std::optional<Session> session;
  session.emplace(&host, Redirection{(flags & 2) != 0, (flags & 4) != 0});
  // Each session starts as a run does: no current file, no earlier answers.
  EditorState editor;
  LevelSet levels;
  const int status = RunProgram([&] { MainMenu(levels, editor); });
  Require(status >= 0 && status <= 255, "the exit status is 0 or an error number");
  Require(!TemporaryFileLeft(), "no temporary file outlives the session");
  session.reset();
  ClearFuzzFolder();
  return 0;
}
