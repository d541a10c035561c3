/*
 * Loops over write(2) until a buffer is out, and wraps poll(2); WaitReadable repeats PollReadable
 * while signals interrupt it.
 */
#include "host/tty/fd_io.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace tabrxed {

void WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) return;
    // A write may take only part: 3 of 10 bytes leaves 7 for the next turn.
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

Readiness PollReadable(int fd, int timeout_ms, int wake_fd) {
  // poll skips a negative descriptor, so a wake_fd of -1 never ends the wait.
  pollfd poll_fds[2] = {{fd, POLLIN, 0}, {wake_fd, POLLIN, 0}};
  int ready = ::poll(poll_fds, 2, timeout_ms);
  if (ready > 0) return Readiness::kReady;
  return ready < 0 && errno == EINTR ? Readiness::kInterrupted : Readiness::kTimeOut;
}

bool WaitReadable(int fd, int timeout_ms, int wake_fd) {
  Readiness readiness;
  while ((readiness = PollReadable(fd, timeout_ms, wake_fd)) == Readiness::kInterrupted) {
  }
  return readiness == Readiness::kReady;
}

bool ReadableNow(int fd) {
  pollfd poll_fd{fd, POLLIN, 0};
  return fd >= 0 && ::poll(&poll_fd, 1, 0) > 0;
}

}  // namespace tabrxed
