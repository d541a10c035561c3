#include "host/window/window_icon.h"

#include <algorithm>
#include <array>

#include "common/pc_palette.h"

namespace tabrxed {
namespace {

constexpr int kCells = kWindowIconSize / 2;  // the picture's size before doubling
constexpr std::uint8_t kBlue = 1;
constexpr std::uint8_t kBrown = 6;

using Picture = std::array<std::array<std::uint8_t, kCells>, kCells>;

void Fill(Picture& picture, int x1, int y1, int x2, int y2, std::uint8_t colour) {
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) picture[y][x] = colour;
  }
}

void Outline(Picture& picture, int x1, int y1, int x2, int y2, std::uint8_t colour) {
  Fill(picture, x1, y1, x2, y1, colour);
  Fill(picture, x1, y2, x2, y2, colour);
  Fill(picture, x1, y1, x1, y2, colour);
  Fill(picture, x2, y1, x2, y2, colour);
}

enum class Brick { kNormal, kDoubleHit, kSolid };

// A brick in its 16x10 cell at (x, y), as the grid editor paints it.
void PaintBrick(Picture& picture, int x, int y, Brick kind) {
  switch (kind) {
    case Brick::kNormal:
      Outline(picture, x, y, x + 15, y + 9, kBlue);
      break;
    case Brick::kDoubleHit:  // the inner outline shares the bottom row
      Outline(picture, x, y, x + 15, y + 9, kBlue);
      Outline(picture, x + 1, y + 1, x + 14, y + 9, kBlue);
      break;
    case Brick::kSolid:
      Fill(picture, x, y, x + 15, y + 9, kBlue);
      break;
  }
}

}  // namespace

std::vector<std::uint32_t> WindowIconPixels() {
  Picture picture{};  // black
  // Two columns of three bricks, a black row above and below.
  PaintBrick(picture, 0, 1, Brick::kSolid);
  PaintBrick(picture, 16, 1, Brick::kNormal);
  Fill(picture, 16 + 5, 1 + 4, 16 + 9, 1 + 6, kBrown);  // the cursor mark
  PaintBrick(picture, 0, 11, Brick::kDoubleHit);
  PaintBrick(picture, 16, 11, Brick::kSolid);
  PaintBrick(picture, 0, 21, Brick::kNormal);
  PaintBrick(picture, 16, 21, Brick::kDoubleHit);

  std::vector<std::uint32_t> pixels(kWindowIconSize * kWindowIconSize);
  for (int y = 0; y < kWindowIconSize; ++y) {
    for (int x = 0; x < kWindowIconSize; ++x) {
      pixels[y * kWindowIconSize + x] = 0xFF000000 | kPcPalette[picture[y / 2][x / 2]];
    }
  }
  return pixels;
}

}  // namespace tabrxed
