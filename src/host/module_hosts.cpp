#include "host/module_hosts.h"

#include "common/environment.h"
#include "common/program_module.h"
#include "common/signal_guard.h"
#include "host/host_module.h"

namespace tabrxed {
namespace {

// The module's host, the module kept loaded: the host lives in it, and it may have started
// libraries (SDL) even when no host opened.
std::unique_ptr<Host> OpenModuleHost(const char* module, const PictureChoice& choice,
                                     std::string* error) {
  const auto open = ProgramModuleEntry<HostModuleEntry>(module, kHostModuleEntry, error);
  if (open == nullptr) return nullptr;
  const HostRequest request{choice, ProgramLinks{&SetEmergencyRestore, &RunEmergencyRestore}};
  return std::unique_ptr<Host>(open(kHostInterfaceVersion, request));
}

}  // namespace

std::unique_ptr<Host> LoadWindowHost() {
  // Without a display there is no window to try, and no reason to load SDL.
  if (!EnvironmentSet("DISPLAY") && !EnvironmentSet("WAYLAND_DISPLAY")) return nullptr;
  // A module that is missing, or whose libraries are, leaves the terminal and the scripts, as
  // where no display is.
  return OpenModuleHost(kWindowModule, {}, nullptr);
}

std::unique_ptr<Host> LoadTerminalHost(const PictureChoice& choice, std::string* module_error) {
  return OpenModuleHost(kTerminalModule, choice, module_error);
}

}  // namespace tabrxed
