// The level file: the whole level set as 384 numbers, one a line, in file order.
#pragma once

#include <optional>
#include <string>

#include "editor/editor_state.h"
#include "editor/level_set.h"

namespace tabrxed {

// Both ask for the file name, and the file becomes the current file of the editor's state, its
// levels the stored set.
void SaveLevels(const LevelSet& levels, EditorState& editor);
// All or nothing: the cells change only once all 384 numbers have been read.
void LoadLevels(LevelSet& levels, EditorState& editor);
// The load's reading, from a channel already open for input, which it closes: a level file
// named elsewhere (on the command line) reads by the same rules. The host path of the level
// file read, whose levels become the stored set; nothing for a device.
std::optional<std::string> ReadLevels(LevelSet& levels, int channel, EditorState& editor);

// The bytes of the level file that SaveLevels writes to a disk file.
std::string LevelFileBytes(const LevelSet& levels);

}  // namespace tabrxed
