// TI-86 variable files (.86p) of one variable, written and read through libtifiles, the library
// of the TI link programs, which keeps their header and checksum as those programs want them.
// libtifiles is loaded when the first such file is written or read, so that no other run loads
// it (nor GLib, libarchive and the rest that it brings). It works on named files only: the
// bytes pass through a temporary file of the program's own, which is always removed.
#pragma once

#include <cstdint>
#include <source_location>
#include <string>
#include <string_view>

namespace tabrxed {

struct Ti86Variable {
  std::string name;  // letters and digits, at most 8
  std::uint8_t type = 0;
  std::string data;  // the variable's data as the calculator keeps it
};

// Error 73 "Advanced feature unavailable" when libtifiles cannot be loaded; the errors of a
// temporary file (Disk full, ...) when it cannot be written.
std::string Ti86FileBytes(const Ti86Variable& variable,
                          std::source_location where = std::source_location::current());

// The one variable of a file's bytes. A file that libtifiles cannot read, whose checksum does
// not match its data, or that holds another number of variables is error 62 with what was
// expected; error 73 without libtifiles.
Ti86Variable ReadTi86File(std::string_view bytes,
                          std::source_location where = std::source_location::current());

// Whether bytes begin as a TI-86 variable file does.
bool IsTi86File(std::string_view bytes);

}  // namespace tabrxed
