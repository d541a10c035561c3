// A pseudo-terminal for the tests of code that takes a terminal over: `terminal` is the side a
// program has as its terminal, `master` the side that plays the person at it (what is typed is
// written there, what is shown is read there), `name` the path of the terminal side, for code
// that opens a terminal by name. Both sides are closed with the object.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <string>

namespace tabrxed::testing {

class PseudoTerminal {
 public:
  PseudoTerminal() {
    master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return;
    const char* path = ::ptsname(master);
    if (path == nullptr) return;
    name = path;
    terminal = ::open(path, O_RDWR | O_NOCTTY);
  }
  ~PseudoTerminal() {
    for (int fd : {master, terminal}) {
      if (fd >= 0) ::close(fd);
    }
  }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  bool IsOpen() const { return master >= 0 && terminal >= 0; }

  int master = -1;
  int terminal = -1;
  std::string name;
};

// Whether two terminal modes are the same in every flag and control character.
inline bool SameTerminalMode(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::equal(a.c_cc, a.c_cc + NCCS, b.c_cc);
}

}  // namespace tabrxed::testing
