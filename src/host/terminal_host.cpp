// Placeholder until the terminal host lands.
#include "host/terminal_host.h"

namespace tabrxed {
std::unique_ptr<Host> OpenTerminalHost() { return nullptr; }
}  // namespace tabrxed
