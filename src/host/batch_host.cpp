/*
 * Sends console text to standard error with unbuffered writes, looping over partial ones.
 */
#include "host/batch_host.h"

#include <unistd.h>

#include <cerrno>

namespace tabrxed {

void BatchHost::WriteConsole(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(STDERR_FILENO, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      // again
    } else {
      // A write returning 0 sets no errno, hence EIO.
      throw ConsoleOutputFailure{n < 0 ? errno : EIO};
    }
  }
}

}  // namespace tabrxed
