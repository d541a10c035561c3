// The window host, loaded at run time: its module (and with it SDL and the X libraries) is
// opened only here, when the program is about to try a window.
#pragma once

#include <memory>

#include "host/host.h"

namespace tabrxed {

// The window host when a display is named, the module is found and loads (SDL installed) and
// it opens a window; else nothing. The module is looked for beside the program, then in the
// program's library folder (bin/../lib/tabrxed/ when installed).
std::unique_ptr<Host> LoadWindowHost();

}  // namespace tabrxed
