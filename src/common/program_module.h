// The program's modules: shared objects that it opens only when it is about to use what they
// link (SDL for the window, ncursesw and chafa for the terminal, libpng for pictures), so that
// no other run loads those libraries. A module is looked for beside the program (the build
// folder), then in the program's library folder (bin/../lib/tabrxed/ when installed).
#pragma once

#include <string>

namespace tabrxed {

// The address of the function named entry that the module file_name exports, the module
// loaded and kept for the rest of the run; nothing when it is not found, does not load (a
// library it needs is missing) or lacks the entry, and then *error (when given) says why.
void* OpenProgramModule(const char* file_name, const char* entry, std::string* error = nullptr);

template <typename Function>
Function ProgramModuleEntry(const char* file_name, const char* entry,
                            std::string* error = nullptr) {
  return reinterpret_cast<Function>(OpenProgramModule(file_name, entry, error));
}

}  // namespace tabrxed
