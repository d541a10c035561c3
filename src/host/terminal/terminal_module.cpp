// The entry of the terminal module; everything else in the module stays private to it.
#include "common/signal_guard.h"
#include "host/host_module.h"
#include "host/terminal/terminal_host.h"

namespace tabrxed {
namespace {

ProgramLinks program{};

}  // namespace

// The terminal's restore must be the one that the program's signal handlers and its stop
// handler run: in the module these stand for the program's signal guard, of which the module
// holds no copy.
void SetEmergencyRestore(void (*restore)()) {
  if (program.set_emergency_restore != nullptr) program.set_emergency_restore(restore);
}

void RunEmergencyRestore() {
  if (program.run_emergency_restore != nullptr) program.run_emergency_restore();
}

}  // namespace tabrxed

extern "C" __attribute__((visibility("default"))) tabrxed::Host* tabrxed_open_host(
    int interface_version, const tabrxed::HostRequest& request) {
  if (interface_version != tabrxed::kHostInterfaceVersion) return nullptr;
  tabrxed::program = request.program;
  return tabrxed::OpenTerminalHost(request.picture).release();
}
