#include "host/stream/stream_host.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace tabrxed {
namespace {

// The length of the key at the front of bytes, or 0 while it is not all there: an extended key
// is NUL and the byte after it, however the bytes arrive, so its length is known only once its
// first byte is.
std::size_t WholeKeyLength(std::string_view bytes) {
  if (bytes.empty()) return 0;
  if (bytes[0] != '\0') return 1;
  return bytes.size() >= 2 ? 2 : 0;
}

}  // namespace

StreamHost::StreamHost(int input_fd, int output_fd) : input_fd_(input_fd), output_fd_(output_fd) {}

bool StreamHost::FillBuffer(int timeout_ms) {
  if (at_end_) return false;
  pollfd fd{input_fd_, POLLIN, 0};
  int ready;
  do {
    ready = ::poll(&fd, 1, timeout_ms);
  } while (ready < 0 && errno == EINTR);
  if (ready == 0) return false;
  char bytes[4096];
  ssize_t n;
  do {
    n = ::read(input_fd_, bytes, sizeof bytes);
  } while (n < 0 && errno == EINTR);
  if (n <= 0) {
    at_end_ = true;
    return false;
  }
  pending_.erase(0, taken_);  // at most the NUL of a key cut in two stays
  taken_ = 0;
  pending_.append(bytes, static_cast<std::size_t>(n));
  return true;
}

HostEvent StreamHost::WaitEvent(int timeout_ms) {
  for (;;) {
    std::size_t length;
    while ((length = WholeKeyLength(std::string_view(pending_).substr(taken_))) == 0 &&
           FillBuffer(timeout_ms)) {
    }
    if (length == 0) {
      if (!at_end_) return {};
      pending_.clear();  // a NUL as the last byte names no key
      taken_ = 0;
      return {HostEvent::Kind::kEndOfInput, {}};
    }
    std::string key = pending_.substr(taken_, length);
    taken_ += length;
    if (length == 1) {
      // CR, LF and CR LF each end a line once.
      bool after_cr = last_was_cr_;
      last_was_cr_ = key[0] == '\r';
      if (key[0] == '\n') {
        if (after_cr) continue;
        key[0] = '\r';
      }
    } else {
      last_was_cr_ = false;
    }
    return {HostEvent::Kind::kKey, std::move(key)};
  }
}

void StreamHost::WriteConsole(std::string_view bytes) {
  while (!bytes.empty() && output_failure_ == 0) {
    ssize_t n = ::write(output_fd_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      // again
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // Standard output shared with a program that made it non-blocking: wait until it takes more.
      pollfd fd{output_fd_, POLLOUT, 0};
      while (::poll(&fd, 1, -1) < 0 && errno == EINTR) {
      }
    } else {
      output_failure_ = n < 0 ? errno : EIO;
    }
  }
  if (output_failure_ != 0) throw ConsoleOutputFailure{output_failure_};
}

}  // namespace tabrxed
