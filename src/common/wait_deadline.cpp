/*
 * Turns a time-out into a fixed end on the steady clock, which changes of the wall clock do not
 * move.
 */
#include "common/wait_deadline.h"

#include <algorithm>

namespace tabrxed {

using Clock = std::chrono::steady_clock;

WaitDeadline::WaitDeadline(int timeout_ms)
    : timeout_ms_(timeout_ms), end_(Clock::now() + std::chrono::milliseconds(timeout_ms)) {}

int WaitDeadline::Left() const {
  if (timeout_ms_ <= 0) return timeout_ms_ < 0 ? -1 : 0;
  // The cast drops fractions: with 0.4 ms left this gives 0 while Passed() is still false.
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end_ - Clock::now());
  return static_cast<int>(std::max<long long>(left.count(), 0));
}

bool WaitDeadline::Passed() const { return timeout_ms_ >= 0 && Clock::now() >= end_; }

int SoonerWait(int wait_ms, int other_ms) {
  if (wait_ms < 0) return other_ms;
  if (other_ms < 0) return wait_ms;
  return std::min(wait_ms, other_ms);
}

}  // namespace tabrxed
