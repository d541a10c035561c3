// Rectangles on the graphics screen. Only while the graphics screen is selected; otherwise
// error 5.
#pragma once

#include <source_location>

namespace tabrxed {

// The one-pixel outline; corners in either order; what lies off screen is not drawn.
void DrawBox(int x1, int y1, int x2, int y2, int colour,
             std::source_location where = std::source_location::current());
void FillBox(int x1, int y1, int x2, int y2, int colour,
             std::source_location where = std::source_location::current());

}  // namespace tabrxed
