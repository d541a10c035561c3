// The host calls that the file services make, in one place so that a test can make any of
// them fail: the nth call of a kind from now fails with a chosen errno (or a write takes
// nothing), or a step of the test runs just before or just after it, to stage a race at an
// exact moment. Without an injected fault each is the plain system call.
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace tabrxed {

enum class FileCall {
  kOpen,
  kRead,   // read and pread
  kWrite,  // write and pwrite
  kSync,
  kClose,
  kRename,
  kMakeTemporary,
  kTruncate,
};

struct FileFault {
  static constexpr int kTakesNothing = -1;  // as error: a write returns 0, with no errno

  FileCall call = FileCall::kWrite;
  int nth = 1;                 // 1: the next call of that kind
  int error = 0;               // the errno the call fails with; 0: it is made
  void (*before)() = nullptr;  // runs just before the call
  void (*after)() = nullptr;   // runs just after it
};

// Faults wait in the order given; each fires once.
void InjectFileFault(const FileFault& fault);
void ClearFileFaults();

int HostOpen(const char* path, int flags, mode_t mode = 0);
ssize_t HostRead(int fd, void* data, std::size_t size);
ssize_t HostReadAt(int fd, void* data, std::size_t size, off_t offset);
ssize_t HostWrite(int fd, const void* data, std::size_t size);
ssize_t HostWriteAt(int fd, const void* data, std::size_t size, off_t offset);
int HostSync(int fd);
// Releases the descriptor whatever the result; 0 or -1 with errno (never EINTR).
int HostClose(int fd);
int HostRename(const char* from, const char* to);
int HostMakeTemporary(char* name_template, int flags);
int HostTruncate(int fd, off_t length);

// Flushes a file's bytes to the disk: 0 or the errno. A file system that cannot flush has
// nothing to flush.
int SyncFile(int fd);
// Gives the file from (in the folder open as from_dir, or AT_FDCWD) the name to, never in place
// of another file: 0 or the errno (EEXIST when the name is taken).
int RenameWithoutReplacing(int from_dir, const char* from, int to_dir, const char* to);

}  // namespace tabrxed
