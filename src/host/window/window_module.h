// The window host's module: the one function it exports, by which the program opens a window
// once it has loaded the module.
#pragma once

#include "host/host.h"

namespace tabrxed {

inline constexpr char kWindowModuleEntry[] = "tabrxed_open_window_host";

// Opens the window and returns its host, which the caller owns; nothing when there is no real
// video driver here or the module was built for another interface version.
using WindowModuleEntry = Host* (*)(int interface_version);

}  // namespace tabrxed
