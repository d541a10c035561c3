// Recovery files: where work that an end of the program would lose is kept. They live in the
// recovery folder, $XDG_STATE_HOME/tabrxed (~/.local/state/tabrxed by default), made with mode
// 700 when missing; each is named by the local date and time it was written,
// recovered-YYYYMMDD-HHMMSS.dat, with -2, -3 ... added when that name is taken, written with
// mode 600 and never in place of another file. The folder keeps the newest kKeptRecoveryFiles.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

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

// Removes the oldest recovery files (by their time of writing, then their names) until the
// folder holds at most keep; other files stay.
void PruneRecoveryFiles(const std::string& folder, std::size_t keep);

struct RecoveryOutcome {
  std::string path;     // the file written, when it was
  std::string failure;  // why not, otherwise
};

// Writes bytes as a new recovery file named by now, then prunes the folder.
RecoveryOutcome WriteRecoveryFile(std::string_view bytes, std::time_t now);

}  // namespace tabrxed
