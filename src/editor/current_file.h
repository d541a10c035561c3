// The current file: the level file that the level set was opened from on the command line,
// loaded from (choice 4) or saved to (choice 5) last, as a path of the host. The titles name it,
// and the first answer that Up recalls at "File name : " is it, unless it is a recovery file
// (which the user saves elsewhere).
#pragma once

#include <optional>
#include <string>

namespace tabrxed {

struct CurrentFile {
  std::string path;    // as the host names it
  bool recall = true;  // offered first by Up at "File name : "
};

}  // namespace tabrxed
