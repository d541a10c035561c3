// The pixel path seen from the terminal's side (support/fake_pixel_terminal.h): the program on
// a pseudo-terminal that answers as a terminal showing sixels or kitty images would, whose
// pixels are drawn from the images it is sent. At 80x25 with cells of 10x20 pixels, in both
// protocols, the grid editor on a level of every kind is the canvas zoomed twice, pixel for
// pixel, after the first picture and after each key, and it costs at most 30 KB, each key
// that changes a brick at most 2 KB. A terminal that says its largest graphic is 1000x1000
// gets the image zoomed three times at 128x43, not the four that would not show; one whose
// largest graphic is smaller than the canvas gets symbols, as one without pixels does, and
// --pixels overrules what the terminal answers.
//
// Usage: pixel_terminal PROGRAM
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "common/pc_palette.h"
#include "support/fake_pixel_terminal.h"
#include "support/grid_screen.h"

namespace tabrxed {
namespace {

using testing::FakePixelTerminal;
using testing::GridScreen;
using testing::PixelScreen;
using testing::Shows;
using testing::TerminalLook;

int failures = 0;

void Fail(const std::string& what) {
  std::fprintf(stderr, "FAIL: %s\n", what.c_str());
  ++failures;
}

constexpr std::size_t kFirstPictureBudget = 30 * 1024;
constexpr std::size_t kKeyBudget = 2 * 1024;

// Level 1: every kind in turn, row by row, the top-left cell empty.
int Code(int column, int row) { return (column + row) % 4; }

void WriteLevelFile(const char* name) {
  std::ofstream file(name, std::ios::binary);
  for (int level = 1; level <= 3; ++level)
    for (int row = 1; row <= 8; ++row)
      for (int column = 1; column <= 16; ++column)
        file << ' ' << (level == 1 ? Code(column, row) : 0) << " \r\n";
}

GridScreen LevelScreen() {
  GridScreen screen;
  for (int row = 1; row <= 8; ++row)
    for (int column = 1; column <= 16; ++column) screen.Brick(column, row, Code(column, row));
  return screen;
}

std::string Name(Shows shows) {
  return shows == Shows::kSixel ? "sixels" : shows == Shows::kKitty ? "kitty" : "no pixels";
}

// How many pixels of the image (whole cells from the top-left corner) are not the canvas
// zoomed, black beyond it; kitty carries the colours themselves, sixels the nearest.
int WrongPixels(const PixelScreen& terminal, const GridScreen& screen, const TerminalLook& look,
                int zoom) {
  const testing::RgbImage shown = terminal.Pixels();
  const int width = (kCanvasWidth * zoom + look.cell_width - 1) / look.cell_width * look.cell_width;
  const int height =
      (kCanvasHeight * zoom + look.cell_height - 1) / look.cell_height * look.cell_height;
  int wrong = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int want =
          x < kCanvasWidth * zoom && y < kCanvasHeight * zoom
              ? screen.canvas[static_cast<std::size_t>((y / zoom) * kCanvasWidth + x / zoom)]
              : 0;
      const std::uint32_t got = shown.At(x, y);
      wrong += look.shows == Shows::kKitty ? got != kPcPalette[static_cast<std::size_t>(want)]
                                           : got == PixelScreen::kUnpainted ||
                                                 testing::NearestColour(kPcPalette, got) != want;
    }
  }
  return wrong;
}

std::string Status(int column, int row, const char* kind, const char* brush, int normal,
                   int double_hit, int solid, bool changed) {
  return "Tabrixel Level Editor Version 0.2 - LEVELS.DAT - level 1 - column " +
         std::to_string(column) + ", row " + std::to_string(row) + ": " + kind + " - brush " +
         brush + " - " + std::to_string(normal) + " normal, " + std::to_string(double_hit) +
         " double-hit, " + std::to_string(solid) + " solid" + (changed ? " *" : "");
}

// Leaves the grid editor and the program; its exit status must be 0.
void Leave(FakePixelTerminal& terminal, const std::string& name) {
  terminal.Type("x");
  if (!terminal.WaitFor("Exit this brilliant editor")) return Fail(name + ": no menu after x");
  terminal.Type("9\r");
  if (!terminal.WaitFor("Do you really want")) return Fail(name + ": no question");
  terminal.Type("y\r");
  const int status = terminal.End();
  if (status != 0) Fail(name + ": exit status " + std::to_string(status));
}

// The grid editor's first picture and keys that each change one brick or move the cursor,
// every picture the canvas and within the budget. Prints the bytes of each.
void Budget(const char* program, Shows shows) {
  const std::string name = Name(shows);
  const TerminalLook look{shows, 80, 25, 10, 20, std::nullopt};
  FakePixelTerminal terminal(program, {"LEVELS.DAT"}, look);
  if (!terminal.WaitFor("Exit this brilliant editor")) return Fail(name + ": no menu");
  GridScreen screen = LevelScreen();
  screen.Cursor(1, 1);
  std::size_t before = terminal.Bytes().size();
  terminal.Type("1\r");
  // Each picture is whole once its title has come, which the program writes last.
  auto shown = [&](const std::string& what, const std::string& status, std::size_t budget) {
    const std::string title = "\x1b]2;" + status + "\a";
    if (!terminal.WaitFor(title)) return Fail(name + ", " + what + ": no title " + status);
    const std::size_t bytes = terminal.Bytes().size() - before;
    std::printf("%s, %s: %zu bytes\n", name.c_str(), what.c_str(), bytes);
    if (bytes > budget) {
      Fail(name + ", " + what + ": " + std::to_string(bytes) + " bytes, more than " +
           std::to_string(budget));
    }
    if (const int wrong = WrongPixels(terminal.Screen(), screen, look, 2)) {
      Fail(name + ", " + what + ": " + std::to_string(wrong) + " pixels wrong");
    }
    before = terminal.Bytes().size();
  };
  // 32 normal, 32 double-hit and 32 solid bricks; the cursor on a double-hit one.
  const std::string status = Status(1, 1, "double-hit", "normal", 32, 32, 32, false);
  shown("the first picture", status, kFirstPictureBudget);
  // The status as a status line too, in the rows below the image, and as the title, the
  // terminal's own saved first.
  if (terminal.Bytes().find(status.substr(0, 79)) == std::string::npos) {
    Fail(name + ": no status line");
  }
  const std::size_t pushed = terminal.Bytes().find("\x1b[22;2t");
  if (pushed == std::string::npos || pushed > terminal.Bytes().find("\x1b]2;")) {
    Fail(name + ": the title was not saved before it was set");
  }
  struct Key {
    const char* what;
    const char* keys;
    int column, row, code;  // the cursor's cell afterwards and what it holds
  };
  const Key keys[] = {
      {"3 on a double-hit brick", "3", 1, 1, 3}, {"the cursor to the right", "\x1b[C", 2, 1, 3},
      {"2 on a solid brick", "2", 2, 1, 2},      {"the cursor down", "\x1b[B", 2, 2, 0},
      {"1 on an empty brick", "1", 2, 2, 1},     {"0 on a normal brick", "0", 2, 2, 0},
  };
  const char* kinds[] = {"empty", "normal", "double-hit", "solid"};
  int codes[17][9];
  for (int c = 1; c <= 16; ++c)
    for (int r = 1; r <= 8; ++r) codes[c][r] = Code(c, r);
  int column = 1, row = 1;
  for (const Key& key : keys) {
    terminal.Type(key.keys);
    screen.Brick(column, row, codes[column][row]);  // the mark goes
    column = key.column, row = key.row;
    codes[column][row] = key.code;
    screen.Brick(column, row, key.code);
    screen.Cursor(column, row);
    // The status is told by its start: the counts are the grid editor's tests' business.
    const std::string status =
        "\x1b]2;Tabrixel Level Editor Version 0.2 - LEVELS.DAT - level 1 - column " +
        std::to_string(column) + ", row " + std::to_string(row) + ": " + kinds[key.code] + " ";
    if (!terminal.WaitFor(status) || !terminal.WaitFor("\a")) {
      Fail(name + ", " + key.what + ": no title " + status.substr(4));
      continue;
    }
    const std::size_t bytes = terminal.Bytes().size() - before;
    std::printf("%s, %s: %zu bytes\n", name.c_str(), key.what, bytes);
    if (bytes > kKeyBudget) {
      Fail(name + ", " + key.what + ": " + std::to_string(bytes) + " bytes, more than " +
           std::to_string(kKeyBudget));
    }
    if (const int wrong = WrongPixels(terminal.Screen(), screen, look, 2)) {
      Fail(name + ", " + key.what + ": " + std::to_string(wrong) + " pixels wrong");
    }
    before = terminal.Bytes().size();
  }
  if (terminal.Screen().Broken() != 0) Fail(name + ": images that cannot be read");
  Leave(terminal, name);
}

// The zoom that the terminal's largest graphic allows, or symbols where the canvas itself is
// larger; no image where the terminal shows no pixels or --pixels says none.
void Largest(const char* program, const TerminalLook& look,
             const std::vector<std::string>& arguments, int zoom, const std::string& name) {
  FakePixelTerminal terminal(program, arguments, look);
  if (!terminal.WaitFor("Exit this brilliant editor")) return Fail(name + ": no menu");
  terminal.Type("1\r");
  GridScreen screen;
  screen.Cursor(1, 1);
  if (!terminal.WaitFor("\x1b]2;Tabrixel Level Editor Version 0.2 - level 1")) {
    return Fail(name + ": no grid editor");
  }
  terminal.WaitFor("\a");
  const PixelScreen& pixels = terminal.Screen();
  if (zoom > 0) {
    if (const int wrong = WrongPixels(pixels, screen, look, zoom)) {
      Fail(name + ": " + std::to_string(wrong) + " pixels wrong at zoom " + std::to_string(zoom));
    }
  } else {
    if (pixels.SixelImages() != 0 || pixels.KittyImages() != 0) Fail(name + ": an image was sent");
    // The grid in block elements instead (U+2580 to U+259F are E2 96 80 to E2 96 9F).
    if (terminal.Bytes().find("\xe2\x96") == std::string::npos) Fail(name + ": no symbols");
  }
  Leave(terminal, name);
}

}  // namespace
}  // namespace tabrxed

int main(int argc, char** argv) {
  using tabrxed::testing::Shows;
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s PROGRAM\n", argv[0]);
    return 2;
  }
  char folder[] = "/tmp/pixel-terminal-XXXXXX";
  if (::mkdtemp(folder) == nullptr || ::chdir(folder) != 0) return 2;
  tabrxed::WriteLevelFile("LEVELS.DAT");
  for (Shows shows : {Shows::kSixel, Shows::kKitty}) tabrxed::Budget(argv[1], shows);
  const std::pair<int, int> xterm{1000, 1000};
  struct Case {
    const char* name;
    tabrxed::testing::TerminalLook look;
    std::vector<std::string> arguments;
    int zoom;  // 0: no image
  };
  const Case cases[] = {
      {"sixels at 128x43, at most 1000x1000", {Shows::kSixel, 128, 43, 10, 20, xterm}, {}, 3},
      {"sixels at 128x43, at most 2000x1000",
       {Shows::kSixel, 128, 43, 10, 20, {{2000, 1000}}},
       {},
       4},
      {"sixels at 128x43, no answer", {Shows::kSixel, 128, 43, 10, 20, std::nullopt}, {}, 3},
      {"kitty at 128x43, no largest", {Shows::kKitty, 128, 43, 10, 20, std::nullopt}, {}, 4},
      {"sixels at most 300x300", {Shows::kSixel, 80, 25, 10, 20, {{300, 300}}}, {}, 0},
      {"a terminal without pixels", {Shows::kNothing, 80, 25, 10, 20, std::nullopt}, {}, 0},
      {"sixels and --pixels=none", {Shows::kSixel, 80, 25, 10, 20, xterm}, {"--pixels=none"}, 0},
      {"no pixels said and --pixels=kitty",
       {Shows::kKitty, 80, 25, 10, 20, std::nullopt},
       {"--pixels=kitty"},
       2},
  };
  for (const Case& c : cases) tabrxed::Largest(argv[1], c.look, c.arguments, c.zoom, c.name);
  std::remove("LEVELS.DAT");
  ::rmdir(folder);
  if (tabrxed::failures != 0) {
    std::fprintf(stderr, "%d check(s) failed\n", tabrxed::failures);
    return 1;
  }
  std::printf("the pixel path: all checks passed\n");
  return 0;
}
