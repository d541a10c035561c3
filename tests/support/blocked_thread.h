// Waiting for another thread of the test to be blocked in a system call, as the kernel shows it
// in /proc: a partner that must come late comes once the code under test waits for it, not
// after a guessed pause.
#pragma once

#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

namespace tabrxed::testing {

#ifdef __linux__

// The kernel's id of the calling thread.
inline pid_t ThisThreadId() { return static_cast<pid_t>(::syscall(SYS_gettid)); }

// Waits up to ten seconds until thread `thread_id` of this process is blocked in poll (the call
// by either of its numbers: where there is no poll call, the C library makes it a ppoll):
// whether it got there.
inline bool WaitUntilPolling(pid_t thread_id) {
  const std::string path = "/proc/self/task/" + std::to_string(thread_id) + "/syscall";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    // The call's number while blocked in one, -1 or "running" otherwise.
    std::ifstream state(path);
    long number = -1;
    if (state >> number) {
#ifdef SYS_poll
      if (number == SYS_poll) return true;
#endif
      if (number == SYS_ppoll) return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

#else

// Without Linux's /proc no thread is seen waiting (the web page's build compiles the tests that
// use this, and skips them).
inline pid_t ThisThreadId() { return 0; }
inline bool WaitUntilPolling(pid_t) { return false; }

#endif

}  // namespace tabrxed::testing
