/*
 * Writes to a file descriptor and waits for input on one, carrying on after signals.
 */
#include "host/terminal/fd_io.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace tabrxed {

void WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) return;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

bool WaitReadable(int fd, int timeout_ms) {
  pollfd poll_fd{fd, POLLIN, 0};
  int ready;
  do {
    ready = ::poll(&poll_fd, 1, timeout_ms);
  } while (ready < 0 && errno == EINTR);
  // A hang-up or error also counts as ready, so the caller's read is what discovers it.
  return ready > 0;
}

}  // namespace tabrxed
