// Which file a name typed at a prompt names. The PC's rules come first (file_names,
// name_lookup); at the keyboard, a name that they refuse as a bad file name, or whose folders
// they do not find, is the Linux path it spells instead: "~" or "~/" at its start is the home
// folder ("~user" stays as typed), a relative path starts at the current folder, "\" separates
// folders as "/" does, and the code page's bytes are their UTF-8 characters. Device names are told
// apart before either.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/error_numbers.h"
#include "files/file_names.h"

namespace tabrxed {

struct TypedFile {
  ErrorNumber error = ErrorNumber::kNone;  // the PC rules' refusal, when no Linux path is tried
  std::optional<FileName> pc_name;         // the name by the PC rules
  std::string linux_path;                  // else the Linux path it spells
};

// linux_paths: whether a name that the PC rules cannot use is tried as a Linux path.
TypedFile FileOfTypedName(std::string_view typed, bool linux_paths);

std::string LinuxPathOf(std::string_view typed);

// The line that, typed at the keyboard, names the file at host_path by the rules above: a
// relative path as it stands, the path from the home folder ("~/...") or from the root, the
// first that reaches that file and fits in a typed line; where each would mean another file by the
// PC's rules, the same with "//" before its last part, which those rules refuse and Linux reads as
// "/". In double quotes where the item rules need them (a comma, a blank at either end). Nothing
// when no such line exists.
std::optional<std::string> TypedLineFor(const std::string& host_path);

}  // namespace tabrxed
