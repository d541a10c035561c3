// The pixel path seen from the terminal's side. The program runs on a pseudo-terminal whose
// other end plays a terminal that shows pixels: it answers the program's questions (sixels in
// the device attributes, or kitty's OK to its graphics question), types the keys, and decodes
// every image the program sends. The canvas must come back pixel for pixel, each pixel a
// square of the zoom: the grid editor on an empty level, then with a solid brick under the
// cursor, then with the cursor moved on; its status is written too, below the image. A
// terminal that says neither gets no image at all.
//
// Usage: pixel_terminal PROGRAM
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "common/pc_palette.h"
#include "support/grid_screen.h"
#include "support/terminal_images.h"

namespace tabrxed {
namespace {

using Clock = std::chrono::steady_clock;
using testing::GridScreen;
using testing::RgbImage;

int failures = 0;

void Fail(const std::string& what) {
  std::fprintf(stderr, "FAIL: %s\n", what.c_str());
  ++failures;
}

enum class Shows { kSixel, kKitty, kNothing };

// Cells 19 pixels high: sixels, drawn in bands of six pixel rows, fill whole cells only at
// some heights.
constexpr int kColumns = 100, kRows = 35, kCellWidth = 10, kCellHeight = 19;

class FakeTerminal {
 public:
  FakeTerminal(const char* program, Shows shows) : shows_(shows) {
    winsize size{};
    size.ws_row = kRows;
    size.ws_col = kColumns;
    size.ws_xpixel = kColumns * kCellWidth;
    size.ws_ypixel = kRows * kCellHeight;
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "TMUX", "STY", "COLORTERM"}) {
        ::unsetenv(name);
      }
      ::setenv("TERM", "xterm-256color", 1);
      ::setenv("LC_ALL", "C.UTF-8", 1);
      ::execl(program, program, static_cast<char*>(nullptr));
      _exit(127);
    }
    if (pid_ < 0) Fail("no pseudo-terminal");
  }
  ~FakeTerminal() {
    if (pid_ > 0 && !ended_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) ::close(master_);
  }

  void Type(std::string_view keys) {
    if (::write(master_, keys.data(), keys.size()) < 0) Fail("cannot type");
  }

  // Reads until done() says so or 20 seconds have gone; false on the time-out or the end.
  bool ReadUntil(const std::function<bool()>& done, const std::string& what) {
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(20);
    while (!done()) {
      int left = static_cast<int>(
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
      pollfd fd{master_, POLLIN, 0};
      if (left <= 0 || ::poll(&fd, 1, left) <= 0) {
        Fail("timed out waiting for " + what);
        return false;
      }
      char buffer[65536];
      ssize_t n = ::read(master_, buffer, sizeof buffer);
      if (n <= 0) {
        Fail("the program ended while waiting for " + what);
        return false;
      }
      bytes_.append(buffer, static_cast<std::size_t>(n));
      Answer();
    }
    return true;
  }

  bool WaitFor(std::string_view text) {
    std::size_t from = seen_;
    bool found = ReadUntil([&] { return bytes_.find(text, from) != std::string::npos; },
                           "'" + std::string(text) + "'");
    if (found) seen_ = bytes_.find(text, from) + text.size();
    return found;
  }

  // The next image the program sends.
  std::optional<RgbImage> NextImage(const std::string& what) {
    std::optional<RgbImage> image;
    std::size_t from = seen_;
    ReadUntil(
        [&] {
          from = seen_;
          image = shows_ == Shows::kSixel ? testing::DecodeSixel(bytes_, &from)
                                          : testing::DecodeKitty(bytes_, &from);
          return image.has_value();
        },
        "the image of " + what);
    if (image) seen_ = from;
    return image;
  }

  int End() {
    int status = 0;
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(20);
    while (::waitpid(pid_, &status, WNOHANG) == 0) {
      char buffer[4096];
      pollfd fd{master_, POLLIN, 0};
      ssize_t n = ::poll(&fd, 1, 100) > 0 ? ::read(master_, buffer, sizeof buffer) : 0;
      if (n > 0) bytes_.append(buffer, static_cast<std::size_t>(n));
      if (Clock::now() > deadline) {
        Fail("the program did not end");
        return -1;
      }
    }
    ended_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  const std::string& Bytes() const { return bytes_; }

 private:
  // The answers, once the questions have come, ended by the device attributes.
  void Answer() {
    if (answered_ || bytes_.find("\x1b[c") == std::string::npos) return;
    answered_ = true;
    std::string answers;
    if (shows_ == Shows::kKitty && bytes_.find("\x1b_Gi=31,") != std::string::npos) {
      answers += "\x1b_Gi=31;OK\x1b\\";
    }
    answers += shows_ == Shows::kSixel ? "\x1b[?62;4;22c" : "\x1b[?62;22c";
    Type(answers);
  }

  Shows shows_;
  int master_ = -1;
  pid_t pid_ = -1;
  bool ended_ = false;
  bool answered_ = false;
  std::string bytes_;
  std::size_t seen_ = 0;
};

// Whether the image shows the canvas zoomed, with black beyond it.
void Compare(const RgbImage& image, const GridScreen& screen, bool exact_colours,
             const std::string& what) {
  if (image.width % kCellWidth || image.height % kCellHeight) {
    Fail(what + ": the image is " + std::to_string(image.width) + "x" +
         std::to_string(image.height) + ", not whole cells");
    return;
  }
  const int zoom = std::min(image.width / kCanvasWidth, image.height / kCanvasHeight);
  if (zoom < 2) Fail(what + ": zoomed " + std::to_string(zoom) + " times in a 1000x665 terminal");
  if (zoom < 1) return;
  int wrong = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      int want = x < kCanvasWidth * zoom && y < kCanvasHeight * zoom
                     ? screen.canvas[static_cast<std::size_t>((y / zoom) * kCanvasWidth + x / zoom)]
                     : 0;
      std::uint32_t got = image.At(x, y);
      bool right = exact_colours ? got == kPcPalette[static_cast<std::size_t>(want)]
                                 : testing::NearestColour(kPcPalette, got) == want;
      if (!right && ++wrong <= 5) {
        char line[160];
        std::snprintf(line, sizeof line, "%s: pixel %d,%d (canvas %d,%d) is %06X, not colour %d",
                      what.c_str(), x, y, x / zoom, y / zoom, got, want);
        Fail(line);
      }
    }
  }
  if (wrong > 5) Fail(what + ": " + std::to_string(wrong) + " pixels wrong in all");
}

void Run(const char* program, Shows shows) {
  const std::string name = shows == Shows::kSixel   ? "sixels"
                           : shows == Shows::kKitty ? "kitty graphics"
                                                    : "a terminal without pixels";
  FakeTerminal terminal(program, shows);
  if (!terminal.WaitFor("Exit this brilliant editor")) return;
  terminal.Type("1\r");
  GridScreen screen;
  if (shows == Shows::kNothing) {
    terminal.WaitFor("editing");  // ncurses may move over the blanks between the words
  } else {
    screen.Cursor(1, 1);
    if (auto image = terminal.NextImage("the empty level")) {
      Compare(*image, screen, shows == Shows::kKitty, name + ", the empty level");
    }
    // The grid editor's status as a status line (the image leaves the rows below it free) and
    // as the terminal's title, the title found saved first.
    const std::string status =
        "Tabrixel Level Editor Version 0.2 - level 1 - column 1, row 1: empty - brush normal - 0 "
        "normal, 0 double-hit, 0 solid";
    terminal.WaitFor(status.substr(0, kColumns - 1));
    terminal.WaitFor("\x1b[22;2t\x1b]2;" + status + "\a");
    terminal.Type("3");
    screen.Brick(1, 1, 3);
    screen.Cursor(1, 1);
    if (auto image = terminal.NextImage("a solid brick")) {
      Compare(*image, screen, shows == Shows::kKitty, name + ", a solid brick under the cursor");
    }
    terminal.Type("\x1b[C");
    screen.Brick(1, 1, 3);
    screen.Cursor(2, 1);
    if (auto image = terminal.NextImage("the cursor moved")) {
      Compare(*image, screen, shows == Shows::kKitty, name + ", the cursor moved on");
    }
  }
  terminal.Type("x");
  if (!terminal.WaitFor("Exit this brilliant editor")) return;
  terminal.Type("9\r");
  if (!terminal.WaitFor("Do you really want")) return;
  terminal.Type("y\r");
  int status = terminal.End();
  if (status != 0) Fail(name + ": exit status " + std::to_string(status));
  if (shows == Shows::kNothing) {
    const std::string& bytes = terminal.Bytes();
    std::size_t from = 0;
    if (testing::DecodeSixel(bytes, &from) || testing::DecodeKitty(bytes, &(from = 0))) {
      Fail(name + ": an image was sent");
    }
  }
}

}  // namespace
}  // namespace tabrxed

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s PROGRAM\n", argv[0]);
    return 2;
  }
  char folder[] = "/tmp/pixel-terminal-XXXXXX";
  if (::mkdtemp(folder) == nullptr || ::chdir(folder) != 0) return 2;
  for (auto shows : {tabrxed::Shows::kSixel, tabrxed::Shows::kKitty, tabrxed::Shows::kNothing}) {
    tabrxed::Run(argv[1], shows);
  }
  ::rmdir(folder);
  if (tabrxed::failures != 0) {
    std::fprintf(stderr, "%d check(s) failed\n", tabrxed::failures);
    return 1;
  }
  std::printf("the pixel path: all checks passed\n");
  return 0;
}
