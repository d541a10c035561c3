// Moving bytes through file descriptors: every byte given or a reason why not, retries after
// signals, waits for descriptors that are not blocking (serial ports, FIFOs) with a time limit
// and a check that runs while they last (a look for Ctrl+Break), and no SIGPIPE when the
// reader of a pipe has gone.
#pragma once

#include <poll.h>

#include <cstddef>
#include <functional>
#include <string_view>

namespace tabrxed {

struct ByteTransfer {
  std::size_t count = 0;  // bytes moved
  int error = 0;          // errno of the failure; 0 when all went (or, for a read, at the end)
};

// How long one wait for a descriptor may last, and what runs while it does.
struct Patience {
  static constexpr int kCheckIntervalMs = 100;

  int timeout_ms = -1;          // -1: no limit; running out gives ETIMEDOUT
  std::function<void()> check;  // runs every kCheckIntervalMs of waiting; may throw to end it
};

// Writes all of bytes. A descriptor that takes nothing without an error ends it with count
// below bytes.size() and error 0. Each wait of a non-blocking descriptor has the patience.
ByteTransfer WriteAllBytes(int fd, std::string_view bytes, const Patience& patience = {});

// Reads what is there, at most size bytes, waiting for the first; count 0 and error 0 at the
// end of the data.
ByteTransfer ReadSomeBytes(int fd, char* data, std::size_t size, const Patience& patience = {});

// Waits until fd is ready for events (a hang-up or an error counts: the next call tells which);
// 0, ETIMEDOUT or the errno. A negative fd only waits: one check interval, or the time limit
// when that is shorter.
int AwaitReady(int fd, short events, const Patience& patience);

}  // namespace tabrxed
