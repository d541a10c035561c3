// The host for scripts: keys are the bytes of standard input, read only as far as they are
// asked for, console text goes to standard output as bytes, and nothing is shown. Output that
// cannot be written (the reader has gone, the disk is full) is thrown as a ConsoleOutputFailure;
// SIGPIPE must be ignored for a reader that has gone to show as one.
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
  // Writes all of bytes or throws ConsoleOutputFailure. Once a write has failed, every later one
  // fails at once, so the output never goes on after a gap.
  void WriteConsole(std::string_view bytes) override;
  bool ShowsScreen() const override { return false; }
  void Restore() override {}

 private:
  bool FillBuffer(int timeout_ms);  // false on time-out; sets at_end_ at the end of input

  int input_fd_;
  int output_fd_;
  // The bytes of the last read (at most one read's worth); those before taken_ are delivered.
  std::string pending_;
  std::size_t taken_ = 0;
  bool at_end_ = false;
  bool last_was_cr_ = false;
  int output_failure_ = 0;  // the errno of the write that failed
};

}  // namespace tabrxed
