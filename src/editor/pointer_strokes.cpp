#include "editor/pointer_strokes.h"

#include <algorithm>
#include <cstdlib>

namespace tabrxed {
namespace {

// Rounds towards minus infinity, for pixels left of or above the canvas.
int FloorDivide(long a, long b) {
  long q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return static_cast<int>(q);
}

// Positions from a host lie within a few screens of the canvas; farther ones are brought in, so
// that no way is long enough to cost anything.
PointerState Near(PointerState p) {
  constexpr int kFar = 1 << 12;
  p.x = std::clamp(p.x, -kFar, kFar);
  p.y = std::clamp(p.y, -kFar, kFar);
  return p;
}

}  // namespace

GridCell CellOfPixel(int x, int y) {
  return {FloorDivide(x, kCellWidth), FloorDivide(y, kCellHeight)};
}

std::vector<GridCell> CellsCrossed(int x0, int y0, int x1, int y1) {
  // In half pixels the middles of pixels are odd and the cell edges even, so the way never
  // starts or ends on an edge and every comparison stays exact.
  const long ax = 2L * x0 + 1, ay = 2L * y0 + 1;
  const long bx = 2L * x1 + 1, by = 2L * y1 + 1;
  const long width = 2L * kCellWidth, height = 2L * kCellHeight;
  const long dx = std::labs(bx - ax), dy = std::labs(by - ay);
  const int step_x = bx > ax ? 1 : -1, step_y = by > ay ? 1 : -1;
  GridCell cell = CellOfPixel(x0, y0);
  const GridCell end = CellOfPixel(x1, y1);
  // The next edge across each axis, as its distance from the start along that axis.
  long edge_x = step_x > 0 ? (cell.column + 1) * width - ax : ax - cell.column * width;
  long edge_y = step_y > 0 ? (cell.row + 1) * height - ay : ay - cell.row * height;
  std::vector<GridCell> cells;
  while (!(cell == end)) {
    // Which edge the way meets first: edge_x / dx against edge_y / dy.
    const long at_x = edge_x * dy, at_y = edge_y * dx;
    const bool cross_x = cell.column != end.column && (cell.row == end.row || at_x <= at_y);
    const bool cross_y = cell.row != end.row && (cell.column == end.column || at_y <= at_x);
    if (cross_x) {
      cell.column += step_x;
      edge_x += width;
    }
    if (cross_y) {
      cell.row += step_y;
      edge_y += height;
    }
    cells.push_back(cell);
  }
  return cells;
}

bool PointerStrokes::Presses(const PointerState& pointer) const {
  return (pointer.left && !last_.left) || (pointer.right && !last_.right);
}

PointerStrokes::Motion PointerStrokes::Begin(const PointerState& now) {
  Motion motion;
  button_ = now.left && !last_.left ? Button::kLeft : Button::kRight;
  const GridCell cell = CellOfPixel(now.x, now.y);
  if (!now.shift) {
    stroke_ = Stroke::kPaint;
    if (InGrid(cell)) motion.entered.push_back({cell, button_});
  } else if (InGrid(cell)) {
    stroke_ = Stroke::kRectangle;
    pressed_ = corner_ = cell;
    motion.rectangle = true;
    motion.entered.push_back({cell, button_});
  } else {
    // A rectangle needs a first corner in the grid.
    stroke_ = Stroke::kPassed;
  }
  return motion;
}

PointerStrokes::Motion PointerStrokes::Follow(const PointerState& pointer) {
  const PointerState now = Near(pointer);
  Motion motion;
  motion.rectangle = stroke_ == Stroke::kRectangle;
  const bool held = button_ == Button::kLeft ? now.left : now.right;
  if (stroke_ != Stroke::kNone && !held) {
    motion.ended = stroke_ != Stroke::kPassed;
    if (stroke_ == Stroke::kRectangle) motion.corners = {pressed_, corner_};
    stroke_ = Stroke::kNone;
  } else if (stroke_ == Stroke::kPaint) {
    for (const GridCell& cell : CellsCrossed(last_.x, last_.y, now.x, now.y)) {
      if (InGrid(cell)) motion.entered.push_back({cell, button_});
    }
  } else if (stroke_ == Stroke::kRectangle) {
    const GridCell cell = CellOfPixel(now.x, now.y);
    const GridCell corner{std::clamp(cell.column, 1, kColumnCount),
                          std::clamp(cell.row, 1, kRowCount)};
    if (!(corner == corner_)) motion.entered.push_back({corner, button_});
    corner_ = corner;
  } else if (stroke_ == Stroke::kNone && Presses(now)) {
    motion = Begin(now);
  }
  last_ = now;
  motion.button = button_;
  return motion;
}

void PointerStrokes::Pass(const PointerState& pointer) {
  last_ = Near(pointer);
  if (last_.left || last_.right) {
    stroke_ = Stroke::kPassed;
    button_ = last_.left ? Button::kLeft : Button::kRight;
  } else {
    stroke_ = Stroke::kNone;
  }
}

void PointerStrokes::Interrupt() {
  if (stroke_ != Stroke::kNone) stroke_ = Stroke::kPassed;
}

}  // namespace tabrxed
