#include "host/stream/stream_host.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace tabrxed {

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
  pending_.append(bytes, static_cast<std::size_t>(n));
  return true;
}

HostEvent StreamHost::WaitEvent(int timeout_ms) {
  for (;;) {
    // An extended key is NUL and the byte after it; wait for that byte if it is still to come.
    std::size_t needed = !pending_.empty() && pending_[0] == '\0' ? 2 : 1;
    while (pending_.size() < needed && FillBuffer(timeout_ms)) {
    }
    if (pending_.size() < needed) {
      if (!at_end_) return {};
      if (pending_.empty()) return {HostEvent::Kind::kEndOfInput, {}};
      pending_.clear();  // a NUL as the last byte names no key
      return {HostEvent::Kind::kEndOfInput, {}};
    }
    std::string key = pending_.substr(0, needed);
    pending_.erase(0, needed);
    if (needed == 1) {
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
  while (!bytes.empty()) {
    ssize_t n = ::write(output_fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace tabrxed
