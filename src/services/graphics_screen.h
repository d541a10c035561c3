// Rectangles on the graphics screen. Only while the graphics screen is selected; otherwise
// error 5.
#pragma once

#include <functional>
#include <source_location>

namespace tabrxed {

// The one-pixel outline; corners in either order; what lies off screen is not drawn.
void DrawBox(int x1, int y1, int x2, int y2, int colour,
             std::source_location where = std::source_location::current());
void FillBox(int x1, int y1, int x2, int y2, int colour,
             std::source_location where = std::source_location::current());

// Sees every DrawBox and FillBox that is carried out (tests count the repaints with it).
enum class DrawOperation { kDrawBox, kFillBox };
using DrawObserver =
    std::function<void(DrawOperation op, int x1, int y1, int x2, int y2, int colour)>;
void SetDrawObserver(DrawObserver observer);  // an empty observer removes it

}  // namespace tabrxed
