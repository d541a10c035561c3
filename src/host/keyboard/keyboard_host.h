// The host for a keyboard whose screen is elsewhere: standard input a terminal, standard output
// a file or a pipe (tabrxed > log, tabrxed | tee log). Keys are read from the terminal one by
// one, without echo, and decoded as in the full-screen terminal; console text goes to the
// output as bytes, exactly as for a script; nothing is shown.
#pragma once

#include <memory>

#include "host/host.h"

namespace tabrxed {

// Takes the terminal on input_fd into a mode that delivers each key as it is pressed; nothing
// when input_fd is not a terminal whose mode can be set.
std::unique_ptr<Host> OpenKeyboardHost(int input_fd, int output_fd);

}  // namespace tabrxed
