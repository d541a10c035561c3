// Recovery files: where work that an end of the program, or a choice that replaces the levels,
// would lose is kept. They live in the recovery folder, $XDG_STATE_HOME/tabrxed
// (~/.local/state/tabrxed by default), made with mode 700 when missing and trusted only while
// it is the user's own and neither its group nor others may write it (a symbolic link to such
// a folder is followed); each is named by the local date and time it was written,
// recovered-YYYYMMDD-HHMMSS.dat, with -2, -3 ... added when that name is taken, written with
// mode 600 and never in place of another file. The folder keeps the newest kKeptRecoveryFiles.
#pragma once

#include <sys/stat.h>

#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tabrxed {

inline constexpr std::size_t kKeptRecoveryFiles = 20;

// The recovery folder from the environment: $XDG_STATE_HOME/tabrxed when it is an absolute
// path, else $HOME/.local/state/tabrxed (HOME from the password database when unset); nothing
// when there is no home at all.
std::optional<std::string> RecoveryFolder();

// "recovered-YYYYMMDD-HHMMSS.dat" for the first attempt, "...-HHMMSS-N.dat" for attempt N.
std::string RecoveryFileName(const std::tm& local_time, int attempt);

// Whether name is one that RecoveryFileName gives.
bool IsRecoveryFileName(std::string_view name);

// Why the folder at path, whose status is info, may not hold recovery files: empty for a
// folder of the user's that neither group nor others may write; else "the folder PATH belongs
// to another user" or "the folder PATH is writable by others".
std::string FolderDistrust(const std::string& path, const struct stat& info);

// Removes the oldest recovery files (by their time of writing, then their names) until the
// folder holds at most keep; other files stay.
void PruneRecoveryFiles(const std::string& folder, std::size_t keep);

struct RecoveryOutcome {
  std::string path;         // the file written, when it was
  std::string failure;      // why not, otherwise
  bool distrusted = false;  // the failure is the folder's distrust (FolderDistrust)
};

// Writes bytes as a new recovery file named by now, then prunes the folder.
RecoveryOutcome WriteRecoveryFile(std::string_view bytes, std::time_t now);

struct RecoveryFileEntry {
  std::string path;
  struct timespec written;  // its time of writing
};

struct RecoveryListing {
  std::string folder;
  std::vector<RecoveryFileEntry> files;  // newest first, as the pruning orders them
  int error = 0;         // the errno of opening the folder (ENOENT: there is none yet)
  std::string distrust;  // why the folder is not trusted (FolderDistrust); no files then
};

// The recovery files in the recovery folder, for reading them again.
RecoveryListing ListRecoveryFiles();

}  // namespace tabrxed
