// Placeholder until the window host lands.
#include "host/window_host.h"

namespace tabrxed {
std::unique_ptr<Host> OpenWindowHost() { return nullptr; }
}  // namespace tabrxed
