// The window's picture scaled into the window's pixels: a whole frame (a resize, a change of
// screen) and the blink of the cursor at the menu's prompt (one cell drawn again), at the
// default window sizes (whole multiples of 640x480) and at sizes between them.
#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <string_view>
#include <vector>

#include "common/changed_rect.h"
#include "common/display.h"
#include "host/window/window_picture.h"

namespace tabrxed {
namespace {

// The menu on the text screen, or the grid editor's frame, bricks and lines on the canvas.
struct Screen {
  std::array<TextCell, kTextRows * kMaxTextColumns> cells{};
  std::vector<std::uint8_t> canvas = std::vector<std::uint8_t>(kCanvasWidth * kCanvasHeight, 0);
  DisplayView view;

  explicit Screen(ScreenMode kind) {
    view.screen = kind;
    view.cells = cells.data();
    view.canvas = canvas.data();
    view.cursor_visible = true;
    constexpr std::string_view kLines[] = {"Tabrixel Level Editor Version 0.2",
                                           "",
                                           "1 - Edit level 1",
                                           "2 - Edit level 2",
                                           "3 - Edit level 3",
                                           "4 - Load levels from a file",
                                           "5 - Save levels to a file",
                                           "6 - Export a Usgard source",
                                           "7 - Export a Rigel source",
                                           "8 - Export a TI-86 source",
                                           "9 - Exit this brilliant editor",
                                           "? "};
    for (std::size_t row = 0; row < std::size(kLines); ++row) {
      for (std::size_t column = 0; column < kLines[row].size(); ++column) {
        cells[row * kMaxTextColumns + column].ch = static_cast<std::uint8_t>(kLines[row][column]);
      }
    }
    view.cursor_row = 12;
    view.cursor_column = 3;
    auto fill = [&](int x1, int y1, int x2, int y2, std::uint8_t colour) {
      for (int y = y1; y <= y2; ++y)
        std::memset(&canvas[y * kCanvasWidth + x1], colour, x2 - x1 + 1);
    };
    fill(15, 9, 272, 9, 3);
    fill(15, 90, 272, 90, 3);
    fill(15, 9, 15, 90, 3);
    fill(272, 9, 272, 90, 3);
    for (int column = 1; column <= 16; column += 2) fill(16 * column, 20, 16 * column + 15, 29, 1);
    for (int y = 112; y < 160; y += 2) fill(0, y, 250, y, 15);
    if (kind == ScreenMode::kGraphics) {
      view.cursor_row = 15;
      view.cursor_column = 1;
    }
  }
};

struct Target {
  std::vector<std::uint32_t> pixels;
  OutputPixels output;
  LetterboxRect fit;
  Target(int width, int height, PixelFormat format = {})
      : pixels(static_cast<std::size_t>(width) * height), fit(LetterboxPicture(width, height)) {
    output.pixels = pixels.data();
    output.pitch = width * 4;
    output.format = format;
  }
};

// Arguments: window width, height, and 1 for the canvas.
void BM_ScaleWholeFrame(benchmark::State& state) {
  Screen screen(state.range(2) ? ScreenMode::kGraphics : ScreenMode::kText);
  const int width = WindowPictureWidth(screen.view), height = WindowPictureHeight(screen.view);
  std::vector<std::uint8_t> picture(width * height);
  DrawWindowPicture(screen.view, true, picture.data());
  Target target(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    ScalePicture(picture.data(), width, height, target.fit, 0, 0, width, height, target.output);
    benchmark::DoNotOptimize(target.pixels.data());
  }
  state.SetItemsProcessed(state.iterations() * target.fit.width * target.fit.height);
}
BENCHMARK(BM_ScaleWholeFrame)
    ->ArgNames({"w", "h", "canvas"})
    ->ArgsProduct({{640}, {480}, {0, 1}})
    ->ArgsProduct({{1280}, {960}, {0, 1}})
    ->ArgsProduct({{1920}, {1440}, {0, 1}})
    ->ArgsProduct({{1237}, {928}, {0, 1}})
    ->ArgsProduct({{555}, {416}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

// A whole frame into 16-bit pixels, which are encoded one by one.
void BM_ScaleWholeFrameRgb565(benchmark::State& state) {
  Screen screen(ScreenMode::kText);
  std::vector<std::uint8_t> picture(kTextPictureWidth * kTextPictureHeight);
  DrawWindowPicture(screen.view, true, picture.data());
  Target target(1280, 960, PixelFormat{2, 11, 5, 0, 5, 6, 5, 0});
  for (auto _ : state) {
    ScalePicture(picture.data(), kTextPictureWidth, kTextPictureHeight, target.fit, 0, 0,
                 kTextPictureWidth, kTextPictureHeight, target.output);
    benchmark::DoNotOptimize(target.pixels.data());
  }
}
BENCHMARK(BM_ScaleWholeFrameRgb565)->Unit(benchmark::kMicrosecond);

// One blink of the cursor as the window draws it: the picture drawn, compared with the one
// shown, and the changed cell scaled. Arguments: window width, height, and 1 for the canvas.
void BM_CursorBlink(benchmark::State& state) {
  Screen screen(state.range(2) ? ScreenMode::kGraphics : ScreenMode::kText);
  const int width = WindowPictureWidth(screen.view), height = WindowPictureHeight(screen.view);
  std::vector<std::uint8_t> picture(width * height), shown(width * height);
  Target target(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  DrawWindowPicture(screen.view, false, shown.data());
  bool lit = true;
  for (auto _ : state) {
    DrawWindowPicture(screen.view, lit, picture.data());
    const CanvasRect change = ChangedRect(picture.data(), shown.data(), width, height);
    ScalePicture(picture.data(), width, height, target.fit, change.x0, change.y0, change.x1 + 1,
                 change.y1 + 1, target.output);
    std::swap(picture, shown);
    lit = !lit;
    benchmark::DoNotOptimize(target.pixels.data());
  }
}
BENCHMARK(BM_CursorBlink)
    ->ArgNames({"w", "h", "canvas"})
    ->ArgsProduct({{1280}, {960}, {0, 1}})
    ->ArgsProduct({{1237}, {928}, {0}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tabrxed

namespace tabrxed {
namespace {

// For scale: only writing every pixel of the window once.
void BM_FillFrame(benchmark::State& state) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(state.range(0)) * state.range(1));
  std::uint32_t value = 0;
  for (auto _ : state) {
    std::fill(pixels.begin(), pixels.end(), ++value);
    benchmark::DoNotOptimize(pixels.data());
  }
}
BENCHMARK(BM_FillFrame)
    ->ArgNames({"w", "h"})
    ->Args({1280, 960})
    ->Args({1920, 1440})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tabrxed

namespace tabrxed {
namespace {

// Drawing the picture itself, before any scaling: the text screen or the canvas.
void BM_DrawPicture(benchmark::State& state) {
  Screen screen(state.range(0) ? ScreenMode::kGraphics : ScreenMode::kText);
  std::vector<std::uint8_t> picture(kTextPictureWidth * kTextPictureHeight);
  for (auto _ : state) {
    DrawWindowPicture(screen.view, true, picture.data());
    benchmark::DoNotOptimize(picture.data());
  }
}
BENCHMARK(BM_DrawPicture)->ArgName("canvas")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tabrxed
