#include "cli/recovery_commands.h"

#include <cerrno>
#include <cstdio>

#include "cli/batch_commands.h"
#include "cli/error_line.h"
#include "common/error_stop.h"
#include "editor/editor_state.h"
#include "editor/level_edit.h"
#include "files/host_errors.h"
#include "files/text_channel.h"
#include "program/recovery_file.h"

namespace tabrxed {
namespace {

// The recovery files of a folder that can be trusted, newest first; none where there is no
// folder yet. The subject is the folder.
std::vector<RecoveryFileEntry> TrustedRecoveryFiles(CommandSubject& subject) {
  RecoveryListing listing = ListRecoveryFiles();
  subject = listing.folder.empty() ? std::string() : QuotedName(listing.folder);
  if (!listing.distrust.empty()) RaiseError(ErrorNumber::kPermissionDenied);
  if (listing.error != 0 && listing.error != ENOENT)
    RaiseError(InputOpenError(listing.error, true));
  return std::move(listing.files);
}

// The bricks of each level of a recovery file, or nothing when it does not load.
std::optional<std::array<int, 3>> BricksOf(const std::string& path) {
  LevelSet levels;
  EditorState unused_state;  // a listing keeps nothing for the menu
  CommandSubject unused;
  try {
    LoadLevelFile(levels, path, unused_state, unused);
  } catch (const RunTimeError&) {
    AbandonAllChannels();
    return std::nullopt;
  }
  std::array<int, 3> bricks{};
  for (int level = 1; level <= kLevelCount; ++level) {
    for (int count : CountBricks(levels, level))
      bricks[static_cast<std::size_t>(level - 1)] += count;
  }
  return bricks;
}

}  // namespace

void RecoverCommand(LevelSet& levels, EditorState& editor, CommandSubject& subject) {
  const std::vector<RecoveryFileEntry> files = TrustedRecoveryFiles(subject);
  if (files.empty()) RaiseError(ErrorNumber::kFileNotFound);
  // A folder that only the user may write: nobody else can put another file under the name
  // between the listing and the load.
  LoadLevelFile(levels, files.front().path, editor, subject);
  editor.current_file = CurrentFile{.path = files.front().path, .recall = false};
}

std::string RecoveredLine(std::time_t written, const std::optional<std::array<int, 3>>& bricks,
                          const std::string& path) {
  std::tm local{};
  ::localtime_r(&written, &local);
  char time_text[32];
  std::strftime(time_text, sizeof time_text, "%Y-%m-%d %H:%M:%S", &local);
  std::string line = std::string(time_text) + "  bricks";
  for (std::size_t level = 0; level < 3; ++level) {
    char count[16];
    if (bricks) {
      std::snprintf(count, sizeof count, " %3d", (*bricks)[level]);
    } else {
      std::snprintf(count, sizeof count, " %3s", "?");
    }
    line += count;
  }
  return line + "  " + path + "\n";
}

void ListRecoveredCommand(CommandSubject& subject) {
  // Every file is read before the output opens: a file that does not load leaves no channel
  // open but its own, which goes.
  std::string lines;
  for (const RecoveryFileEntry& file : TrustedRecoveryFiles(subject))
    lines += RecoveredLine(file.written.tv_sec, BricksOf(file.path), file.path);
  ShowTextCommand(lines, subject);
}

}  // namespace tabrxed
