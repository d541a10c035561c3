#include "files/host_errors.h"

#include <cerrno>

namespace tabrxed {
namespace {

using enum ErrorNumber;

// Refusals that come from the file being held, locked or on a medium that takes no writes.
bool IsLockOrReadOnlyMedium(int error_code) {
  return error_code == EROFS || error_code == ETXTBSY || error_code == EBUSY ||
         error_code == EAGAIN || error_code == EWOULDBLOCK || error_code == EDEADLK;
}

}  // namespace

ErrorNumber InputOpenError(int error_code, bool folders_found) {
  switch (error_code) {
    case ENOENT:
      return folders_found ? kFileNotFound : kPathNotFound;
    case ENOTDIR:
      return kPathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
      return kAccessError;
    case EMFILE:
    case ENFILE:
      return kTooManyFiles;
    case EIO:
      return kDeviceIoError;
    case ENXIO:
    case ENODEV:
      return kDeviceUnavailable;
    case ENAMETOOLONG:
      return kBadFileName;
    default:
      return IsLockOrReadOnlyMedium(error_code) ? kPermissionDenied : kFileNotFound;
  }
}

ErrorNumber OutputOpenError(int error_code) {
  switch (error_code) {
    case ENOENT:
    case ENOTDIR:
      return kPathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
    case ELOOP:
      return kAccessError;
    case EMFILE:
    case ENFILE:
    case EMLINK:  // no room for the new directory entry
      return kTooManyFiles;
    case ENOSPC:  // no room for the new file (blocks or inodes) or for a longer folder
    case EDQUOT:
      return kDiskFull;
    case EIO:
      return kDeviceIoError;
    case ENXIO:
    case ENODEV:
      return kDeviceUnavailable;
    case ETIMEDOUT:
      return kDeviceTimeout;
    case ENAMETOOLONG:
      return kBadFileName;
    default:
      return IsLockOrReadOnlyMedium(error_code) ? kPermissionDenied : kAccessError;
  }
}

ErrorNumber FileWriteError(int error_code) {
  switch (error_code) {
    case 0:  // the file system took fewer bytes than were given
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return kDiskFull;
    case ETIMEDOUT:  // a FIFO or device that took nothing for too long
      return kDeviceTimeout;
    default:
      return IsLockOrReadOnlyMedium(error_code) ? kPermissionDenied : kDeviceIoError;
  }
}

ErrorNumber FileReadError(int error_code) {
  switch (error_code) {
    case EISDIR:
      return kAccessError;
    case ETIMEDOUT:  // a FIFO or device that sent nothing for too long
      return kDeviceTimeout;
    default:
      return kDeviceIoError;
  }
}

}  // namespace tabrxed
