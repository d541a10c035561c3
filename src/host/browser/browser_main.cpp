// tabrxed in a web page: the main menu over the browser host, with the page's storage as the
// home and current folder (the page's script mounts it before this runs). The command line
// does not exist here; the page passes one request only: --open-kept PATH, the copy of unsaved
// levels that the page kept at the end of the last visit, loaded before the menu.
#include <emscripten.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "common/error_stop.h"
#include "editor/editor_state.h"
#include "editor/level_file.h"
#include "editor/level_set.h"
#include "editor/main_menu.h"
#include "files/channel_devices.h"
#include "files/text_channel.h"
#include "host/browser/browser_host.h"
#include "program/program_end.h"
#include "program/session.h"
#include "program/unsaved_work.h"

namespace {

using namespace tabrxed;

constexpr int kKeptChannel = 1;

// The levels of the kept copy; false, with the levels as they were, when it does not load.
bool LoadKeptCopy(LevelSet& levels, EditorState& editor, const std::string& path) {
  LevelSet loaded;
  try {
    OpenHostPathChannel(path, kKeptChannel, kChannelInput);
    ReadLevels(loaded, kKeptChannel, editor);
    CloseChannel(kKeptChannel);
  } catch (const RunTimeError&) {
    AbandonAllChannels();
    return false;
  }
  levels = loaded;
  editor.current_file = CurrentFile{.path = path, .recall = false};
  return true;
}

}  // namespace

// The page asks for the unsaved levels as it is hidden or closed, while the program waits
// (nothing here waits or shows anything): the size of a level file that holds them, or -1 when
// nothing is unsaved, and then its bytes.
namespace {
std::string pending_bytes;
}
extern "C" {
EMSCRIPTEN_KEEPALIVE int tabrxed_take_unsaved() {
  std::optional<std::string> bytes = PendingWorkBytes();
  pending_bytes = bytes ? std::move(*bytes) : std::string();
  return bytes ? static_cast<int>(pending_bytes.size()) : -1;
}
EMSCRIPTEN_KEEPALIVE const char* tabrxed_unsaved_data() { return pending_bytes.data(); }
}

int main(int argc, char** argv) {
  // Emscripten starts with no mask at all: files would be made with every permission (or none).
  ::umask(022);
  // A page has no printer or serial ports: naming one is "Device unavailable", never a file.
  DevicePaths& devices = HostDevicePaths();
  for (std::string& path : devices.printers) path = "/no-such-device/printer";
  for (std::string& path : devices.serial_ports) path = "/no-such-device/serial";
  std::unique_ptr<Host> host = OpenBrowserHost({.unsaved = [] { return HasUnsavedWork(); }});
  Session session(host.get(), Redirection{});
  LevelSet levels;
  EditorState editor;
  if (argc == 3 && std::strcmp(argv[1], "--open-kept") == 0) LoadKeptCopy(levels, editor, argv[2]);
  return RunProgram([&] { MainMenu(levels, editor); });
}
