// Finds a complete file name on the host's file system, which tells letter case apart: each
// part is matched without regard to case, an exact match first. A part that matches nothing is
// taken as typed, so that a file saved under a name is found again under the same name.
#pragma once

#include <string>

#include "files/file_names.h"

namespace tabrxed {

struct HostName {
  std::string path;           // the host path to open or create
  bool folders_found = true;  // every folder on the way exists
};

HostName FindOnHost(const FileName& name);

// A part's bytes (code page 437) as host bytes (UTF-8), and back; nothing when a host name has
// no code-page form.
std::string HostBytes(const std::string& part);

}  // namespace tabrxed
