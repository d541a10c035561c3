#include "files/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <vector>

#include "common/signal_guard.h"
#include "files/file_calls.h"
#include "files/host_errors.h"

namespace tabrxed {
namespace {

using enum ErrorNumber;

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

bool Gone(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) != 0 && errno == ENOENT;
}

void SyncFolder(const std::string& folder) {
  const UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.is_open()) (void)::fsync(fd.get());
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

ErrorNumber OutputFile::Open(const std::string& host_path, const Patience& patience) {
  (void)Abandon({}, Patience{});  // what an earlier attempt left
  way_ = Way::kDevice;
  old_length_ = written_ = 0;
  old_bytes_.clear();
  keep_existing_ = false;
  if (int failure = FollowLinks(host_path, &target_); failure != 0) return OutputOpenError(failure);
  struct stat info;
  if (::stat(target_.c_str(), &info) == 0) return OpenExisting(info, patience);
  if (errno != ENOENT) return OutputOpenError(errno);
  mode_t mask = ::umask(0);
  ::umask(mask);
  bool folder_refused = false;
  return CreateTemporary(FolderOf(target_), 0666 & ~mask, static_cast<uid_t>(-1),
                         static_cast<gid_t>(-1), &folder_refused);
}

ErrorNumber OutputFile::OpenNew(const std::string& host_path, mode_t mode) {
  (void)Abandon({}, Patience{});
  way_ = Way::kDevice;
  old_length_ = written_ = 0;
  old_bytes_.clear();
  keep_existing_ = true;
  target_ = host_path;
  struct stat info;
  if (::lstat(target_.c_str(), &info) == 0) return kFileAlreadyExists;
  if (errno != ENOENT) return OutputOpenError(errno);
  bool folder_refused = false;
  return CreateTemporary(FolderOf(target_), mode, static_cast<uid_t>(-1), static_cast<gid_t>(-1),
                         &folder_refused);
}

ErrorNumber OutputFile::OpenExisting(const struct stat& info, const Patience& patience) {
  if (S_ISDIR(info.st_mode)) return kAccessError;
  if (S_ISFIFO(info.st_mode)) return OpenFifo(patience);
  const bool regular = S_ISREG(info.st_mode);
  // A file without any write permission is read-only, for every user.
  if (regular && (info.st_mode & 0222) == 0) return kAccessError;
  // Never waiting here: a device that is not ready is waited for with patience later.
  constexpr int kFlags = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  // A regular file is opened for reading too, to keep its old bytes if it is written in place.
  bool readable = regular;
  UniqueFd fd(HostOpen(target_.c_str(), (regular ? O_RDWR : O_WRONLY) | kFlags));
  if (!fd.is_open() && regular && errno == EACCES) {
    readable = false;
    fd.Reset(HostOpen(target_.c_str(), O_WRONLY | kFlags));
  }
  if (!fd.is_open()) return OutputOpenError(errno);
  struct stat opened;
  if (::fstat(fd.get(), &opened) != 0) return FileWriteError(errno);
  if (!S_ISREG(opened.st_mode)) {
    way_ = Way::kDevice;
    fd_ = std::move(fd);
    return kNone;
  }
  if (!LockOpenFile(fd.get(), true)) return kPermissionDenied;
  // Other names of the same file must see the new bytes; a file of another user would change
  // hands if a replacement took its place.
  const uid_t me = ::geteuid();
  if (opened.st_nlink > 1 || (me != 0 && opened.st_uid != me))
    return WriteInPlace(std::move(fd), readable);
  old_fd_ = std::move(fd);
  bool folder_refused = false;
  const ErrorNumber error = CreateTemporary(FolderOf(target_), opened.st_mode & 07777,
                                            opened.st_uid, opened.st_gid, &folder_refused);
  if (folder_refused) return WriteInPlace(std::move(old_fd_), readable);
  return error;
}

// A FIFO opens for writing only once a reader has it open: until then it is tried again at
// every look for Ctrl+Break, and the patience's time limit is a device timeout.
ErrorNumber OutputFile::OpenFifo(const Patience& patience) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(patience.timeout_ms);
  for (;;) {
    fd_.Reset(HostOpen(target_.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd_.is_open()) break;
    if (errno == EINTR) continue;
    if (errno != ENXIO) return OutputOpenError(errno);
    if (patience.timeout_ms >= 0 && Clock::now() >= deadline) return kDeviceTimeout;
    Patience one_look = patience;
    if (patience.timeout_ms >= 0) {
      auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
      one_look.timeout_ms = static_cast<int>(std::max<long long>(left.count(), 0));
    }
    (void)AwaitReady(-1, 0, one_look);
  }
  way_ = Way::kDevice;
  return kNone;
}

ErrorNumber OutputFile::WriteInPlace(UniqueFd fd, bool readable) {
  // Without its old bytes the file could not be given back if the output fails.
  if (!readable) return kAccessError;
  struct stat info;
  if (::fstat(fd.get(), &info) != 0) return FileWriteError(errno);
  way_ = Way::kInPlace;
  fd_ = std::move(fd);
  old_length_ = info.st_size;
  return kNone;
}

ErrorNumber OutputFile::CreateTemporary(const std::string& folder, mode_t mode, uid_t owner,
                                        gid_t group, bool* folder_refused) {
  std::string name = folder + "/.tabrxed-XXXXXX";
  int failure = 0;
  {
    // A signal must not come between the file's making and its registration for removal.
    GuardedSignalsHeld held;
    fd_.Reset(HostMakeTemporary(name.data(), O_CLOEXEC));
    if (fd_.is_open()) {
      temporary_ = name;
      RegisterTemporaryFile(temporary_.c_str());
    } else {
      failure = errno;
    }
  }
  if (!fd_.is_open()) {
    // A folder that refuses new entries may still let its files be written; no room for one
    // (ENOSPC, EDQUOT, EMLINK) is no reason to write in place: the old file stays untouched.
    if ((failure == EACCES || failure == EPERM) && old_fd_.is_open()) {
      *folder_refused = true;
      return kNone;
    }
    old_fd_.Reset();
    return OutputOpenError(failure);
  }
  way_ = Way::kReplacement;
  struct stat info;
  if (::fstat(fd_.get(), &info) == 0) {
    // Keeping the old owner is only possible for root; the mode bits always.
    if ((owner != static_cast<uid_t>(-1) && owner != info.st_uid) ||
        (group != static_cast<gid_t>(-1) && group != info.st_gid))
      (void)::fchown(fd_.get(), owner, group);
  }
  (void)::fchmod(fd_.get(), mode);
  return kNone;
}

ErrorNumber OutputFile::KeepOldBytes(std::size_t count) {
  const off_t wanted_end = std::min<off_t>(old_length_, written_ + static_cast<off_t>(count));
  while (static_cast<off_t>(old_bytes_.size()) < wanted_end) {
    char block[8192];
    const off_t from = static_cast<off_t>(old_bytes_.size());
    const std::size_t size =
        static_cast<std::size_t>(std::min<off_t>(wanted_end - from, sizeof block));
    const ssize_t n = HostReadAt(fd_.get(), block, size, from);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return FileReadError(errno);
    if (n == 0) {  // shorter than it was: the rest is not there to keep
      old_length_ = from;
      break;
    }
    old_bytes_.append(block, static_cast<std::size_t>(n));
  }
  return kNone;
}

ErrorNumber OutputFile::PutBackOldBytes() {
  std::size_t done = 0;
  while (done < old_bytes_.size()) {
    const ssize_t n = HostWriteAt(fd_.get(), old_bytes_.data() + done, old_bytes_.size() - done,
                                  static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return FileWriteError(n < 0 ? errno : 0);
    done += static_cast<std::size_t>(n);
  }
  if (HostTruncate(fd_.get(), old_length_) != 0) return FileWriteError(errno);
  if (int failure = SyncFile(fd_.get()); failure != 0) return FileWriteError(failure);
  return kNone;
}

ErrorNumber OutputFile::Write(std::string_view bytes, const Patience& patience) {
  if (!is_open()) return kNone;
  if (way_ == Way::kInPlace) {
    if (ErrorNumber error = KeepOldBytes(bytes.size()); error != kNone) return GiveUp(error);
  }
  const ByteTransfer sent =
      WriteAllBytes(fd_.get(), bytes, way_ == Way::kDevice ? patience : Patience{});
  written_ += static_cast<off_t>(sent.count);
  if (sent.count < bytes.size() || sent.error != 0) return GiveUp(FileWriteError(sent.error));
  return kNone;
}

ErrorNumber OutputFile::Finish() {
  if (!is_open()) return kNone;
  switch (way_) {
    case Way::kReplacement:
      return FinishReplacement();
    case Way::kInPlace:
      return FinishInPlace();
    case Way::kDevice:
      break;
  }
  const int failure = fd_.Close();
  CloseAll();
  return failure == 0 ? kNone : FileWriteError(failure);
}

ErrorNumber OutputFile::FinishReplacement() {
  // The new bytes are on the disk before they take the old file's place.
  if (int failure = SyncFile(fd_.get()); failure != 0) return GiveUp(FileWriteError(failure));
  // Another program may have taken the temporary file away meanwhile; its bytes are lost.
  struct stat info;
  if (::fstat(fd_.get(), &info) == 0 && info.st_nlink == 0) return GiveUp(kDeviceIoError);
  if (int failure = fd_.Close(); failure != 0) return GiveUp(FileWriteError(failure));
  if (const int failure = PutInPlace(); failure != 0) {
    if (failure == EEXIST && keep_existing_) return GiveUp(kFileAlreadyExists);
    if (failure == ENOENT && Gone(temporary_) && !Gone(FolderOf(target_)))
      return GiveUp(kDeviceIoError);
    return GiveUp(OutputOpenError(failure));
  }
  UnregisterTemporaryFile(temporary_.c_str());
  temporary_.clear();
  SyncFolder(FolderOf(target_));
  CloseAll();
  return kNone;
}

int OutputFile::PutInPlace() {
  if (!keep_existing_) return HostRename(temporary_.c_str(), target_.c_str()) == 0 ? 0 : errno;
  return RenameWithoutReplacing(AT_FDCWD, temporary_.c_str(), AT_FDCWD, target_.c_str());
}

ErrorNumber OutputFile::FinishInPlace() {
  // The new bytes are on the disk (a delayed "Disk full" shows here, while the old bytes can
  // still be put back) before the old ones behind them are cut off.
  if (int failure = SyncFile(fd_.get()); failure != 0) return GiveUp(FileWriteError(failure));
  if (HostTruncate(fd_.get(), written_) != 0) return GiveUp(FileWriteError(errno));
  // The new bytes are whole by now: a failure from here on is told, and they stay.
  int failure = SyncFile(fd_.get());
  if (int closing = fd_.Close(); failure == 0) failure = closing;
  CloseAll();
  return failure == 0 ? kNone : FileWriteError(failure);
}

ErrorNumber OutputFile::GiveUp(ErrorNumber failure) {
  (void)Abandon({}, Patience{});
  return failure;
}

ErrorNumber OutputFile::Abandon(std::string_view buffered, const Patience& patience) {
  ErrorNumber error = kNone;
  switch (way_) {
    case Way::kReplacement:
      if (!temporary_.empty()) RemoveTemporary();
      break;
    case Way::kInPlace:
      if (is_open() && written_ > 0) error = PutBackOldBytes();
      break;
    case Way::kDevice:
      if (is_open() && !buffered.empty()) {
        const ByteTransfer sent = WriteAllBytes(fd_.get(), buffered, patience);
        if (sent.count < buffered.size() || sent.error != 0) error = FileWriteError(sent.error);
      }
      break;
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
  UnregisterTemporaryFile(temporary_.c_str());
  temporary_.clear();
}

}  // namespace tabrxed
