#include "editor/unsaved_changes.h"

#include "editor/current_file.h"
#include "editor/level_file.h"
#include "program/unsaved_work.h"

namespace tabrxed {
namespace {

LevelSet stored;

constexpr UnsavedWork::Question kCloseQuestion{
    .title = "tabrxed",
    .text = "The levels have changes that are not saved in a level file.",
    .leave = "Leave without saving",
    .stay = "Keep editing",
};

}  // namespace

void RememberStoredLevels(const LevelSet& levels) { stored = levels; }

void RememberSavedLevels(const LevelSet& levels, const std::string& host_path) {
  RememberStoredLevels(levels);
  SetCurrentFile(CurrentFile{host_path});
}

void ForgetStoredLevels() { stored = LevelSet(); }

bool HasUnsavedChanges(const LevelSet& levels) { return !(levels == stored); }

void WatchUnsavedChanges(const LevelSet& levels) {
  SetUnsavedWork({
      .pending = [&levels] { return HasUnsavedChanges(levels); },
      .file_bytes = [&levels] { return LevelFileBytes(levels); },
      .question = kCloseQuestion,
  });
}

}  // namespace tabrxed
