/*
 * Keeps a copy of the level set as last stored in the editor's state and finds unsaved changes by
 * comparing the live set with it, so that an edit has no flag to set.
 */
#include "editor/unsaved_changes.h"

#include "editor/editor_state.h"
#include "editor/level_file.h"
#include "program/unsaved_work.h"

namespace tabrxed {
namespace {

constexpr UnsavedWork::Question kCloseQuestion{
    .title = "tabrxed",
    .text = "The levels have changes that are not saved in a level file.",
    .leave = "Leave without saving",
    .stay = "Keep editing",
};

}  // namespace

void RememberStoredLevels(EditorState& editor, const LevelSet& levels) { editor.stored = levels; }

void RememberSavedLevels(EditorState& editor, const LevelSet& levels,
                         const std::string& host_path) {
  RememberStoredLevels(editor, levels);
  editor.current_file = CurrentFile{host_path};
}

void ForgetStoredLevels(EditorState& editor) { editor.stored = LevelSet(); }

bool HasUnsavedChanges(const EditorState& editor, const LevelSet& levels) {
  return !(levels == editor.stored);
}

// The callbacks hold references, not copies, so each call judges and writes the levels as they are
// at that moment.
void WatchUnsavedChanges(const EditorState& editor, const LevelSet& levels) {
  SetUnsavedWork({
      .pending = [&editor, &levels] { return HasUnsavedChanges(editor, levels); },
      .file_bytes = [&levels] { return LevelFileBytes(levels); },
      .question = kCloseQuestion,
  });
}

}  // namespace tabrxed
