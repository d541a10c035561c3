#include "host/window_loader.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "host/window/window_module.h"

namespace tabrxed {
namespace {

bool EnvironmentSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// The folder that holds the running program; empty when the system does not say.
std::string ProgramFolder() {
  char path[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path);
  if (length <= 0 || static_cast<std::size_t>(length) >= sizeof path) return {};
  const std::string program(path, static_cast<std::size_t>(length));
  const std::size_t slash = program.find_last_of('/');
  return slash == std::string::npos ? std::string() : program.substr(0, slash + 1);
}

}  // namespace

std::unique_ptr<Host> LoadWindowHost() {
  // Without a display there is no window to try, and no reason to load SDL.
  if (!EnvironmentSet("DISPLAY") && !EnvironmentSet("WAYLAND_DISPLAY")) return nullptr;
  const std::string folder = ProgramFolder();
  if (folder.empty()) return nullptr;
  for (const char* place : {"", TABRXED_MODULE_FROM_PROGRAM "/"}) {
    const std::string path = folder + place + TABRXED_WINDOW_MODULE;
    // A module that is missing, or whose libraries are (no SDL2 here), does not load.
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) continue;
    auto open = reinterpret_cast<WindowModuleEntry>(::dlsym(module, kWindowModuleEntry));
    if (open == nullptr) {
      ::dlclose(module);
      continue;
    }
    // The module stays loaded: the host lives in it, and SDL may have been started even when
    // no window opened.
    return std::unique_ptr<Host>(open(kHostInterfaceVersion));
  }
  return nullptr;
}

}  // namespace tabrxed
