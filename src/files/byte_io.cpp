/*
 * Reads and writes descriptors on top of the host calls, hiding interrupted calls and descriptors
 * that are not ready. Both transfer functions try the call first and turn to AwaitReady only on
 * EAGAIN, then try again. The time limit starts anew with each such wait, so it bounds a silence
 * and not the whole transfer.
 */
#include "files/byte_io.h"

#include <poll.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "files/file_calls.h"

namespace tabrxed {
namespace {

// Holds SIGPIPE back while bytes go to a pipe or a terminal: a reader that has gone is an EPIPE
// for us to report, not the end of the program. A SIGPIPE raised meanwhile is taken away again.
class SigpipeHold {
 public:
  SigpipeHold() {
    sigset_t pipe_only;
    sigemptyset(&pipe_only);
    sigaddset(&pipe_only, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    // A SIGPIPE already pending belongs to someone else; the destructor must then leave it in
    // place.
    was_pending_ = sigismember(&pending, SIGPIPE) == 1;
    ::pthread_sigmask(SIG_BLOCK, &pipe_only, &old_mask_);
  }
  ~SigpipeHold() {
    sigset_t pending;
    sigpending(&pending);
    // Has to happen before the old mask returns, since unblocking would deliver the pending
    // signal.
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

}  // namespace

int AwaitReady(int fd, short events, const Patience& patience) {
  using Clock = std::chrono::steady_clock;
  const bool limited = patience.timeout_ms >= 0;
  const Clock::time_point deadline =
      Clock::now() + std::chrono::milliseconds(limited ? patience.timeout_ms : 0);
  // poll ignores a negative descriptor, so the call serves as a plain sleep of one slice.
  const bool only_waits = fd < 0;
  pollfd entry{fd, events, 0};
  for (;;) {
    int slice = -1;
    if (limited) {
      // Rounded up, so that a remainder of 0.4 ms waits 1 ms instead of spinning on slices of 0.
      auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
      slice = static_cast<int>(std::max<long long>(left.count(), 0));
    }
    // With a check and a limit of 250 ms the slices are 100, 100 and 50, and the check runs after
    // each.
    if (patience.check || only_waits)
      slice = slice < 0 ? Patience::kCheckIntervalMs : std::min(slice, Patience::kCheckIntervalMs);
    const int ready = ::poll(&entry, 1, slice);
    if (ready > 0) return 0;
    if (ready < 0 && errno != EINTR) return errno;
    // An interrupted poll comes through here too; the fixed deadline keeps signals from stretching
    // the wait.
    if (patience.check) patience.check();
    if (limited && Clock::now() >= deadline) return ETIMEDOUT;
    if (only_waits) return 0;
  }
}

ByteTransfer WriteAllBytes(int fd, std::string_view bytes, const Patience& patience) {
  SigpipeHold hold;
  ByteTransfer result;
  while (result.count < bytes.size()) {
    ssize_t n = HostWrite(fd, bytes.data() + result.count, bytes.size() - result.count);
    if (n > 0) {
      // A partial write is normal: if 4 of 10 bytes went, the next round offers the 6 from offset
      // 4.
      result.count += static_cast<std::size_t>(n);
      continue;
    }
    if (n == 0) return result;
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      if (int failure = AwaitReady(fd, POLLOUT, patience); failure != 0) {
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

ByteTransfer ReadSomeBytes(int fd, char* data, std::size_t size, const Patience& patience) {
  ByteTransfer result;
  for (;;) {
    ssize_t n = HostRead(fd, data, size);
    if (n >= 0) {
      result.count = static_cast<std::size_t>(n);
      return result;
    }
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      if (int failure = AwaitReady(fd, POLLIN, patience); failure != 0) {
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
