// Placeholder until the graphics screen lands.
#include "services/graphics_screen.h"

namespace tabrxed {
void DrawBox(int, int, int, int, int, std::source_location) {}
void FillBox(int, int, int, int, int, std::source_location) {}
void SetDrawObserver(DrawObserver) {}
}  // namespace tabrxed
