// The window host (SDL2): one resizable window that shows the text screen and the graphics
// screen in turn, with the PC keyboard read from SDL's key and text events.
#pragma once

#include <memory>

#include "host/host.h"

namespace tabrxed {

// Opens the window; nothing when SDL has no real video driver here.
std::unique_ptr<Host> OpenWindowHost();

}  // namespace tabrxed
