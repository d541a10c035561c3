// tabrxed: the level editor of Tabrixel. Picks the host, creates the level set and runs the
// main menu until the program ends.
#include <new>

#include "editor/level_set.h"
#include "editor/main_menu.h"
#include "host/host_choice.h"
#include "host/signal_guard.h"
#include "services/program_end.h"
#include "services/screen_state.h"
#include "services/session.h"

int main() {
  using namespace tabrxed;
  Redirection redirection = DetectRedirection();
  InstallSignalGuard();
  std::unique_ptr<Host> host = ChooseHost(redirection);
  SetHost(host.get());
  SetRedirection(redirection.input, redirection.output);
  ResetScreens();
  LevelSet levels;
  return RunProgram([&] { MainMenu(levels); });
}
