// How the host's failures (errno values) become the run-time errors of the file services. Each
// step of a channel has its own table, because the same failure means different things when a
// file is opened for reading, created or written.
#pragma once

#include "common/error_numbers.h"

namespace tabrxed {

// Opening an existing file for reading. folders_found tells a missing file (53) from a missing
// folder on its path (76).
ErrorNumber InputOpenError(int error_code, bool folders_found);

// Opening or creating a file for output, and moving a finished file into place. No room for a
// new file is "Disk full".
ErrorNumber OutputOpenError(int error_code);

// Writing bytes to a disk file, flushing them to the disk and closing it.
ErrorNumber FileWriteError(int error_code);

// Reading bytes from a disk file.
ErrorNumber FileReadError(int error_code);

}  // namespace tabrxed
