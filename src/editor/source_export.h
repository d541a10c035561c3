// The calculator sources: the level set written as Z80 assembly for one of three shells.
#pragma once

#include "editor/level_set.h"

namespace tabrxed {

enum class ShellTarget { kUsgard, kRigel, kTi86 };

void Export(const LevelSet& levels, ShellTarget target);

}  // namespace tabrxed
