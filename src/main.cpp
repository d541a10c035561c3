// tabrxed: the level editor of Tabrixel. Picks the host, creates the level set and runs the
// main menu until the program ends.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <new>

#include "common/signal_guard.h"
#include "editor/level_set.h"
#include "editor/main_menu.h"
#include "host/host_choice.h"
#include "services/program_end.h"
#include "services/session.h"

namespace {

// Standard input, output or error closed by whoever started us get /dev/null, before anything
// opens a file: otherwise the first file opened would take the place of one of them, and the
// console text or a report would be written into it.
void FillClosedStandardDescriptors() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int null = ::open("/dev/null", O_RDWR);
    if (null >= 0 && null != fd) {
      ::dup2(null, fd);
      ::close(null);
    }
  }
}

// Too little memory to start: the message alone, the screen untouched. The status says it
// failed.
int StartFailure() {
  static const char kText[] = "\r\nOut of memory\r\n";
  (void)!::write(STDOUT_FILENO, kText, sizeof kText - 1);
  return 7;
}

}  // namespace

int main() {
  FillClosedStandardDescriptors();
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
