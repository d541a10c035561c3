/*
 * Saves bytes under a time-stamped name in a per-user state folder, then deletes the oldest such
 * files. WriteRecoveryFile drives it: it finds the folder, makes it, tries names until one is
 * free, and prunes once the new file is finished, so a failed write costs no older file. Naming,
 * the name check and pruning share the prefix, extension and stamp length, so a change to the form
 * of the name must reach all three.
 */
#include "services/recovery_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <tuple>
#include <vector>

#include "common/error_numbers.h"
#include "services/file_replace.h"
#include "services/home_folder.h"

namespace tabrxed {
namespace {

constexpr std::string_view kPrefix = "recovered-";
constexpr std::string_view kExtension = ".dat";
constexpr std::size_t kStampLength = 15;  // YYYYMMDD-HHMMSS
constexpr int kMaxAttempts = 1000;

// Stops at one character, so "/" stays "/".
std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// Makes the folder and the folders above it that are missing, each with mode 700; 0 or the
// errno.
int MakeFolders(const std::string& folder) {
  // For "/a/b" the search starts at index 2 and gives "/a"; then no slash is left, end becomes
  // npos, substr yields the whole path and the loop ends.
  for (std::size_t end = 1; end != std::string::npos;) {
    end = folder.find('/', end + 1);
    const std::string part = folder.substr(0, end);
    if (::mkdir(part.c_str(), 0700) == 0) {
      (void)::chmod(part.c_str(), 0700);  // whatever the umask
      continue;
    }
    // EEXIST also comes for a plain file, hence the check below; stat follows links, so a link to
    // a folder passes. A folder already there keeps its mode.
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
  // The tuple refers to this object's members, so it must not outlive it. The attempt is compared
  // as a number, which puts 10 after 9.
  auto Key() const { return std::tie(written.tv_sec, written.tv_nsec, stamp, attempt); }
};

}  // namespace

std::optional<std::string> RecoveryFolder() {
  const char* state = std::getenv("XDG_STATE_HOME");
  // A relative path is no valid setting and counts as none.
  if (state != nullptr && state[0] == '/') return WithoutTrailingSlashes(state) + "/tabrxed";
  std::string home = HomeFolder();
  if (home.empty()) return std::nullopt;
  home = WithoutTrailingSlashes(home);
  // A home of "/" becomes empty here, so that the path does not begin with two slashes.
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
  // The length test comes first, so the index and both substr calls stay in range: 8 digits, a
  // hyphen and 6 digits make 15.
  if (name.size() < kStampLength || !AllDigits(name.substr(0, 8)) || name[8] != '-' ||
      !AllDigits(name.substr(9, 6)))
    return false;
  name.remove_prefix(kStampLength);
  return name.empty() || (name[0] == '-' && AllDigits(name.substr(1)));
}

void PruneRecoveryFiles(const std::string& folder, std::size_t keep) {
  std::vector<Found> files;
  std::error_code failure;
  for (const auto& entry : std::filesystem::directory_iterator(folder, failure)) {
    std::string name = entry.path().filename().string();
    if (!IsRecoveryFileName(name)) continue;
    struct stat info;
    const std::string path = folder + "/" + name;
    // lstat does not follow links, so a symbolic link is neither counted nor removed.
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    const std::string_view rest = std::string_view(name).substr(kPrefix.size());
    // What stands between stamp and extension: "20240102-030405-12.dat" has 22 characters, and 22
    // - 15 - 4 leaves the 3 of "-12".
    std::string_view attempt =
        rest.substr(kStampLength, rest.size() - kStampLength - kExtension.size());
    long number = 1;
    // Skips the hyphen and takes at most nine digits, which fit even a 32-bit long.
    if (!attempt.empty()) number = std::atol(std::string(attempt.substr(1, 9)).c_str());
    files.push_back({name, info.st_mtim, std::string(rest.substr(0, kStampLength)), number});
  }
  if (files.size() <= keep) return;
  std::sort(files.begin(), files.end(),
            [](const Found& a, const Found& b) { return a.Key() > b.Key(); });
  for (std::size_t i = keep; i < files.size(); ++i)
    ::unlink((folder + "/" + files[i].name).c_str());
}

RecoveryOutcome WriteRecoveryFile(std::string_view bytes, std::time_t now) {
  const std::optional<std::string> folder = RecoveryFolder();
  if (!folder) return {{}, "there is no home folder to keep them in"};
  if (int failure = MakeFolders(*folder); failure != 0)
    return {{}, *folder + ": " + std::strerror(failure)};
  std::tm local{};
  ::localtime_r(&now, &local);
  for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
    const std::string path = *folder + "/" + RecoveryFileName(local, attempt);
    OutputFile file;
    ErrorNumber error = file.OpenNew(path, 0600);
    if (error == ErrorNumber::kNone) error = file.Write(bytes, Patience{});
    if (error == ErrorNumber::kNone) error = file.Finish();
    // A taken name alone leads to the next attempt; any other error ends the call. The first
    // failing step skips those after it.
    if (error == ErrorNumber::kFileAlreadyExists) continue;
    if (error != ErrorNumber::kNone)
      return {{}, path + ": " + std::string(ErrorMessageText(error))};
    PruneRecoveryFiles(*folder, kKeptRecoveryFiles);
    return {path, {}};
  }
  return {{}, *folder + ": every name for this second is taken"};
}

}  // namespace tabrxed
