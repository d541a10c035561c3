#include "screen/graphics_screen.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "common/error_stop.h"
#include "screen/screen_session.h"
#include "screen/screen_state.h"

namespace tabrxed {
namespace {

void CheckGraphicsScreen(const std::source_location& where) {
  if (Screens().mode != ScreenMode::kGraphics) RaiseError(ErrorNumber::kIllegalFunctionCall, where);
}

// Drawn only on the graphics screen, and only in one of its 16 colours.
std::uint8_t CheckedColour(int colour, const std::source_location& where) {
  CheckGraphicsScreen(where);
  if (colour < 0 || colour > 15) RaiseError(ErrorNumber::kIllegalFunctionCall, where);
  return static_cast<std::uint8_t>(colour);
}

// Sets the pixels from (x1, y1) to (x2, y2), x1 <= x2 and y1 <= y2, after cutting the area down
// to the canvas, so that far-off coordinates cost nothing.
void FillClipped(int x1, int y1, int x2, int y2, std::uint8_t colour) {
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, kCanvasWidth - 1);
  y2 = std::min(y2, kCanvasHeight - 1);
  Canvas& canvas = Screens().canvas;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) canvas.SetPixel(x, y, colour);
  }
}

void HorizontalLine(int xa, int xb, int y, std::uint8_t colour) {
  FillClipped(std::min(xa, xb), y, std::max(xa, xb), y, colour);
}

void VerticalLine(int x, int ya, int yb, std::uint8_t colour) {
  FillClipped(x, std::min(ya, yb), x, std::max(ya, yb), colour);
}

void Notify(DrawOperation op, int x1, int y1, int x2, int y2, int colour) {
  const DrawObserver& observer = CurrentScreenSession().draw_observer;
  if (observer) observer(op, x1, y1, x2, y2, colour);
}

}  // namespace

void DrawBox(int x1, int y1, int x2, int y2, int colour, std::source_location where) {
  std::uint8_t c = CheckedColour(colour, where);
  HorizontalLine(x1, x2, y2, c);  // bottom
  HorizontalLine(x1, x2, y1, c);  // top
  VerticalLine(x2, y1, y2, c);    // right
  VerticalLine(x1, y1, y2, c);    // left
  Notify(DrawOperation::kDrawBox, x1, y1, x2, y2, colour);
}

void FillBox(int x1, int y1, int x2, int y2, int colour, std::source_location where) {
  std::uint8_t c = CheckedColour(colour, where);
  FillClipped(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), c);
  Notify(DrawOperation::kFillBox, x1, y1, x2, y2, colour);
}

void FillMark(int x1, int y1, int x2, int y2, int colour, std::source_location where) {
  FillBox(x1, y1, x2, y2, colour, where);
  Screens().canvas.SetMark(
      {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)});
}

void DrawText(int row, int column, std::string_view text, int fg, int bg,
              std::source_location where) {
  const std::uint8_t ink = CheckedColour(fg, where);
  const std::uint8_t paper = CheckedColour(bg, where);
  constexpr int kGridRows = kCanvasHeight / 8;
  constexpr int kGridColumns = kCanvasWidth / 8;
  if (row < 1 || row > kGridRows) return;
  for (unsigned char ch : text) {
    if (column >= 1 && column <= kGridColumns)
      Screens().canvas.DrawCharacter(row, column, ch, ink, paper);
    ++column;
  }
}

Canvas SavePicture(std::source_location where) {
  CheckGraphicsScreen(where);
  return Screens().canvas;
}

void RestorePicture(const Canvas& picture, std::source_location where) {
  CheckGraphicsScreen(where);
  Screens().canvas = picture;
}

void SetDrawObserver(DrawObserver observer) {
  CurrentScreenSession().draw_observer = std::move(observer);
}

}  // namespace tabrxed
