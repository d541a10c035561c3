// Placeholder until the exports land.
#include "editor/source_export.h"

namespace tabrxed {
void Export(const LevelSet&, ShellTarget) {}
}  // namespace tabrxed
