// The level sets of the exports' worked examples and fixtures (tests/fixtures/exports).
#pragma once

#include "editor/level_set.h"

namespace tabrxed::testing {

// Codes 1, 1, 2, 3 across level 1, row 1, columns 1 to 4: the worked examples' set.
inline LevelSet WorkedLevels() {
  LevelSet levels;
  levels.SetCell(1, 1, 1, kNormal);
  levels.SetCell(1, 2, 1, kNormal);
  levels.SetCell(1, 3, 1, kDoubleHit);
  levels.SetCell(1, 4, 1, kSolid);
  return levels;
}

// Codes at both ends of the map, and a code 5 among others (CODES.ASM).
inline LevelSet MixedLevels() {
  LevelSet levels;
  levels.SetCell(1, 1, 1, kSolid);
  levels.SetCell(1, 3, 1, kDoubleHit);
  levels.SetCell(1, 4, 1, kNormal);
  levels.SetCell(2, 5, 4, kNormal);
  levels.SetCell(2, 6, 4, 5);
  levels.SetCell(3, 16, 8, kDoubleHit);
  return levels;
}

}  // namespace tabrxed::testing
