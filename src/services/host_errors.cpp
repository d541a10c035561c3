/*
 * Maps errno values to the program's error numbers, separately for opening, writing and reading
 * because the same code can mean different things: ENOSPC is kTooManyFiles at an output open but
 * kDiskFull at a write. The switches handle specific codes first; their defaults ask
 * IsLockOrReadOnlyMedium before using a general error.
 */
#include "services/host_errors.h"

#include <cerrno>

namespace tabrxed {
namespace {

constexpr int kTooManyFiles = 67;
constexpr int kDeviceIoError = 57;
constexpr int kDeviceUnavailable = 68;
constexpr int kDiskFull = 61;
constexpr int kFileNotFound = 53;
constexpr int kBadFileName = 64;
constexpr int kPermissionDenied = 70;
constexpr int kAccessError = 75;
constexpr int kPathNotFound = 76;

// Refusals that come from the file being held, locked or on a medium that takes no writes.
bool IsLockOrReadOnlyMedium(int error_code) {
  // EAGAIN and EWOULDBLOCK are the same number on Linux, which is fine in this chain but would be
  // a duplicate label in a switch.
  return error_code == EROFS || error_code == ETXTBSY || error_code == EBUSY ||
         error_code == EAGAIN || error_code == EWOULDBLOCK || error_code == EDEADLK;
}

}  // namespace

int InputOpenError(int error_code, bool folders_found) {
  switch (error_code) {
    case ENOENT:
      // ENOENT does not tell a missing file from a missing folder, so the caller supplies that.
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

int OutputOpenError(int error_code) {
  switch (error_code) {
    // A missing file would be created, so ENOENT here points to the folder.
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
    case ENOSPC:  // no room for the new directory entry
    case EDQUOT:
    case EMLINK:
      return kTooManyFiles;
    case EIO:
      return kDeviceIoError;
    case ENXIO:
    case ENODEV:
      return kDeviceUnavailable;
    case ENAMETOOLONG:
      return kBadFileName;
    default:
      return IsLockOrReadOnlyMedium(error_code) ? kPermissionDenied : kAccessError;
  }
}

int FileWriteError(int error_code) {
  switch (error_code) {
    case 0:  // the file system took fewer bytes than were given
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return kDiskFull;
    default:
      return IsLockOrReadOnlyMedium(error_code) ? kPermissionDenied : kDeviceIoError;
  }
}

// Opening a folder for reading can succeed, and only the read then reports EISDIR.
int FileReadError(int error_code) { return error_code == EISDIR ? kAccessError : kDeviceIoError; }

}  // namespace tabrxed
