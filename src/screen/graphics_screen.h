// Rectangles and text drawn straight onto the graphics screen, and its picture kept and put
// back. Only while the graphics screen is selected; otherwise error 5.
#pragma once

#include <functional>
#include <source_location>
#include <string_view>

#include "screen/canvas.h"

namespace tabrxed {

// The one-pixel outline; corners in either order; what lies off screen is not drawn.
void DrawBox(int x1, int y1, int x2, int y2, int colour,
             std::source_location where = std::source_location::current());
void FillBox(int x1, int y1, int x2, int y2, int colour,
             std::source_location where = std::source_location::current());

// FillBox, and the box is the cursor's mark (Canvas::SetMark), which a coarse picture of the
// canvas keeps whole.
void FillMark(int x1, int y1, int x2, int y2, int colour,
              std::source_location where = std::source_location::current());

// Text on the 40x25 text grid from (row, column), 1-based, in colour fg on bg: the console's
// cursor stays where it is and no console text is written; what lies beyond the grid is left
// out.
void DrawText(int row, int column, std::string_view text, int fg, int bg,
              std::source_location where = std::source_location::current());

// The picture as it stands, and the same put back: for what is shown over it for a while.
Canvas SavePicture(std::source_location where = std::source_location::current());
void RestorePicture(const Canvas& picture,
                    std::source_location where = std::source_location::current());

// Sees every DrawBox and FillBox that is carried out (tests count the repaints with it).
enum class DrawOperation { kDrawBox, kFillBox };
using DrawObserver =
    std::function<void(DrawOperation op, int x1, int y1, int x2, int y2, int colour)>;
void SetDrawObserver(DrawObserver observer);  // an empty observer removes it

}  // namespace tabrxed
