// Writing to a file descriptor without stdio, for the hosts' terminal output and their
// emergency restores (async-signal-safe: write(2) only).
#pragma once

#include <cstddef>
#include <string_view>

namespace tabrxed {

// Writes all of data, retrying after interruptions; gives up quietly on an error.
void WriteAll(int fd, const char* data, std::size_t size);
inline void WriteAll(int fd, std::string_view data) { WriteAll(fd, data.data(), data.size()); }

// Waits at most timeout_ms (-1: no limit) until fd has something to read, its end or an error
// included, or wake_fd has (when it is not -1); false on a time-out. A wait interrupted by a
// signal starts again.
bool WaitReadable(int fd, int timeout_ms, int wake_fd = -1);

// The same wait, but it comes back when a signal interrupts it.
enum class Readiness { kReady, kTimeOut, kInterrupted };
Readiness PollReadable(int fd, int timeout_ms, int wake_fd = -1);

// Whether fd has something to read now; false for -1.
bool ReadableNow(int fd);

}  // namespace tabrxed
