/*
 * Closes owned descriptors, dropping a failure when one is replaced and returning the errno when
 * asked to close.
 */
#include "files/unique_fd.h"

#include <unistd.h>

#include <cerrno>

#include "files/file_calls.h"

namespace tabrxed {

void UniqueFd::Reset(int fd) {
  if (fd_ >= 0 && fd_ != fd) ::close(fd_);
  fd_ = fd;
}

int UniqueFd::Close() {
  if (fd_ < 0) return 0;
  if (HostClose(Release()) == 0) return 0;
  return errno;
}

}  // namespace tabrxed
