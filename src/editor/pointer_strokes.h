// Turns the mouse into strokes over the grid editor's cells: pressing the left or the right
// button enters the cell under the pointer, and moving with that button held enters every cell
// that the straight way from the last position crosses, in order, so that a quick drag leaves
// no gaps. Cells beside the grid are left out; other buttons, and a second button pressed
// during a stroke, do nothing.
#pragma once

#include <vector>

#include "common/pointer.h"
#include "editor/grid_cells.h"

namespace tabrxed {

class PointerStrokes {
 public:
  enum class Button { kLeft, kRight };
  struct Step {
    GridCell cell;
    Button button;
    bool operator==(const Step&) const = default;
  };

  // The cells that the mouse entered with this event, in order.
  std::vector<Step> Follow(const PointerState& pointer);

 private:
  PointerState last_;
  bool stroke_ = false;
  Button button_ = Button::kLeft;
};

// The cells of the 16x10 lattice (the grid's and beyond) that the straight way from the middle
// of pixel (x0, y0) to the middle of pixel (x1, y1) enters, in order, without the first pixel's
// own. A way through a corner enters the diagonal cell directly.
std::vector<GridCell> CellsCrossed(int x0, int y0, int x1, int y1);

// The lattice cell of a pixel.
GridCell CellOfPixel(int x, int y);

}  // namespace tabrxed
