// Unsaved changes: the level set differs, cell for cell, from the one last loaded from or saved
// to a level file in this run (the all-empty set before any). A cell changed and changed back
// is no change.
#pragma once

#include <string>

#include "editor/level_set.h"

namespace tabrxed {

struct EditorState;  // which keeps the stored set

// The level set has just been loaded from or saved to a level file.
void RememberStoredLevels(EditorState& editor, const LevelSet& levels);

// The level set has just been saved to the level file at host_path, now the current file.
void RememberSavedLevels(EditorState& editor, const LevelSet& levels, const std::string& host_path);

// Back to the start of a run: the all-empty set counts as stored.
void ForgetStoredLevels(EditorState& editor);

bool HasUnsavedChanges(const EditorState& editor, const LevelSet& levels);

// Tells the services of the level set's unsaved changes, so that a close of the window asks
// first and a confirmed exit or an end that the user did not choose keeps them (levels must
// outlive the run, and so must the editor's state).
void WatchUnsavedChanges(const EditorState& editor, const LevelSet& levels);

}  // namespace tabrxed
