// tabrxed: the level editor of Tabrixel. Picks the host, creates the level set and runs the
// main menu until the program ends.
#include <unistd.h>

#include <memory>
#include <new>

#include "common/signal_guard.h"
#include "editor/level_set.h"
#include "editor/main_menu.h"
#include "host/host_choice.h"
#include "services/program_end.h"
#include "services/session.h"

namespace {

// Too little memory to start: the message alone, the screen untouched. The status says it
// failed.
int StartFailure() {
  static const char kText[] = "\r\nOut of memory\r\n";
  (void)!::write(STDOUT_FILENO, kText, sizeof kText - 1);
  return 7;
}

}  // namespace

int main() {
  using namespace tabrxed;
  std::unique_ptr<Host> host;
  try {
    Redirection redirection = DetectRedirection();
    InstallSignalGuard();
    host = ChooseHost(redirection);
    ResetSession(host.get(), redirection);
  } catch (const std::bad_alloc&) {
    if (host) host->Restore();
    return StartFailure();
  }
  LevelSet levels;
  return RunProgram([&] { MainMenu(levels); });
}
