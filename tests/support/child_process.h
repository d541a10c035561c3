// Running a step of a test in a child process, with its own limits or as an ordinary user.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace tabrxed::testing {

// Runs body in a child process and returns what it returns (0 to 255), or -1 when the child
// did not end normally. With unprivileged set, a child running as root first becomes the user
// nobody, so that permissions hold for it as for anyone.
inline int InChildProcess(const std::function<int()>& body, bool unprivileged = false) {
  pid_t child = ::fork();
  if (child == 0) {
    if (unprivileged && ::geteuid() == 0) {
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(254);
    }
    int result = 255;
    try {
      result = body();
    } catch (...) {
    }
    ::_exit(result);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace tabrxed::testing
