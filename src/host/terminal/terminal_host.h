// The full-screen terminal host (ncursesw): the 80x25 text screen and the canvas drawn with
// half blocks, keys decoded from the terminal's sequences into PC key strings.
#pragma once

#include <memory>

#include "host/host.h"

namespace tabrxed {

// Takes over the terminal; nothing when the terminal cannot be set up.
std::unique_ptr<Host> OpenTerminalHost();

}  // namespace tabrxed
