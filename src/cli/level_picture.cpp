/*
 * Gets pictures of levels by having the grid editor draw on the shared graphics screen and reading
 * the pixels back. LevelPicture draws each level in the same place on that screen, so it must copy
 * one out before drawing the next. Scaled works on a finished picture alone and needs no screen.
 */
#include "cli/level_picture.h"

#include "editor/grid_editor.h"
#include "screen/console.h"
#include "screen/screen_state.h"

namespace tabrxed {
namespace {

// Both edges belong to the frame, hence the 1 added.
constexpr int kFrameWidth = kFrameRight - kFrameLeft + 1;
constexpr int kFrameHeight = kFrameBottom - kFrameTop + 1;

// Copies the framed grid from the graphics screen into the picture, its left edge at x.
void CopyGrid(Picture& picture, int x) {
  const Canvas& canvas = Screens().canvas;
  for (int row = 0; row < kFrameHeight; ++row) {
    for (int column = 0; column < kFrameWidth; ++column) {
      picture.pixels[static_cast<std::size_t>(row * picture.width + x + column)] =
          canvas.Pixel(kFrameLeft + column, kFrameTop + row);
    }
  }
}

}  // namespace

Picture LevelPicture(const LevelSet& levels, std::optional<int> level) {
  const int first = level.value_or(1);
  const int last = level.value_or(kLevelCount);
  const int count = last - first + 1;
  Picture picture;
  // Gaps lie only between grids: three levels take two gaps, a single level none.
  picture.width = count * kFrameWidth + (count - 1) * kLevelGap;
  picture.height = kFrameHeight;
  // The copies never write the gap columns, so they keep this 0.
  picture.pixels.assign(static_cast<std::size_t>(picture.width * picture.height), 0);
  SetScreenMode(ScreenMode::kGraphics);
  for (int shown = first; shown <= last; ++shown) {
    ClearScreen();
    DrawGrid(levels, shown);
    CopyGrid(picture, (shown - first) * (kFrameWidth + kLevelGap));
  }
  return picture;
}

Picture Scaled(const Picture& picture, int scale) {
  Picture scaled;
  scaled.width = picture.width * scale;
  scaled.height = picture.height * scale;
  scaled.pixels.reserve(static_cast<std::size_t>(scaled.width) * scaled.height);
  for (int y = 0; y < scaled.height; ++y) {
    // Integer division repeats pixels: at scale 2, rows 0 and 1 both read source row 0.
    const std::uint8_t* row = &picture.pixels[static_cast<std::size_t>(y / scale * picture.width)];
    for (int x = 0; x < scaled.width; ++x) scaled.pixels.push_back(row[x / scale]);
  }
  return scaled;
}

}  // namespace tabrxed
