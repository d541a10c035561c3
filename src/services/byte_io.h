// Moving bytes through file descriptors: every byte given or a reason why not, retries after
// signals, an optional wait limit for descriptors that are not blocking (serial ports), and no
// SIGPIPE when the reader of a pipe has gone.
#pragma once

#include <cstddef>
#include <string_view>

namespace tabrxed {

struct ByteTransfer {
  std::size_t count = 0;  // bytes moved
  int error = 0;          // errno of the failure; 0 when all went (or, for a read, at the end)
};

// Writes all of bytes. A descriptor that takes nothing without an error ends it with count
// below bytes.size() and error 0. timeout_ms (-1: none) limits each wait of a non-blocking
// descriptor; running out gives ETIMEDOUT.
ByteTransfer WriteAllBytes(int fd, std::string_view bytes, int timeout_ms = -1);

// Reads what is there, at most size bytes, waiting for the first; count 0 and error 0 at the
// end of the data.
ByteTransfer ReadSomeBytes(int fd, char* data, std::size_t size, int timeout_ms = -1);

}  // namespace tabrxed
