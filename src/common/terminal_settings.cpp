/*
 * Takes down the settings of the terminals among the given descriptors and sets them again, either
 * through the object itself or through one static copy. Arming fills that copy and then registers
 * RestoreInEmergency(), which runs the optional first step before the terminals are set back.
 */
#include "common/terminal_settings.h"

#include <unistd.h>

#include "common/signal_guard.h"

namespace tabrxed {
namespace {

// The emergency copy; written only while no emergency restore is set.
struct Emergency {
  TerminalSettings settings;
  void (*first)() = nullptr;
};
Emergency emergency;

void RestoreInEmergency() {
  if (emergency.first != nullptr) emergency.first();
  emergency.settings.Restore();
}

}  // namespace

TerminalSettings TerminalSettings::Found(std::initializer_list<int> fds) {
  TerminalSettings found;
  std::size_t count = 0;
  for (int fd : fds) {
    if (count == found.saved_.size()) break;
    termios settings;
    if (::isatty(fd) && ::tcgetattr(fd, &settings) == 0) found.saved_[count++] = {fd, settings};
  }
  return found;
}

const termios* TerminalSettings::Find(int fd) const {
  for (const Saved& saved : saved_) {
    // Unused slots hold fd -1, so without the first test a search for -1 would match one.
    if (saved.fd >= 0 && saved.fd == fd) return &saved.settings;
  }
  return nullptr;
}

void TerminalSettings::Restore() const {
  for (const Saved& saved : saved_) {
    if (saved.fd >= 0) ::tcsetattr(saved.fd, TCSANOW, &saved.settings);
  }
}

void ArmEmergencyTerminal(const TerminalSettings& settings, void (*first)()) {
  // Unset before the copy is written, so that a signal in between cannot restore from half-written
  // settings.
  SetEmergencyRestore(nullptr);
  emergency.settings = settings;
  emergency.first = first;
  SetEmergencyRestore(&RestoreInEmergency);
}

void DisarmEmergencyTerminal() {
  SetEmergencyRestore(nullptr);
  emergency = {};
}

}  // namespace tabrxed
