// The settings (termios) of the terminals that a host takes over, as it found them: set again
// when it gives the terminal back, before a stop, and from the signal guard's emergency restore,
// for which a copy is kept where a handler reaches it without allocating. One host holds the
// emergency copy at a time.
#pragma once

#include <termios.h>

#include <array>
#include <initializer_list>

namespace tabrxed {

class TerminalSettings {
 public:
  // The settings found now on each of fds that is a terminal (at most two descriptors).
  static TerminalSettings Found(std::initializer_list<int> fds);

  bool Has(int fd) const { return Find(fd) != nullptr; }
  // The settings found on fd, which Has().
  const termios& Of(int fd) const { return *Find(fd); }
  // Sets each terminal back as it was found; async-signal-safe (tcsetattr(3) only).
  void Restore() const;

 private:
  struct Saved {
    int fd = -1;
    termios settings{};
  };
  const termios* Find(int fd) const;

  std::array<Saved, 2> saved_{};
};

// From now on the signal guard's emergency restore runs first() (async-signal-safe, as the
// bytes that undo a screen's modes are written; none: nothing) and then sets the terminals back
// as settings holds them. Armed before the modes change, so that a signal in between still
// gives them back.
void ArmEmergencyTerminal(const TerminalSettings& settings, void (*first)() = nullptr);
// Once the host has given the terminal back itself.
void DisarmEmergencyTerminal();

}  // namespace tabrxed
