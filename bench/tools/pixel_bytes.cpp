// The bytes a terminal is sent for the grid editor, on a pseudo-terminal of 80x25 cells of
// 10x20 pixels that answers as a terminal showing sixels, kitty images or neither
// (support/fake_pixel_terminal.h): the first picture of level 1 (of the level file given, or
// of every kind in turn), then each brick of the grid made solid or empty (a row each way) one
// key at a time, the cursor moving on between them, and each of those moves. The end of a
// picture is its last byte before 40 ms of quiet. Prints one line for each terminal:
// "shows=sixel first=... key_median=... key_max=... move_median=... move_max=...".
// Usage: pixel_bytes PROGRAM [LEVEL_FILE]
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "support/fake_pixel_terminal.h"

namespace {

using tabrxed::testing::FakePixelTerminal;
using tabrxed::testing::Shows;

constexpr int kQuietMs = 40;

std::size_t Median(std::vector<std::size_t> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s PROGRAM [LEVEL_FILE]\n", argv[0]);
    return 2;
  }
  std::string levels = argc > 2 ? argv[2] : "";
  if (levels.empty()) {
    levels = "/tmp/pixel-bytes-levels.dat";
    std::ofstream file(levels, std::ios::binary);
    for (int cell = 0; cell < 384; ++cell)
      file << ' ' << (cell < 128 ? (cell % 16 + cell / 16) % 4 : 0) << " \r\n";
  }
  for (Shows shows : {Shows::kSixel, Shows::kKitty, Shows::kNothing}) {
    FakePixelTerminal terminal(argv[1], {levels}, {shows, 80, 25, 10, 20, std::nullopt});
    if (!terminal.WaitFor("Exit this brilliant editor")) {
      std::fprintf(stderr, "no menu\n");
      return 1;
    }
    terminal.Drain(kQuietMs);
    std::size_t before = terminal.Bytes().size();
    auto sent = [&](const char* keys) {
      terminal.Type(keys);
      terminal.Drain(kQuietMs);
      const std::size_t bytes = terminal.Bytes().size() - before;
      before = terminal.Bytes().size();
      return bytes;
    };
    const std::size_t first = sent("1\r");
    std::vector<std::size_t> key_bytes, move_bytes;
    for (int row = 0; row < 8; ++row) {
      for (int column = 0; column < 16; ++column) {
        key_bytes.push_back(sent(row % 2 == 0 ? "3" : "0"));
        if (column < 15) move_bytes.push_back(sent(row % 2 == 0 ? "\x1b[C" : "\x1b[D"));
      }
      if (row < 7) move_bytes.push_back(sent("\x1b[B"));
    }
    terminal.Type("x");
    terminal.WaitFor("Exit this");
    terminal.Type("9\ry\r");
    terminal.End();
    const char* name = shows == Shows::kSixel ? "sixel" : shows == Shows::kKitty ? "kitty" : "none";
    std::printf("shows=%s first=%zu key_median=%zu key_max=%zu move_median=%zu move_max=%zu\n",
                name, first, Median(key_bytes),
                *std::max_element(key_bytes.begin(), key_bytes.end()), Median(move_bytes),
                *std::max_element(move_bytes.begin(), move_bytes.end()));
  }
  return 0;
}
