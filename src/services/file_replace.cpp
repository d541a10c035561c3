#include "services/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "common/signal_guard.h"
#include "services/byte_io.h"
#include "services/host_errors.h"

namespace tabrxed {
namespace {

constexpr int kPermissionDenied = 70;
constexpr int kAccessError = 75;
constexpr int kFolderRefused = -1;  // no new entry here, but the old file may be written
constexpr int kMaxLinkHops = 40;

std::string FolderOf(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The file that path finally names once its symbolic links are followed (it need not exist);
// 0 or the errno.
int FollowLinks(std::string path, std::string* target) {
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
      *target = path;
      return 0;
    }
    std::vector<char> link(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1);
    ssize_t length = ::readlink(path.c_str(), link.data(), link.size());
    if (length < 0) return errno;
    if (static_cast<std::size_t>(length) == link.size()) return ENAMETOOLONG;  // changed meanwhile
    std::string next(link.data(), static_cast<std::size_t>(length));
    path = next.front() == '/' ? next : FolderOf(path) + "/" + next;
  }
  return ELOOP;
}

void SyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::fsync(fd);
  ::close(fd);
}

}  // namespace

bool LockOpenFile(int fd, bool exclusive) {
  struct flock lock {};
  lock.l_type = exclusive ? F_WRLCK : F_RDLCK;
  lock.l_whence = SEEK_SET;
  if (::fcntl(fd, F_OFD_SETLK, &lock) == 0) return true;
  // A file system without locks holds nothing against us either.
  return errno != EAGAIN && errno != EACCES;
}

OutputFile::~OutputFile() {
  if (!temporary_.empty()) RemoveTemporary();
  CloseAll();
}

int OutputFile::Open(const std::string& host_path) {
  if (int failure = FollowLinks(host_path, &target_); failure != 0) return OutputOpenError(failure);
  struct stat info;
  if (::stat(target_.c_str(), &info) != 0) {
    if (errno != ENOENT) return OutputOpenError(errno);
    mode_t mask = ::umask(0);
    ::umask(mask);
    return CreateTemporary(FolderOf(target_), 0666 & ~mask, static_cast<uid_t>(-1),
                           static_cast<gid_t>(-1));
  }
  has_identity_ = true;
  device_ = info.st_dev;
  inode_ = info.st_ino;
  if (S_ISDIR(info.st_mode)) return kAccessError;
  const bool regular = S_ISREG(info.st_mode);
  // A file without any write permission is read-only, for every user.
  if (regular && (info.st_mode & 0222) == 0) return kAccessError;
  int fd = ::open(target_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return OutputOpenError(errno);
  if (!regular) return OpenInPlace(fd);
  if (!LockOpenFile(fd, true)) {
    ::close(fd);
    return kPermissionDenied;
  }
  // Other names of the same file must see the new bytes; a file of another user would change
  // hands if a replacement took its place.
  const uid_t me = ::geteuid();
  if (info.st_nlink > 1 || (me != 0 && info.st_uid != me)) return OpenInPlace(fd);
  old_fd_ = fd;
  int error = CreateTemporary(FolderOf(target_), info.st_mode & 07777, info.st_uid, info.st_gid);
  if (error == kFolderRefused) {
    old_fd_ = -1;
    return OpenInPlace(fd);
  }
  return error;
}

int OutputFile::OpenInPlace(int fd) {
  struct stat info;
  fd_ = fd;
  cuttable_ = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  replace_pending_ = true;
  return 0;
}

int OutputFile::CreateTemporary(const std::string& folder, mode_t mode, uid_t owner, gid_t group) {
  std::string name = folder + "/.tabrxed-XXXXXX";
  int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) {
    const int failure = errno;
    const bool refused = failure == EACCES || failure == EPERM || failure == ENOSPC ||
                         failure == EDQUOT || failure == EMLINK;
    if (refused && old_fd_ >= 0) return kFolderRefused;
    if (old_fd_ >= 0) {
      ::close(old_fd_);
      old_fd_ = -1;
    }
    return OutputOpenError(failure);
  }
  temporary_ = name;
  RegisterTemporaryFile(temporary_.c_str());
  fd_ = fd;
  struct stat info;
  if (::fstat(fd, &info) == 0) {
    // Keeping the old owner is only possible for root; the mode bits always.
    if ((owner != static_cast<uid_t>(-1) && owner != info.st_uid) ||
        (group != static_cast<gid_t>(-1) && group != info.st_gid))
      (void)::fchown(fd, owner, group);
  }
  (void)::fchmod(fd, mode);
  replace_pending_ = true;
  cuttable_ = false;  // it starts empty
  return 0;
}

int OutputFile::CutIfPending() {
  if (!replace_pending_) return 0;
  replace_pending_ = false;
  if (cuttable_) {
    if (::ftruncate(fd_, 0) != 0) return FileWriteError(errno);
    if (::lseek(fd_, 0, SEEK_SET) < 0) return FileWriteError(errno);
  }
  return 0;
}

int OutputFile::Write(std::string_view bytes) {
  if (int error = CutIfPending(); error != 0) return error;
  ByteTransfer sent = WriteAllBytes(fd_, bytes);
  if (sent.count < bytes.size() || sent.error != 0) return FileWriteError(sent.error);
  return 0;
}

int OutputFile::Finish() {
  int error = CutIfPending();
  if (writes_in_place()) {
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR && error == 0) error = FileWriteError(errno);
    CloseAll();
    return error;
  }
  // The new bytes are on the disk before they take the old file's place.
  if (error == 0 && ::fsync(fd_) != 0 && errno != EINVAL) error = FileWriteError(errno);
  if (error == 0) {
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) error = FileWriteError(errno);
  }
  if (error == 0 && ::rename(temporary_.c_str(), target_.c_str()) != 0)
    error = OutputOpenError(errno);
  if (error != 0) {
    RemoveTemporary();
    CloseAll();
    return error;
  }
  UnregisterTemporaryFile(temporary_.c_str());
  temporary_.clear();
  SyncFolder(FolderOf(target_));
  CloseAll();
  return 0;
}

int OutputFile::Abandon(std::string_view buffered) {
  int error = 0;
  if (!writes_in_place()) {
    RemoveTemporary();
  } else if (!(cuttable_ && replace_pending_) && !buffered.empty()) {
    error = Write(buffered);
  }
  CloseAll();
  return error;
}

void OutputFile::CloseAll() {
  if (fd_ >= 0) ::close(fd_);
  if (old_fd_ >= 0 && old_fd_ != fd_) ::close(old_fd_);
  fd_ = old_fd_ = -1;
}

void OutputFile::RemoveTemporary() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  ::unlink(temporary_.c_str());
  UnregisterTemporaryFile(temporary_.c_str());
  temporary_.clear();
}

}  // namespace tabrxed
