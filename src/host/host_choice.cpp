#include "host/host_choice.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "host/keyboard/keyboard_host.h"
#include "host/module_hosts.h"
#include "host/stream/stream_host.h"
#include "host/tty/fd_io.h"

namespace tabrxed {
namespace {

// A pipe, a FIFO or a regular file; a terminal, /dev/null or a socket counts as the keyboard
// and the screen.
bool IsRedirected(int fd) {
  struct stat info;
  if (::fstat(fd, &info) != 0) return false;
  return S_ISFIFO(info.st_mode) || S_ISREG(info.st_mode);
}

bool DumbTerminal() {
  const char* term = std::getenv("TERM");
  return term != nullptr && std::strcmp(term, "dumb") == 0;
}

// One line on standard error, before the line-by-line session starts in the same terminal.
void TellModuleMissing(const std::string& why) {
  WriteAll(STDERR_FILENO, "tabrxed: the terminal cannot be used full screen: " + why + "\n");
}

}  // namespace

Redirection DetectRedirection() {
  return Redirection{IsRedirected(STDIN_FILENO), IsRedirected(STDOUT_FILENO)};
}

std::unique_ptr<Host> ChooseHost(const Redirection& redirection, const PictureChoice& choice) {
  if (!redirection.input && !redirection.output) {
    if (auto window = LoadWindowHost()) return window;
    if (::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO)) {
      std::string module_error;
      if (auto terminal = LoadTerminalHost(choice, &module_error)) return terminal;
      // Without its module the terminal runs line by line; the user is told why.
      if (!module_error.empty()) TellModuleMissing(module_error);
    }
  }
  // A terminal on standard input is the keyboard when the output goes elsewhere. A terminal on
  // both that cannot be used full-screen stays line by line, as does a dumb one (an editor's
  // shell buffer sends whole lines ended by LF, and echoes them itself).
  if (!redirection.input && !::isatty(STDOUT_FILENO) && !DumbTerminal()) {
    if (auto keyboard = OpenKeyboardHost(STDIN_FILENO, STDOUT_FILENO)) return keyboard;
  }
  return std::make_unique<StreamHost>(STDIN_FILENO, STDOUT_FILENO);
}

}  // namespace tabrxed
