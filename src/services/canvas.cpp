// Placeholder until the canvas lands.
#include "services/canvas.h"

namespace tabrxed {
void Canvas::Clear(std::uint8_t) {}
void Canvas::SetPixel(int, int, std::uint8_t) {}
std::uint8_t Canvas::Pixel(int, int) const { return 0; }
void Canvas::DrawCharacter(int, int, std::uint8_t, std::uint8_t, std::uint8_t) {}
void Canvas::ScrollTextWindow() {}
}  // namespace tabrxed
