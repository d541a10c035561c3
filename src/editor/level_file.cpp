// Placeholder until the level file lands.
#include "editor/level_file.h"

namespace tabrxed {
void SaveLevels(const LevelSet&) {}
void LoadLevels(LevelSet&) {}
}  // namespace tabrxed
