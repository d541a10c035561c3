// Turns the mouse into strokes over the grid editor's cells: pressing the left or the right
// button enters the cell under the pointer, and moving with that button held enters every cell
// that the straight way from the last position crosses, in order, so that a quick drag leaves
// no gaps. Cells beside the grid are left out; other buttons, and a second button pressed
// during a stroke, do nothing. A stroke pressed with Shift over the grid is a rectangle's: it
// follows the corner under the pointer (kept within the grid) and gives both corners at the
// release.
#pragma once

#include <optional>
#include <utility>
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

  struct Motion {
    // A painting stroke's cells entered, in order; a rectangle's corner under the pointer when
    // it moved to another cell.
    std::vector<Step> entered;
    Button button = Button::kLeft;  // the stroke's
    bool rectangle = false;         // of a rectangle's stroke
    bool ended = false;             // the stroke's button was released
    // At the end of a rectangle's stroke: its corners, the pressed one first.
    std::optional<std::pair<GridCell, GridCell>> corners;
    bool operator==(const Motion&) const = default;
  };

  // What the mouse did with this event.
  Motion Follow(const PointerState& pointer);

  // Whether this event presses a button (a click) rather than moving or releasing.
  bool Presses(const PointerState& pointer) const;

  // The mouse's event taken for something else: a stroke in progress ends here, and the buttons
  // held do nothing until they are released.
  void Pass(const PointerState& pointer);
  void Interrupt();

 private:
  enum class Stroke { kNone, kPaint, kRectangle, kPassed };
  Motion Begin(const PointerState& now);

  PointerState last_;
  Stroke stroke_ = Stroke::kNone;
  Button button_ = Button::kLeft;
  GridCell pressed_;  // a rectangle's
  GridCell corner_;   // a rectangle's, under the pointer last
};

// The cells of the 16x10 lattice (the grid's and beyond) that the straight way from the middle
// of pixel (x0, y0) to the middle of pixel (x1, y1) enters, in order, without the first pixel's
// own. A way through a corner enters the diagonal cell directly.
std::vector<GridCell> CellsCrossed(int x0, int y0, int x1, int y1);

// The lattice cell of a pixel.
GridCell CellOfPixel(int x, int y);

}  // namespace tabrxed
