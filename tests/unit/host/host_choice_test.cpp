#include "host/host_choice.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

#include "support/child_process.h"

namespace tabrxed {
namespace {

// A descriptor of one kind, opened in the child that tests it; -1 for a closed one.
struct Connection {
  const char* kind;
  bool redirected;
  std::function<int()> open;
};

int OpenPipe() {
  int ends[2];
  return ::pipe(ends) == 0 ? ends[0] : -1;
}

int OpenRegularFile() {
  char name[] = "/tmp/redirXXXXXX";
  int fd = ::mkstemp(name);
  ::unlink(name);
  return fd;
}

int OpenFifo() {
  std::string name = "/tmp/redir-fifo-" + std::to_string(::getpid());
  if (::mkfifo(name.c_str(), 0600) != 0) return -1;
  int fd = ::open(name.c_str(), O_RDWR);  // both ends, so that the open does not wait
  ::unlink(name.c_str());
  return fd;
}

int OpenTerminal() {
  int fd = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (fd < 0 || ::grantpt(fd) != 0 || ::unlockpt(fd) != 0) return -1;
  return ::open(::ptsname(fd), O_RDWR | O_NOCTTY);
}

int OpenSocket() {
  int ends[2];
  return ::socketpair(AF_UNIX, SOCK_STREAM, 0, ends) == 0 ? ends[0] : -1;
}

class RedirectionTest : public ::testing::TestWithParam<Connection> {};

// Standard input and output are each redirected when they are a pipe, a FIFO or a regular
// file; a terminal, /dev/null (what a desktop launcher gives), a socket or a closed descriptor
// counts as the keyboard and the screen.
TEST_P(RedirectionTest, TellsWhatStandardInputAndOutputAre) {
  const Connection& c = GetParam();
  for (int stream : {STDIN_FILENO, STDOUT_FILENO}) {
    // 1 and 2: what DetectRedirection said of input and output; 4: the setup failed.
    const int seen = testing::InChildProcess([&] {
      const int other = stream == STDIN_FILENO ? STDOUT_FILENO : STDIN_FILENO;
      const int neutral = ::open("/dev/null", O_RDWR);
      if (neutral < 0 || ::dup2(neutral, other) < 0) return 4;
      if (c.open) {
        const int fd = c.open();
        if (fd < 0 || ::dup2(fd, stream) < 0) return 4;
      } else {
        ::close(stream);
      }
      const Redirection redirection = DetectRedirection();
      return (redirection.input ? 1 : 0) | (redirection.output ? 2 : 0);
    });
    const int expected = c.redirected ? (stream == STDIN_FILENO ? 1 : 2) : 0;
    EXPECT_EQ(seen, expected) << c.kind << (stream == STDIN_FILENO ? " as input" : " as output");
  }
}

INSTANTIATE_TEST_SUITE_P(HostChoice, RedirectionTest,
                         ::testing::Values(Connection{"a pipe", true, OpenPipe},
                                           Connection{"a regular file", true, OpenRegularFile},
                                           Connection{"a FIFO", true, OpenFifo},
                                           Connection{"/dev/null", false,
                                                      [] { return ::open("/dev/null", O_RDWR); }},
                                           Connection{"a terminal", false, OpenTerminal},
                                           Connection{"a socket", false, OpenSocket},
                                           Connection{"a closed descriptor", false, nullptr}));

}  // namespace
}  // namespace tabrxed
