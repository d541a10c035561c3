// The host of a command that runs without any screen (an export or a picture from the command
// line, or the level file loaded before the first menu): it shows nothing, reads no key (any
// wait is the end of input, so standard input is left alone), and its console text, which is
// only ever a run-time error's report, goes to standard error.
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
