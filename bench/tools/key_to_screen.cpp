// How long the terminal host takes from a key to the screen, in the grid editor on a
// pseudo-terminal (TERM=xterm-256color, no pixels): the time from writing a key that changes
// one brick (each made solid, then empty again, the cursor moving on between them) to the last
// byte of
// the redraw, and the time from a change of the terminal's size to the last byte of the whole
// screen drawn anew. The end of a redraw is its last byte before 50 ms of quiet, which the
// times do not include. Prints "size=COLSxROWS key_median_us=... key_max_us=...
// full_median_us=... full_max_us=...".
// Usage: key_to_screen PROGRAM [KEYS]   (KEYS changed bricks, 256 by default)
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

double Now() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

struct Terminal {
  int master = -1;
  pid_t pid = -1;
  std::string bytes;

  // Reads until quiet_ms pass without a byte; returns the time of the last byte (or since).
  double Drain(int quiet_ms) {
    double last = Now();
    for (;;) {
      pollfd fd{master, POLLIN, 0};
      if (::poll(&fd, 1, quiet_ms) <= 0) return last;
      char buffer[65536];
      ssize_t n = ::read(master, buffer, sizeof buffer);
      if (n <= 0) return last;
      last = Now();
      bytes.append(buffer, static_cast<std::size_t>(n));
      // The questions at start: the device attributes of a terminal without pixels.
      if (bytes.find("\x1b[c") != std::string::npos &&
          bytes.find("ANSWERED") == std::string::npos) {
        bytes += "ANSWERED";
        if (::write(master, "\x1b[?62;22c", 9) < 0) return last;
      }
    }
  }
  bool WaitFor(const std::string& text) {
    for (int i = 0; i < 200 && bytes.find(text) == std::string::npos; ++i) Drain(50);
    return bytes.find(text) != std::string::npos;
  }
  void Type(const std::string& keys) {
    if (::write(master, keys.data(), keys.size()) < 0) std::perror("write");
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s PROGRAM [KEYS]\n", argv[0]);
    return 2;
  }
  const int keys = argc > 2 ? std::atoi(argv[2]) : 256;
  const int sizes[][2] = {{80, 24}, {120, 40}};
  for (const auto& size : sizes) {
    Terminal terminal;
    winsize window{};
    window.ws_col = static_cast<unsigned short>(size[0]);
    window.ws_row = static_cast<unsigned short>(size[1]);
    terminal.pid = forkpty(&terminal.master, nullptr, nullptr, &window);
    if (terminal.pid == 0) {
      for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "TMUX", "STY", "COLORTERM"}) {
        ::unsetenv(name);
      }
      ::setenv("TERM", "xterm-256color", 1);
      ::setenv("LC_ALL", "C.UTF-8", 1);
      ::execl(argv[1], argv[1], static_cast<char*>(nullptr));
      _exit(127);
    }
    if (!terminal.WaitFor("Exit this brilliant editor")) {
      std::fprintf(stderr, "no menu\n");
      return 1;
    }
    terminal.Type("1\r");
    if (!terminal.WaitFor("editing")) {
      std::fprintf(stderr, "no grid editor\n");
      return 1;
    }
    terminal.Drain(50);
    std::vector<double> key_us, full_us;
    for (int i = 0; i < keys; ++i) {
      // Every brick of the grid made solid, row by row, then emptied again; the cursor
      // moves on between them (not measured).
      const char* code = (i / 128) % 2 == 0 ? "3" : "0";
      double start = Now();
      terminal.Type(code);
      key_us.push_back(terminal.Drain(50) - start);
      if (i % 16 != 15) {
        terminal.Type("\x1b[C");
      } else {
        std::string back = (i / 16) % 8 == 7 ? std::string(7, 'U') : "D";
        for (char c : back + std::string(15, 'L')) {
          terminal.Type(c == 'U' ? "\x1b[A" : c == 'D' ? "\x1b[B" : "\x1b[D");
          terminal.Drain(5);
        }
      }
      terminal.Drain(50);
    }
    for (int i = 0; i < std::max(keys / 10, 5); ++i) {
      // One column less and back again: each time the whole screen anew.
      window.ws_col = static_cast<unsigned short>(size[0] - (i % 2));
      double start = Now();
      ::ioctl(terminal.master, TIOCSWINSZ, &window);
      full_us.push_back(terminal.Drain(50) - start);
    }
    terminal.Type("x");
    terminal.WaitFor("Exit this");
    terminal.Type("9\ry\r");
    int status;
    ::waitpid(terminal.pid, &status, 0);
    ::close(terminal.master);
    std::printf(
        "size=%dx%d key_median_us=%.0f key_max_us=%.0f full_median_us=%.0f full_max_us=%.0f\n",
        size[0], size[1], Median(key_us), *std::max_element(key_us.begin(), key_us.end()),
        Median(full_us), *std::max_element(full_us.begin(), full_us.end()));
  }
  return 0;
}
