// Output to a disk file without putting the old file at risk. A regular file, or a name that
// does not exist yet, is written to a temporary file in the same folder and moved into place
// only when it is complete (the mode bits of the file it replaces are kept); until then the old
// file stays as it was. Devices, FIFOs and files with several hard links are written in place,
// their old bytes cut off when the first bytes go out, as is a file whose folder takes no new
// entry or that belongs to another user.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

#include "common/error_numbers.h"
#include "services/unique_fd.h"

namespace tabrxed {

class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();

  // Opens host_path for output, following symbolic links; kNone or the error.
  ErrorNumber Open(const std::string& host_path);

  // Opens a file that must be new, with exactly the given mode bits: it is written to a
  // temporary file beside it and put in place by Finish only while no file has taken the name;
  // kFileAlreadyExists from either when one has, and nothing changes.
  ErrorNumber OpenNew(const std::string& host_path, mode_t mode);

  // Writes the bytes; the first write cuts an old file written in place to length zero.
  // kNone or the error.
  ErrorNumber Write(std::string_view bytes);

  // Completes the file: a replacement is moved into place, a file written in place is cut if
  // nothing was written, then closed. On a failure nothing is left half done: the temporary
  // file is removed and the old file stays. kNone or the error.
  ErrorNumber Finish();

  // Gives up: a replacement is removed and the old file stays as it was; a file written in
  // place keeps its old bytes if none have gone out yet, else gets the buffered bytes too.
  // kNone or the error of writing those bytes.
  ErrorNumber Abandon(std::string_view buffered);

  bool is_open() const { return fd_.is_open(); }
  bool writes_in_place() const { return temporary_.empty(); }
  // The file replaced or written, when it existed at the open (to find it on another channel).
  bool has_identity() const { return has_identity_; }
  dev_t device() const { return device_; }
  ino_t inode() const { return inode_; }

 private:
  ErrorNumber OpenInPlace(UniqueFd fd);
  // Sets *folder_refused, instead of giving an error, when the folder takes no new entry while
  // the old file is open: that file can still be written in place.
  ErrorNumber CreateTemporary(const std::string& folder, mode_t mode, uid_t owner, gid_t group,
                              bool* folder_refused);
  ErrorNumber CutIfPending();
  ErrorNumber PutInPlace();
  void CloseAll();
  void RemoveTemporary();

  UniqueFd fd_;
  UniqueFd old_fd_;  // the old file, locked while its replacement is written
  std::string target_;
  std::string temporary_;  // empty when written in place
  bool replace_pending_ = false;
  bool cuttable_ = false;       // a regular file written in place
  bool keep_existing_ = false;  // OpenNew: never take the place of a file
  bool has_identity_ = false;
  dev_t device_ = 0;
  ino_t inode_ = 0;
};

// Takes a shared (for reading) or exclusive lock on an open file for as long as it stays open;
// false when another program holds a lock that stands in the way.
bool LockOpenFile(int fd, bool exclusive);

}  // namespace tabrxed
