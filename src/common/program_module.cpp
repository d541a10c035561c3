#include "common/program_module.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <cstddef>
#include <utility>

namespace tabrxed {
namespace {

// The folder that holds the running program, with its slash; empty when the system does not
// say.
std::string ProgramFolder() {
  char path[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path);
  if (length <= 0 || static_cast<std::size_t>(length) >= sizeof path) return {};
  const std::string program(path, static_cast<std::size_t>(length));
  const std::size_t slash = program.find_last_of('/');
  return slash == std::string::npos ? std::string() : program.substr(0, slash + 1);
}

void* NotOpened(std::string* error, std::string why) {
  if (error != nullptr) *error = std::move(why);
  return nullptr;
}

}  // namespace

void* OpenProgramModule(const char* file_name, const char* entry, std::string* error) {
  const std::string folder = ProgramFolder();
  if (folder.empty()) return NotOpened(error, "the program's own folder is not known");
  const std::string library_folder = folder + TABRXED_MODULE_FROM_PROGRAM "/";
  std::string why;  // of the first copy that is there and does not serve
  for (const std::string& path : {folder + file_name, library_folder + file_name}) {
    if (::access(path.c_str(), F_OK) != 0) continue;
    // A module whose libraries are missing (no SDL2 here) does not load.
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
      const char* message = ::dlerror();
      if (why.empty()) why = message != nullptr ? message : path + ": does not load";
      continue;
    }
    if (void* address = ::dlsym(module, entry)) return address;
    if (why.empty()) why = path + ": exports no " + entry;
    ::dlclose(module);
  }
  if (why.empty())
    why = std::string(file_name) + " is neither in " + folder + " nor in " + library_folder;
  return NotOpened(error, std::move(why));
}

}  // namespace tabrxed
