#include "services/byte_io.h"

#include <poll.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

namespace tabrxed {
namespace {

// Holds SIGPIPE back while bytes go to a pipe or a terminal: a reader that has gone is an EPIPE
// for us to report, not the end of the program. A SIGPIPE raised meanwhile is taken away again.
class SigpipeHold {
 public:
  // What was pending is noted before the block, so that the destructor takes away only a SIGPIPE
  // that arrived during the hold.
  SigpipeHold() {
    sigset_t pipe_only;
    sigemptyset(&pipe_only);
    sigaddset(&pipe_only, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    was_pending_ = sigismember(&pending, SIGPIPE) == 1;
    ::pthread_sigmask(SIG_BLOCK, &pipe_only, &old_mask_);
  }
  // The signal must be consumed before the old mask returns, or unblocking would deliver it. The
  // zero timeout keeps sigtimedwait from blocking if the signal is already gone.
  ~SigpipeHold() {
    sigset_t pending;
    sigpending(&pending);
    if (!was_pending_ && sigismember(&pending, SIGPIPE) == 1) {
      sigset_t pipe_only;
      sigemptyset(&pipe_only);
      sigaddset(&pipe_only, SIGPIPE);
      const timespec no_wait{0, 0};
      while (::sigtimedwait(&pipe_only, nullptr, &no_wait) < 0 && errno == EINTR) {
      }
    }
    ::pthread_sigmask(SIG_SETMASK, &old_mask_, nullptr);
  }
  SigpipeHold(const SigpipeHold&) = delete;
  SigpipeHold& operator=(const SigpipeHold&) = delete;

 private:
  sigset_t old_mask_;
  bool was_pending_ = false;
};

// Waits until fd is ready for events; 0 when it is, else the errno (ETIMEDOUT when time ran out).
int AwaitReady(int fd, short events, int timeout_ms) {
  pollfd entry{fd, events, 0};
  for (;;) {
    int ready = ::poll(&entry, 1, timeout_ms);
    if (ready > 0) return 0;  // readiness, an error or a hang-up: the next call tells which
    if (ready == 0) return ETIMEDOUT;
    if (errno != EINTR) return errno;
  }
}

}  // namespace

ByteTransfer WriteAllBytes(int fd, std::string_view bytes, int timeout_ms) {
  SigpipeHold hold;
  ByteTransfer result;
  while (result.count < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + result.count, bytes.size() - result.count);
    if (n > 0) {
      result.count += static_cast<std::size_t>(n);
      continue;
    }
    if (n == 0) return result;
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      if (int failure = AwaitReady(fd, POLLOUT, timeout_ms); failure != 0) {
        result.error = failure;
        return result;
      }
      continue;
    }
    result.error = errno;
    return result;
  }
  return result;
}

ByteTransfer ReadSomeBytes(int fd, char* data, std::size_t size, int timeout_ms) {
  ByteTransfer result;
  for (;;) {
    ssize_t n = ::read(fd, data, size);
    if (n >= 0) {
      result.count = static_cast<std::size_t>(n);
      return result;
    }
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      if (int failure = AwaitReady(fd, POLLIN, timeout_ms); failure != 0) {
        result.error = failure;
        return result;
      }
      continue;
    }
    result.error = errno;
    return result;
  }
}

}  // namespace tabrxed
