#include "services/unique_fd.h"

#include <unistd.h>

#include <cerrno>

namespace tabrxed {

void UniqueFd::Reset(int fd) {
  if (fd_ >= 0 && fd_ != fd) ::close(fd_);
  fd_ = fd;
}

int UniqueFd::Close() {
  if (fd_ < 0) return 0;
  // On Linux a close interrupted by a signal has still released the descriptor.
  if (::close(Release()) == 0 || errno == EINTR) return 0;
  return errno;
}

}  // namespace tabrxed
