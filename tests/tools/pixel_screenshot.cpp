// The grid editor as a terminal that shows pixels draws it (support/fake_pixel_terminal.h):
// the program on a pseudo-terminal of COLUMNSxROWS cells of 10x20 pixels that answers that it
// shows sixels, the first level of LEVEL_FILE in the grid editor, the images it is sent drawn
// and written as a PPM picture to standard output. Only the images are drawn, not the text
// (the status line below the image). For scripts/terminal-screenshot --pixels.
// Usage: pixel_screenshot PROGRAM LEVEL_FILE COLUMNS ROWS
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/fake_pixel_terminal.h"

int main(int argc, char** argv) {
  using tabrxed::testing::FakePixelTerminal;
  using tabrxed::testing::PixelScreen;
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s PROGRAM LEVEL_FILE COLUMNS ROWS\n", argv[0]);
    return 2;
  }
  const int columns = std::atoi(argv[3]), rows = std::atoi(argv[4]);
  FakePixelTerminal terminal(
      argv[1], {argv[2]}, {tabrxed::testing::Shows::kSixel, columns, rows, 10, 20, std::nullopt});
  if (!terminal.WaitFor("Exit this brilliant editor")) return 1;
  terminal.Type("1\r");
  if (!terminal.WaitFor(" - level 1 - column 1, row 1") || !terminal.WaitFor("\a")) return 1;
  terminal.Drain(200);
  const tabrxed::testing::RgbImage pixels = terminal.Screen().Pixels();
  std::printf("P6\n%d %d\n255\n", pixels.width, pixels.height);
  for (std::uint32_t rgb : pixels.pixels) {
    if (rgb == PixelScreen::kUnpainted) rgb = 0;
    std::putchar(static_cast<int>(rgb >> 16 & 255));
    std::putchar(static_cast<int>(rgb >> 8 & 255));
    std::putchar(static_cast<int>(rgb & 255));
  }
  terminal.Type("x");
  terminal.WaitFor("Exit this");
  terminal.Type("9\ry\r");
  terminal.End();
  return 0;
}
