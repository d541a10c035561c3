// The full-screen terminal host (ncursesw): the 80x25 text screen, the canvas drawn with chafa
// (pixels where the terminal shows them, symbols elsewhere), keys decoded from the terminal's
// sequences into PC key strings, and Ctrl+Z that stops the program as a job of the shell.
#pragma once

#include <memory>

#include "host/host.h"

namespace tabrxed {

// Takes over the terminal, to draw the graphics screen as chosen; nothing when the terminal
// cannot be set up.
std::unique_ptr<Host> OpenTerminalHost(const PictureChoice& choice = {});

}  // namespace tabrxed
