// The host of a command that runs without any screen (an export, a picture, the help or the
// version from the command line, or the level file loaded before the first menu): it shows
// nothing, reads no key (any wait is the end of input, so standard input is left alone), and
// its console text goes to standard error (a command writes none: its run-time errors are told
// by a line of their own).
#pragma once

#include "host/host.h"

namespace tabrxed {

class BatchHost : public Host {
 public:
  void Present(const DisplayView&) override {}
  HostEvent WaitEvent(int) override { return {HostEvent::Kind::kEndOfInput, {}}; }
  void Bell() override {}
  // Writes all of bytes to standard error or throws ConsoleOutputFailure.
  void WriteConsole(std::string_view bytes) override;
  bool ShowsScreen() const override { return false; }
  void Restore() override {}
};

}  // namespace tabrxed
