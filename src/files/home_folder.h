// The user's home folder: $HOME when it is an absolute path, else the password database's.
#pragma once

#include <string>

namespace tabrxed {

// Empty when neither tells one.
std::string HomeFolder();

}  // namespace tabrxed
