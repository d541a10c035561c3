// The time limit of a host's wait for events, as Host::WaitEvent takes it (0: only look, -1: no
// limit), with the time left recomputed on each pass of the wait's loop, so that events that
// deliver nothing to the program never stretch the wait beyond its limit.
#pragma once

#include <chrono>

namespace tabrxed {

class WaitDeadline {
 public:
  explicit WaitDeadline(int timeout_ms);

  bool OnlyLooks() const { return timeout_ms_ == 0; }
  // The milliseconds left, as poll(2) and SDL take a time-out: -1 without a limit, 0 once the
  // limit has passed.
  int Left() const;
  // Whether the limit has passed; never without one.
  bool Passed() const;

 private:
  int timeout_ms_;
  std::chrono::steady_clock::time_point end_;
};

// The shorter of two waits in milliseconds, where -1 is no limit.
int SoonerWait(int wait_ms, int other_ms);

}  // namespace tabrxed
