// Unsaved changes: the level set differs, cell for cell, from the one last loaded from or saved
// to a level file in this run (the all-empty set before any). A cell changed and changed back
// is no change.
#pragma once

#include <string>

#include "editor/level_set.h"

namespace tabrxed {

// The level set has just been loaded from or saved to a level file.
void RememberStoredLevels(const LevelSet& levels);

// The level set has just been saved to the level file at host_path, now the current file.
void RememberSavedLevels(const LevelSet& levels, const std::string& host_path);

// Back to the start of a run: the all-empty set counts as stored.
void ForgetStoredLevels();

bool HasUnsavedChanges(const LevelSet& levels);

// Tells the services of the level set's unsaved changes, so that a close of the window asks
// first and a confirmed exit or an end that the user did not choose keeps them (levels must
// outlive the run).
void WatchUnsavedChanges(const LevelSet& levels);

}  // namespace tabrxed
