// What the program and a host module (the window, the terminal) hand each other: the one
// function a module exports, by which the program opens its host once it has loaded the module,
// and what the program lends the module's code of its own state.
#pragma once

#include "host/host.h"

namespace tabrxed {

inline constexpr char kHostModuleEntry[] = "tabrxed_open_host";
inline constexpr char kWindowModule[] = "tabrxed-window.so";
inline constexpr char kTerminalModule[] = "tabrxed-terminal.so";

// The module's copy of the common code has state of its own; what must be the program's (the
// restore that the program's signal handlers run) is reached through these.
struct ProgramLinks {
  void (*set_emergency_restore)(void (*restore)());
  void (*run_emergency_restore)();
};

struct HostRequest {
  PictureChoice picture;  // how a terminal draws the graphics screen
  ProgramLinks program;
};

// Opens the module's host and returns it, which the caller owns; nothing when it cannot be
// used here (no real video driver, a terminal that cannot be set up) or the module was built
// for another interface version, which is checked before the request is read.
using HostModuleEntry = Host* (*)(int interface_version, const HostRequest& request);

}  // namespace tabrxed
