// Output to a disk file without putting the old file at risk. A regular file, or a name that
// does not exist yet, is written to a temporary file in the same folder and moved into place
// only when it is complete (the mode bits of the file it replaces are kept); until then the old
// file stays as it was, and no room for the temporary file is "Disk full", not a reason to
// write anywhere else. A regular file that can only be written in place (several hard links,
// another user's file, a folder that takes no new entry) keeps each old byte before a new one
// covers it, and gets them back when the output fails or is given up. FIFOs and devices are
// written in place; a FIFO without a reader is waited for, as a device is.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <string>
#include <string_view>

#include "common/error_numbers.h"
#include "files/byte_io.h"
#include "files/unique_fd.h"

namespace tabrxed {

class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();

  // Opens host_path for output, following symbolic links; kNone or the error. A FIFO without
  // a reader is waited for with the patience. Error 76 may mean that the file vanished after
  // it was found: the caller may look for it again.
  ErrorNumber Open(const std::string& host_path, const Patience& patience);

  // Opens a file that must be new, with exactly the given mode bits: it is written to a
  // temporary file beside it and put in place by Finish only while no file has taken the name;
  // kFileAlreadyExists from either when one has, and nothing changes.
  ErrorNumber OpenNew(const std::string& host_path, mode_t mode);

  // Writes the bytes; kNone or the error. On an error the output is given up at once (see
  // Abandon) and the file is closed.
  ErrorNumber Write(std::string_view bytes, const Patience& patience);

  // Completes the file: a replacement is moved into place, a file written in place is cut to
  // what was written, then closed. On a failure nothing is left half done: the temporary file
  // is removed, or the old bytes are put back. kNone or the error.
  ErrorNumber Finish();

  // Gives up: a replacement is removed and an old file written in place gets its old bytes
  // back, so either stays as it was; a FIFO or device gets the buffered bytes too. kNone or
  // the error of doing so.
  ErrorNumber Abandon(std::string_view buffered, const Patience& patience);

  bool is_open() const { return fd_.is_open(); }

 private:
  enum class Way {
    kReplacement,  // a temporary file, moved into place at the end
    kInPlace,      // a regular file overwritten, its old bytes kept until the end
    kDevice,       // a FIFO or a device
  };

  ErrorNumber OpenExisting(const struct stat& info, const Patience& patience);
  ErrorNumber OpenFifo(const Patience& patience);
  ErrorNumber WriteInPlace(UniqueFd fd, bool readable);
  // Sets *folder_refused, instead of giving an error, when the folder takes no new entry while
  // the old file is open: that file can still be written in place.
  ErrorNumber CreateTemporary(const std::string& folder, mode_t mode, uid_t owner, gid_t group,
                              bool* folder_refused);
  // Reads the old bytes that the next count bytes written in place will cover.
  ErrorNumber KeepOldBytes(std::size_t count);
  ErrorNumber PutBackOldBytes();
  ErrorNumber FinishReplacement();
  // Moves the replacement to the target's name; 0 or the errno.
  int PutInPlace();
  ErrorNumber FinishInPlace();
  // Gives up after a failure; returns the failure.
  ErrorNumber GiveUp(ErrorNumber failure);
  void CloseAll();
  void RemoveTemporary();

  Way way_ = Way::kDevice;
  UniqueFd fd_;
  UniqueFd old_fd_;  // the old file, locked while its replacement is written
  std::string target_;
  std::string temporary_;       // the replacement's name while it exists
  bool keep_existing_ = false;  // OpenNew: never in place of another file
  // Writing in place: the old length, the old bytes that new ones have covered so far and
  // how many new bytes went out.
  off_t old_length_ = 0;
  std::string old_bytes_;
  off_t written_ = 0;
};

// Takes a shared (for reading) or exclusive lock on an open file for as long as it stays open;
// false when another program holds a lock that stands in the way.
bool LockOpenFile(int fd, bool exclusive);

}  // namespace tabrxed
