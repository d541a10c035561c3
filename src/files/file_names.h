// The rules for file names: upper case, "\" or "/" between folders, an optional drive letter,
// parts of at most 8 bytes of name and 3 of extension, no forbidden bytes, at most 128 bytes
// in all. Drive C: is the root of the host's file system; a name without a drive is relative to
// the current directory.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/error_numbers.h"

namespace tabrxed {

// One folder or file part of a name, already cut to 8 + 3.
struct NamePart {
  std::string typed;  // in the letter case typed, e.g. "abcdefgh.ij"; "." and ".." as they are
  std::string upper;  // the same in upper case, e.g. "ABCDEFGH.IJ"
};

struct FileName {
  bool absolute = false;        // from the root, else from the current directory
  std::vector<NamePart> parts;  // in order; the last one names the file
  std::string complete;         // drive, folders and name, e.g. "C:\WORK\LEVELS.DAT"
};

struct FileNameRuling {
  // kNone, kBadFileName (a broken rule) or kDeviceUnavailable (a drive other than C:)
  ErrorNumber error = ErrorNumber::kNone;
  FileName name;
};

FileNameRuling CompleteFileName(std::string_view typed);

// Letters in upper case: a to z and the accented letters that have a capital in the code page.
char UpperCaseByte(char c);

}  // namespace tabrxed
