// The level file: the whole level set as 384 numbers, one a line, in file order.
#pragma once

#include "editor/level_set.h"

namespace tabrxed {

void SaveLevels(const LevelSet& levels);
// All or nothing: the cells change only once all 384 numbers have been read.
void LoadLevels(LevelSet& levels);
// The load's reading, from a channel already open for input, which it closes: a level file
// named elsewhere (on the command line) reads by the same rules.
void ReadLevels(LevelSet& levels, int channel);

}  // namespace tabrxed
