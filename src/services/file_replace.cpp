/*
 * Carries output to its file by one of two routes, which Open chooses and temporary_ records: a
 * name there means a replacement is being written, an empty string means writing in place. Write
 * sends bytes to fd_ on either route. Finish then syncs and renames the replacement, or just
 * closes the file written in place; Abandon gives up instead. Meanwhile old_fd_ keeps the lock on
 * the file being replaced, so it is closed only at the end or when the attempt fails.
 */
#include "services/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "common/signal_guard.h"
#include "services/byte_io.h"
#include "services/host_errors.h"

namespace tabrxed {
namespace {

using enum ErrorNumber;

constexpr int kMaxLinkHops = 40;

// "a.txt" gives ".", "/a.txt" gives "/", and "/d/a.txt" gives "/d".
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
    // A name that cannot be examined ends the walk as success, since the file may be about to be
    // created; Open meets other errors again in its own stat.
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
      *target = path;
      return 0;
    }
    // The spare byte reveals a link that grew: for size 10 the buffer has 11 bytes, and a result
    // of 11 may be cut short. Some file systems report size 0 for links, hence the 255.
    std::vector<char> link(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1);
    ssize_t length = ::readlink(path.c_str(), link.data(), link.size());
    if (length < 0) return errno;
    if (static_cast<std::size_t>(length) == link.size()) return ENAMETOOLONG;  // changed meanwhile
    std::string next(link.data(), static_cast<std::size_t>(length));
    // A relative link counts from the folder of the link itself: "/a/b" pointing to "c" becomes
    // "/a/c".
    path = next.front() == '/' ? next : FolderOf(path) + "/" + next;
  }
  return ELOOP;
}

// Makes the renamed directory entry durable. Failure is ignored because the file is already in
// place.
void SyncFolder(const std::string& folder) {
  const UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.is_open()) (void)::fsync(fd.get());
}

}  // namespace

bool LockOpenFile(int fd, bool exclusive) {
  // The zeroed l_start and l_len cover the whole file, however far it grows, and this kind of lock
  // requires l_pid to be 0. It belongs to this open of the file, so a second open in the same
  // program conflicts too.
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

ErrorNumber OutputFile::Open(const std::string& host_path) {
  // Links are resolved first so that the later rename replaces the file they lead to, not the
  // link.
  if (int failure = FollowLinks(host_path, &target_); failure != 0) return OutputOpenError(failure);
  struct stat info;
  if (::stat(target_.c_str(), &info) != 0) {
    if (errno != ENOENT) return OutputOpenError(errno);
    // The mask can only be read by setting it, so it is put back at once. It is applied by hand
    // because fchmod ignores it: mask 022 gives mode 0644.
    mode_t mask = ::umask(0);
    ::umask(mask);
    bool folder_refused = false;
    return CreateTemporary(FolderOf(target_), 0666 & ~mask, static_cast<uid_t>(-1),
                           static_cast<gid_t>(-1), &folder_refused);
  }
  has_identity_ = true;
  device_ = info.st_dev;
  inode_ = info.st_ino;
  if (S_ISDIR(info.st_mode)) return kAccessError;
  const bool regular = S_ISREG(info.st_mode);
  // A file without any write permission is read-only, for every user.
  if (regular && (info.st_mode & 0222) == 0) return kAccessError;
  // There is no O_TRUNC, so the old bytes survive until CutIfPending. Opening also proves that the
  // file may be written, which a rename would not check.
  UniqueFd fd(::open(target_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
  if (!fd.is_open()) return OutputOpenError(errno);
  if (!regular) return OpenInPlace(std::move(fd));
  if (!LockOpenFile(fd.get(), true)) return kPermissionDenied;
  // Other names of the same file must see the new bytes; a file of another user would change
  // hands if a replacement took its place.
  const uid_t me = ::geteuid();
  if (info.st_nlink > 1 || (me != 0 && info.st_uid != me)) return OpenInPlace(std::move(fd));
  old_fd_ = std::move(fd);
  bool folder_refused = false;
  const ErrorNumber error = CreateTemporary(FolderOf(target_), info.st_mode & 07777, info.st_uid,
                                            info.st_gid, &folder_refused);
  // No temporary file exists in this case, so temporary_ is still empty. Moving old_fd_ takes its
  // lock along.
  if (folder_refused) return OpenInPlace(std::move(old_fd_));
  return error;
}

ErrorNumber OutputFile::OpenNew(const std::string& host_path, mode_t mode) {
  target_ = host_path;
  keep_existing_ = true;
  struct stat info;
  // An early refusal only; the name can still be taken later, and PutInPlace decides that. With
  // lstat, even a dangling link counts as taken.
  if (::lstat(target_.c_str(), &info) == 0) return kFileAlreadyExists;
  if (errno != ENOENT) return OutputOpenError(errno);
  bool folder_refused = false;
  return CreateTemporary(FolderOf(target_), mode, static_cast<uid_t>(-1), static_cast<gid_t>(-1),
                         &folder_refused);
}

ErrorNumber OutputFile::OpenInPlace(UniqueFd fd) {
  struct stat info;
  fd_ = std::move(fd);
  cuttable_ = ::fstat(fd_.get(), &info) == 0 && S_ISREG(info.st_mode);
  replace_pending_ = true;
  return kNone;
}

ErrorNumber OutputFile::CreateTemporary(const std::string& folder, mode_t mode, uid_t owner,
                                        gid_t group, bool* folder_refused) {
  std::string name = folder + "/.tabrxed-XXXXXX";
  // The file is made in the target's own folder because rename cannot cross file systems.
  UniqueFd fd(::mkostemp(name.data(), O_CLOEXEC));
  if (!fd.is_open()) {
    const int failure = errno;
    const bool refused = failure == EACCES || failure == EPERM || failure == ENOSPC ||
                         failure == EDQUOT || failure == EMLINK;
    // Without an old file open there is nothing to write in place, so the same failure becomes an
    // error.
    if (refused && old_fd_.is_open()) {
      *folder_refused = true;
      return kNone;
    }
    old_fd_.Reset();
    return OutputOpenError(failure);
  }
  temporary_ = name;
  RegisterTemporaryFile(temporary_.c_str());
  fd_ = std::move(fd);
  struct stat info;
  // Ownership goes before the mode bits, since changing it can clear the set-user-ID and
  // set-group-ID bits.
  if (::fstat(fd_.get(), &info) == 0) {
    // Keeping the old owner is only possible for root; the mode bits always.
    if ((owner != static_cast<uid_t>(-1) && owner != info.st_uid) ||
        (group != static_cast<gid_t>(-1) && group != info.st_gid))
      (void)::fchown(fd_.get(), owner, group);
  }
  (void)::fchmod(fd_.get(), mode);
  replace_pending_ = true;
  cuttable_ = false;  // it starts empty
  return kNone;
}

ErrorNumber OutputFile::CutIfPending() {
  if (!replace_pending_) return kNone;
  replace_pending_ = false;
  if (cuttable_) {
    if (::ftruncate(fd_.get(), 0) != 0) return FileWriteError(errno);
    // Truncating does not move the file offset.
    if (::lseek(fd_.get(), 0, SEEK_SET) < 0) return FileWriteError(errno);
  }
  return kNone;
}

ErrorNumber OutputFile::Write(std::string_view bytes) {
  if (ErrorNumber error = CutIfPending(); error != kNone) return error;
  ByteTransfer sent = WriteAllBytes(fd_.get(), bytes);
  // A short count with error 0 is a failure too; FileWriteError turns that 0 into kDiskFull.
  if (sent.count < bytes.size() || sent.error != 0) return FileWriteError(sent.error);
  return kNone;
}

ErrorNumber OutputFile::Finish() {
  // Needed when nothing was written: the old contents must still go.
  ErrorNumber error = CutIfPending();
  if (writes_in_place()) {
    if (int failure = fd_.Close(); failure != 0 && error == kNone) error = FileWriteError(failure);
    CloseAll();
    return error;
  }
  // The new bytes are on the disk before they take the old file's place.
  if (error == kNone && ::fsync(fd_.get()) != 0 && errno != EINVAL) error = FileWriteError(errno);
  if (error == kNone) {
    if (int failure = fd_.Close(); failure != 0) error = FileWriteError(failure);
  }
  if (error == kNone) error = PutInPlace();
  if (error != kNone) {
    RemoveTemporary();
    CloseAll();
    return error;
  }
  // Done only once the temporary name is gone from the folder; clearing temporary_ then keeps the
  // destructor from removing anything.
  UnregisterTemporaryFile(temporary_.c_str());
  temporary_.clear();
  SyncFolder(FolderOf(target_));
  CloseAll();
  return kNone;
}

ErrorNumber OutputFile::PutInPlace() {
  if (!keep_existing_) {
    return ::rename(temporary_.c_str(), target_.c_str()) == 0 ? kNone : OutputOpenError(errno);
  }
  if (::renameat2(AT_FDCWD, temporary_.c_str(), AT_FDCWD, target_.c_str(), RENAME_NOREPLACE) == 0)
    return kNone;
  int failure = errno;
  // A file system that cannot rename without replacing can still make a second name.
  if (failure == EINVAL || failure == ENOSYS) {
    // Like the rename above, link fails with EEXIST if the name is taken, so no file is
    // overwritten.
    if (::link(temporary_.c_str(), target_.c_str()) == 0) {
      ::unlink(temporary_.c_str());
      return kNone;
    }
    failure = errno;
  }
  return failure == EEXIST ? kFileAlreadyExists : OutputOpenError(failure);
}

ErrorNumber OutputFile::Abandon(std::string_view buffered) {
  ErrorNumber error = kNone;
  if (!writes_in_place()) {
    RemoveTemporary();
  } else if (!(cuttable_ && replace_pending_) && !buffered.empty()) {
    error = Write(buffered);
  }
  CloseAll();
  return error;
}

void OutputFile::CloseAll() {
  fd_.Reset();
  old_fd_.Reset();
}

void OutputFile::RemoveTemporary() {
  fd_.Reset();
  ::unlink(temporary_.c_str());
  // Follows the unlink, so the name stays registered for as long as the file may exist.
  UnregisterTemporaryFile(temporary_.c_str());
  temporary_.clear();
}

}  // namespace tabrxed
