// The terminal's picture of the grid editor: the whole screen drawn anew (a resize, the
// graphics screen selected), with every cell's symbol still to be found by chafa and with the
// symbols it has found before, and the cells of one changed brick (a key in the grid editor),
// at 80x24 and 120x40; and for a terminal that shows pixels, the cells that changed pixels fall
// in. The writing through ncurses comes on top: bench/tools/key_to_screen
// measures the whole way from a key to the terminal.
#include <benchmark/benchmark.h>

#include "host/terminal/chafa_symbols.h"
#include "host/terminal/pixel_picture.h"
#include "host/terminal/terminal_picture.h"
#include "support/grid_screen.h"

namespace tabrxed {
namespace {

using testing::GridScreen;

GridScreen Level() {
  GridScreen screen;
  for (int column = 1; column <= 16; ++column) {
    for (int row = 1; row <= 8; ++row) screen.Brick(column, row, (column + row) % 4);
  }
  screen.Cursor(1, 1);
  return screen;
}

void FullScreen(benchmark::State& state, bool symbols_known) {
  const GridScreen screen = Level();
  const int columns = static_cast<int>(state.range(0)), rows = static_cast<int>(state.range(1));
  ChafaSymbols known(ColourDepth::k256, SymbolSet::kBlock);
  Picture picture;
  ComposePicture(screen.view, LayOutSymbols(screen.view, columns, rows), known, CellRect{},
                 &picture);
  for (auto _ : state) {
    PictureGeometry geometry = LayOutSymbols(screen.view, columns, rows);
    if (symbols_known) {
      ComposePicture(screen.view, geometry, known, CellRect{}, &picture);
    } else {
      ChafaSymbols fresh(ColourDepth::k256, SymbolSet::kBlock);
      ComposePicture(screen.view, geometry, fresh, CellRect{}, &picture);
    }
    benchmark::DoNotOptimize(picture.cells.data());
  }
}

void BM_TerminalFullScreenNewSymbols(benchmark::State& state) { FullScreen(state, false); }
void BM_TerminalFullScreen(benchmark::State& state) { FullScreen(state, true); }
BENCHMARK(BM_TerminalFullScreenNewSymbols)->Args({80, 24})->Args({120, 40});
BENCHMARK(BM_TerminalFullScreen)->Args({80, 24})->Args({120, 40});

// A brick set and cleared by turns, with the cursor on it: the layout found again, the
// changed cells found and drawn.
void BM_TerminalChangedBrick(benchmark::State& state) {
  GridScreen screen = Level();
  const int columns = static_cast<int>(state.range(0)), rows = static_cast<int>(state.range(1));
  ChafaSymbols symbols(ColourDepth::k256, SymbolSet::kBlock);
  Picture picture;
  ComposePicture(screen.view, LayOutSymbols(screen.view, columns, rows), symbols, CellRect{},
                 &picture);
  int code = 3;
  for (auto _ : state) {
    screen.Brick(5, 4, code);
    screen.Cursor(5, 4);
    code = 3 - code;
    PictureGeometry geometry = LayOutSymbols(screen.view, columns, rows);
    CellRect area = CellsShowingCanvas(geometry, 80, 40, 95, 49);
    ComposePicture(screen.view, geometry, symbols, area, &picture);
    benchmark::DoNotOptimize(picture.cells.data());
  }
}
BENCHMARK(BM_TerminalChangedBrick)->Args({80, 24})->Args({120, 40});

// The cells of a pixel terminal's image that one changed brick and the cursor mark change, at
// zoom 2 and 3 (cells of 10x20 pixels), and of a whole level changed (a flip).
void BM_PixelChangedCells(benchmark::State& state) {
  const GridScreen before = Level();
  GridScreen after = before;
  if (state.range(2)) {
    for (int column = 1; column <= 16; ++column) {
      for (int row = 1; row <= 8; ++row) after.Brick(column, row, (column + row + 1) % 4);
    }
  } else {
    after.Brick(5, 4, 2);
    after.Cursor(5, 4);
  }
  const int columns = static_cast<int>(state.range(0)), rows = static_cast<int>(state.range(1));
  const PictureGeometry geometry = *LayOutPixels(columns, rows, 10, 20, 4000, 4000);
  for (auto _ : state) {
    std::vector<CellRect> cells = ChangedCells(before.canvas.data(), after.canvas.data(), geometry);
    benchmark::DoNotOptimize(cells.data());
  }
}
BENCHMARK(BM_PixelChangedCells)
    ->ArgNames({"columns", "rows", "flip"})
    ->Args({80, 25, 0})
    ->Args({80, 25, 1})
    ->Args({120, 40, 0})
    ->Args({120, 40, 1});

}  // namespace
}  // namespace tabrxed
