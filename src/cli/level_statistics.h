// What --stats tells of a level set: for each level the bricks of each kind and the hits a ball
// needs to break them all (a normal brick one, a double-hit brick two; a solid brick never
// breaks), then a warning for a level that has no brick a ball can break and for cells whose
// codes no brick has (0 to 3), which the editor and the exports take as empty.
#pragma once

#include <string>

#include "editor/level_set.h"

namespace tabrxed {

struct LevelStatistics {
  std::string text;  // lines ended by LF
  bool warns = false;
};

LevelStatistics CountLevels(const LevelSet& levels);

}  // namespace tabrxed
