#include "program/recovery_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <tuple>
#include <vector>

#include "common/error_numbers.h"
#include "common/signal_guard.h"
#include "files/byte_io.h"
#include "files/file_calls.h"
#include "files/home_folder.h"
#include "files/host_errors.h"
#include "files/unique_fd.h"

namespace tabrxed {
namespace {

constexpr std::string_view kPrefix = "recovered-";
constexpr std::string_view kExtension = ".dat";
constexpr std::size_t kStampLength = 15;  // YYYYMMDD-HHMMSS
constexpr int kMaxAttempts = 1000;

std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// Makes the folder and the folders above it that are missing, each with mode 700; 0 or the
// errno. *made_last tells whether the folder itself was made here.
int MakeFolders(const std::string& folder, bool* made_last) {
  *made_last = false;
  for (std::size_t end = 1; end != std::string::npos;) {
    end = folder.find('/', end + 1);
    const std::string part = folder.substr(0, end);
    if (::mkdir(part.c_str(), 0700) == 0) {
      *made_last = end == std::string::npos;
      // The folder itself gets its mode through its descriptor, once it is known to be ours.
      if (!*made_last) (void)::chmod(part.c_str(), 0700);  // whatever the umask
      continue;
    }
    if (errno != EEXIST) return errno;
    struct stat info;
    if (::stat(part.c_str(), &info) != 0) return errno;
    if (!S_ISDIR(info.st_mode)) return ENOTDIR;
  }
  return 0;
}

bool AllDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A recovery file found in the folder, with what orders it: newest first.
struct Found {
  std::string name;
  struct timespec written;
  std::string stamp;
  long attempt;
  auto Key() const { return std::tie(written.tv_sec, written.tv_nsec, stamp, attempt); }
};

// The recovery files in the folder open as folder_fd, newest first; symbolic links and
// whatever else is no regular file are left out.
std::vector<Found> FindRecoveryFiles(int folder_fd) {
  std::vector<Found> files;
  UniqueFd own(::fcntl(folder_fd, F_DUPFD_CLOEXEC, 0));  // the listing reads and closes its own
  DIR* listing = own.is_open() ? ::fdopendir(own.get()) : nullptr;
  if (listing == nullptr) return files;
  (void)own.Release();
  while (const struct dirent* entry = ::readdir(listing)) {
    const std::string name = entry->d_name;
    if (!IsRecoveryFileName(name)) continue;
    struct stat info;
    if (::fstatat(folder_fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(info.st_mode))
      continue;
    const std::string_view rest = std::string_view(name).substr(kPrefix.size());
    std::string_view attempt =
        rest.substr(kStampLength, rest.size() - kStampLength - kExtension.size());
    long number = 1;
    if (!attempt.empty()) number = std::atol(std::string(attempt.substr(1, 9)).c_str());
    files.push_back({name, info.st_mtim, std::string(rest.substr(0, kStampLength)), number});
  }
  ::closedir(listing);
  std::sort(files.begin(), files.end(),
            [](const Found& a, const Found& b) { return a.Key() > b.Key(); });
  return files;
}

void PruneFolder(int folder_fd, std::size_t keep) {
  const std::vector<Found> files = FindRecoveryFiles(folder_fd);
  for (std::size_t i = keep; i < files.size(); ++i) ::unlinkat(folder_fd, files[i].name.c_str(), 0);
}

// Writes bytes as the new file name in the folder open as folder_fd (folder is its path, for
// the signal guard), with mode 600: a temporary file first, which takes the name only once it
// is complete, so that no half-written recovery file is ever found. kNone, kFileAlreadyExists
// when the name is taken, or the error.
ErrorNumber WriteNewFile(int folder_fd, const std::string& folder, const std::string& name,
                         std::string_view bytes) {
  static unsigned serial = 0;
  UniqueFd fd;
  std::string temporary, registered;
  for (int attempt = 0; attempt < kMaxAttempts && !fd.is_open(); ++attempt) {
    temporary = ".tabrxed-" + std::to_string(::getpid()) + "-" + std::to_string(++serial);
    // A signal must not come between the file's making and its registration for removal.
    GuardedSignalsHeld held;
    fd.Reset(::openat(folder_fd, temporary.c_str(),
                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (fd.is_open()) {
      registered = folder + "/" + temporary;
      RegisterTemporaryFile(registered.c_str());
    } else if (errno != EEXIST) {
      return OutputOpenError(errno);
    }
  }
  if (!fd.is_open()) return ErrorNumber::kFileAlreadyExists;
  const auto give_up = [&](ErrorNumber error) {
    fd.Reset();
    ::unlinkat(folder_fd, temporary.c_str(), 0);
    UnregisterTemporaryFile(registered.c_str());
    return error;
  };
  (void)::fchmod(fd.get(), 0600);  // whatever the umask
  if (ByteTransfer sent = WriteAllBytes(fd.get(), bytes); sent.count < bytes.size())
    return give_up(FileWriteError(sent.error));
  if (int failure = SyncFile(fd.get()); failure != 0) return give_up(FileWriteError(failure));
  if (int failure = fd.Close(); failure != 0) return give_up(FileWriteError(failure));
  if (int failure = RenameWithoutReplacing(folder_fd, temporary.c_str(), folder_fd, name.c_str());
      failure != 0)
    return give_up(failure == EEXIST ? ErrorNumber::kFileAlreadyExists : OutputOpenError(failure));
  UnregisterTemporaryFile(registered.c_str());
  (void)::fsync(folder_fd);
  return ErrorNumber::kNone;
}

}  // namespace

std::optional<std::string> RecoveryFolder() {
  const char* state = std::getenv("XDG_STATE_HOME");
  // A relative path is no valid setting and counts as none.
  if (state != nullptr && state[0] == '/') return WithoutTrailingSlashes(state) + "/tabrxed";
  std::string home = HomeFolder();
  if (home.empty()) return std::nullopt;
  home = WithoutTrailingSlashes(home);
  return (home == "/" ? "" : home) + "/.local/state/tabrxed";
}

std::string RecoveryFileName(const std::tm& local_time, int attempt) {
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local_time);
  std::string name = std::string(kPrefix) + stamp;
  if (attempt > 1) name += "-" + std::to_string(attempt);
  return name + std::string(kExtension);
}

bool IsRecoveryFileName(std::string_view name) {
  if (!name.starts_with(kPrefix) || !name.ends_with(kExtension)) return false;
  name.remove_prefix(kPrefix.size());
  name.remove_suffix(kExtension.size());
  if (name.size() < kStampLength || !AllDigits(name.substr(0, 8)) || name[8] != '-' ||
      !AllDigits(name.substr(9, 6)))
    return false;
  name.remove_prefix(kStampLength);
  return name.empty() || (name[0] == '-' && AllDigits(name.substr(1)));
}

std::string FolderDistrust(const std::string& path, const struct stat& info) {
  if (info.st_uid != ::geteuid()) return "the folder " + path + " belongs to another user";
  if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0)
    return "the folder " + path + " is writable by others";
  return {};
}

void PruneRecoveryFiles(const std::string& folder, std::size_t keep) {
  const UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.is_open()) PruneFolder(fd.get(), keep);
}

RecoveryOutcome WriteRecoveryFile(std::string_view bytes, std::time_t now) {
  const std::optional<std::string> folder = RecoveryFolder();
  if (!folder) return {{}, "there is no home folder to keep them in"};
  bool made = false;
  if (int failure = MakeFolders(*folder, &made); failure != 0)
    return {{}, *folder + ": " + std::strerror(failure)};
  // From here on everything goes through one descriptor of the folder, so that the folder
  // checked is the one written into, whatever is renamed meanwhile. A folder just made is no
  // link: if it is one by now, someone else put it there, and O_NOFOLLOW refuses it. A folder
  // that was there may be a link to a folder of the user's, which is followed; the status of
  // the descriptor then tells whose folder was reached.
  const UniqueFd fd(
      ::open(folder->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | (made ? O_NOFOLLOW : 0)));
  if (!fd.is_open()) return {{}, *folder + ": " + std::strerror(errno)};
  struct stat info;
  if (::fstat(fd.get(), &info) != 0) return {{}, *folder + ": " + std::strerror(errno)};
  if (made && info.st_uid == ::geteuid()) {
    (void)::fchmod(fd.get(), 0700);  // whatever the umask
    info.st_mode = (info.st_mode & ~07777) | 0700;
  }
  if (std::string distrust = FolderDistrust(*folder, info); !distrust.empty())
    return {{}, distrust, true};
  std::tm local{};
  ::localtime_r(&now, &local);
  for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
    const std::string name = RecoveryFileName(local, attempt);
    const ErrorNumber error = WriteNewFile(fd.get(), *folder, name, bytes);
    if (error == ErrorNumber::kFileAlreadyExists) continue;
    if (error != ErrorNumber::kNone)
      return {{}, *folder + "/" + name + ": " + std::string(ErrorMessageText(error))};
    PruneFolder(fd.get(), kKeptRecoveryFiles);
    return {*folder + "/" + name, {}};
  }
  return {{}, *folder + ": every name for this second is taken"};
}

RecoveryListing ListRecoveryFiles() {
  RecoveryListing listing;
  const std::optional<std::string> folder = RecoveryFolder();
  if (!folder) {
    listing.error = ENOENT;
    return listing;
  }
  listing.folder = *folder;
  // Judged and read through one descriptor, as the writing is.
  const UniqueFd fd(::open(folder->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  struct stat info;
  if (!fd.is_open() || ::fstat(fd.get(), &info) != 0) {
    listing.error = errno;
    return listing;
  }
  listing.distrust = FolderDistrust(*folder, info);
  if (!listing.distrust.empty()) return listing;
  for (const Found& found : FindRecoveryFiles(fd.get()))
    listing.files.push_back({*folder + "/" + found.name, found.written});
  return listing;
}

}  // namespace tabrxed
