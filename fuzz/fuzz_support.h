// What the fuzz targets share: a host that turns the input's bytes into key events, a folder of
// their own to work in (devices pointed at paths that do not exist, so that no target ever opens
// a device of the machine), and a check that stops the run with a message when a rule breaks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "host/host.h"
#include "support/event_script.h"

namespace tabrxed::fuzzing {

// Stops the run as a finding when a rule of the program does not hold.
void Require(bool holds, const char* rule);

// Keys from bytes: a byte is a key; NUL and a byte an extended key, except NUL 255, a
// Ctrl+Break, NUL 254, a pause (a look without waiting stops there, a wait passes), and NUL 253
// with three bytes X, Y, B, the mouse at (2X - 96, Y - 28) with the left button held if B has
// bit 0, the right one if bit 1. After
// the last key, the end of input. Console text is dropped; with a limit set, writing more than
// that fails as a standard output that has gone.
class FuzzHost : public Host {
 public:
  explicit FuzzHost(std::string_view bytes);

  void Present(const DisplayView&) override {}
  HostEvent WaitEvent(int timeout_ms) override;
  void Bell() override {}
  void WriteConsole(std::string_view bytes) override;
  bool ShowsScreen() const override { return shows_screen; }
  void Restore() override {}

  bool shows_screen = false;
  std::size_t console_limit = SIZE_MAX;

 private:
  testing::EventScript script_;
  std::size_t console_written_ = 0;
};

// Once per process: a fresh folder (in /dev/shm, else /tmp) as the current directory, the printer
// and serial ports pointed at paths below it that do not exist, CONS: at /dev/null, and the pauses
// that let a person read a report skipped (nobody reads here).
void EnterFuzzFolder();

// Removes every file that a run left in the folder, so that each run starts alike.
void ClearFuzzFolder();

void WriteFuzzFile(const std::string& name, std::string_view bytes);
std::string ReadFuzzFile(const std::string& name);

}  // namespace tabrxed::fuzzing
