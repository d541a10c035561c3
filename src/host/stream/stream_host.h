// The host for scripts: keys are the bytes of standard input, console text goes to standard
// output as bytes, and nothing is shown.
#pragma once

#include <string>

#include "host/host.h"

namespace tabrxed {

class StreamHost : public Host {
 public:
  StreamHost(int input_fd, int output_fd);
  void Present(const DisplayView&) override {}
  HostEvent WaitEvent(int timeout_ms) override;
  void Bell() override {}
  void WriteConsole(std::string_view bytes) override;
  bool ShowsScreen() const override { return false; }
  void Restore() override {}

 private:
  bool FillBuffer(int timeout_ms);  // false on time-out; sets at_end_ at the end of input

  int input_fd_;
  int output_fd_;
  std::string pending_;  // bytes read but not yet delivered
  bool at_end_ = false;
  bool last_was_cr_ = false;
};

}  // namespace tabrxed
