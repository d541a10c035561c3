// The program on a pseudo-terminal whose other end plays a terminal that shows pixels: it
// answers the program's questions (sixels in the device attributes, or kitty's OK to its
// graphics question, the largest sixel graphic where it is given one), types keys, keeps every
// byte the program writes and draws the images among them (PixelScreen). For the test of the
// pixel path and the benchmark of the bytes a key costs.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/pixel_screen.h"

namespace tabrxed::testing {

enum class Shows { kSixel, kKitty, kNothing };

struct TerminalLook {
  Shows shows = Shows::kSixel;
  int columns = 80, rows = 25, cell_width = 10, cell_height = 20;
  // The largest sixel graphic it answers; nothing: it does not answer.
  std::optional<std::pair<int, int>> largest_graphic;
};

class FakePixelTerminal {
 public:
  using Clock = std::chrono::steady_clock;

  FakePixelTerminal(const std::string& program, const std::vector<std::string>& arguments,
                    const TerminalLook& look)
      : look_(look), screen_(look.columns, look.rows, look.cell_width, look.cell_height) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(look.rows);
    size.ws_col = static_cast<unsigned short>(look.columns);
    size.ws_xpixel = static_cast<unsigned short>(look.columns * look.cell_width);
    size.ws_ypixel = static_cast<unsigned short>(look.rows * look.cell_height);
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "TMUX", "STY", "COLORTERM"}) {
        ::unsetenv(name);
      }
      ::setenv("TERM", "xterm-256color", 1);
      ::setenv("LC_ALL", "C.UTF-8", 1);
      std::vector<char*> argv{const_cast<char*>(program.c_str())};
      for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
      argv.push_back(nullptr);
      ::execv(program.c_str(), argv.data());
      _exit(127);
    }
  }
  ~FakePixelTerminal() {
    if (pid_ > 0 && !ended_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) ::close(master_);
  }
  FakePixelTerminal(const FakePixelTerminal&) = delete;
  FakePixelTerminal& operator=(const FakePixelTerminal&) = delete;

  bool Started() const { return pid_ > 0; }

  void Type(std::string_view keys) { (void)!::write(master_, keys.data(), keys.size()); }

  // Reads until done() says so; false after 20 seconds or at the program's end.
  bool ReadUntil(const std::function<bool()>& done) {
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(20);
    while (!done()) {
      const int left = static_cast<int>(
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
      pollfd fd{master_, POLLIN, 0};
      if (left <= 0 || ::poll(&fd, 1, left) <= 0) return false;
      char buffer[65536];
      const ssize_t n = ::read(master_, buffer, sizeof buffer);
      if (n <= 0) return false;
      bytes_.append(buffer, static_cast<std::size_t>(n));
      screen_.Feed(std::string_view(buffer, static_cast<std::size_t>(n)));
      Answer();
    }
    return true;
  }

  // Reads until quiet_ms pass without a byte.
  void Drain(int quiet_ms) {
    for (;;) {
      pollfd fd{master_, POLLIN, 0};
      if (::poll(&fd, 1, quiet_ms) <= 0) return;
      char buffer[65536];
      const ssize_t n = ::read(master_, buffer, sizeof buffer);
      if (n <= 0) return;
      bytes_.append(buffer, static_cast<std::size_t>(n));
      screen_.Feed(std::string_view(buffer, static_cast<std::size_t>(n)));
      Answer();
    }
  }

  // Until text comes after what was waited for before.
  bool WaitFor(std::string_view text) {
    const bool found = ReadUntil([&] { return bytes_.find(text, seen_) != std::string::npos; });
    if (found) seen_ = bytes_.find(text, seen_) + text.size();
    return found;
  }

  // The program's exit status, 128 + the signal that ended it; -1 when it does not end.
  int End() {
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(20);
    int status = 0;
    while (::waitpid(pid_, &status, WNOHANG) == 0) {
      char buffer[4096];
      pollfd fd{master_, POLLIN, 0};
      const ssize_t n = ::poll(&fd, 1, 100) > 0 ? ::read(master_, buffer, sizeof buffer) : 0;
      if (n > 0) bytes_.append(buffer, static_cast<std::size_t>(n));
      if (Clock::now() > deadline) return -1;
    }
    ended_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  const std::string& Bytes() const { return bytes_; }
  const PixelScreen& Screen() const { return screen_; }

 private:
  // The answers, once the questions have come, ended by the device attributes.
  void Answer() {
    if (answered_ || bytes_.find("\x1b[c") == std::string::npos) return;
    answered_ = true;
    std::string answers;
    if (look_.shows == Shows::kKitty && bytes_.find("\x1b_Gi=31,") != std::string::npos) {
      answers += "\x1b_Gi=31;OK\x1b\\";
    }
    if (look_.largest_graphic && bytes_.find("\x1b[?2;1S") != std::string::npos) {
      answers += "\x1b[?2;0;" + std::to_string(look_.largest_graphic->first) + ";" +
                 std::to_string(look_.largest_graphic->second) + "S";
    }
    answers += look_.shows == Shows::kSixel ? "\x1b[?62;4;22c" : "\x1b[?62;22c";
    Type(answers);
  }

  TerminalLook look_;
  PixelScreen screen_;
  int master_ = -1;
  pid_t pid_ = -1;
  bool ended_ = false;
  bool answered_ = false;
  std::string bytes_;
  std::size_t seen_ = 0;
};

}  // namespace tabrxed::testing
