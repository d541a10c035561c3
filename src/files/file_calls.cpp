#include "files/file_calls.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

namespace tabrxed {
namespace {

std::vector<FileFault> faults;

// What an injected fault makes of a call: nothing (the call is made), or its failure.
struct Verdict {
  bool fails = false;
  int error = 0;
  void (*after)() = nullptr;
};

Verdict Consult(FileCall call) {
  if (faults.empty()) return {};
  for (auto it = faults.begin(); it != faults.end(); ++it) {
    if (it->call != call || --it->nth > 0) continue;
    const FileFault fault = *it;
    faults.erase(it);
    if (fault.before != nullptr) fault.before();
    return Verdict{fault.error != 0, fault.error, fault.after};
  }
  return {};
}

// Makes the call unless the fault says it fails (a close is made even then: the descriptor
// goes either way), then runs the fault's after step.
template <typename Result, typename Call>
Result Through(FileCall kind, Call&& call, bool made_anyway = false) {
  const Verdict verdict = Consult(kind);
  Result result = 0;
  if (!verdict.fails || made_anyway) result = call();
  if (verdict.fails && verdict.error != FileFault::kTakesNothing) {
    errno = verdict.error;
    result = -1;
  } else if (verdict.fails) {
    result = 0;
  }
  if (verdict.after != nullptr) {
    const int saved = errno;
    verdict.after();
    errno = saved;
  }
  return result;
}

}  // namespace

void InjectFileFault(const FileFault& fault) { faults.push_back(fault); }

void ClearFileFaults() { faults.clear(); }

int HostOpen(const char* path, int flags, mode_t mode) {
  return Through<int>(FileCall::kOpen, [&] { return ::open(path, flags, mode); });
}

ssize_t HostRead(int fd, void* data, std::size_t size) {
  return Through<ssize_t>(FileCall::kRead, [&] { return ::read(fd, data, size); });
}

ssize_t HostReadAt(int fd, void* data, std::size_t size, off_t offset) {
  return Through<ssize_t>(FileCall::kRead, [&] { return ::pread(fd, data, size, offset); });
}

ssize_t HostWrite(int fd, const void* data, std::size_t size) {
  return Through<ssize_t>(FileCall::kWrite, [&] { return ::write(fd, data, size); });
}

ssize_t HostWriteAt(int fd, const void* data, std::size_t size, off_t offset) {
  return Through<ssize_t>(FileCall::kWrite, [&] { return ::pwrite(fd, data, size, offset); });
}

int HostSync(int fd) {
  return Through<int>(FileCall::kSync, [&] { return ::fsync(fd); });
}

int SyncFile(int fd) {
  if (HostSync(fd) == 0 || errno == EINVAL || errno == EROFS) return 0;
  return errno;
}

int RenameWithoutReplacing(int from_dir, const char* from, int to_dir, const char* to) {
  if (::renameat2(from_dir, from, to_dir, to, RENAME_NOREPLACE) == 0) return 0;
  // A file system that cannot rename without replacing can still make a second name.
  if (errno != EINVAL && errno != ENOSYS) return errno;
  if (::linkat(from_dir, from, to_dir, to, 0) != 0) return errno;
  ::unlinkat(from_dir, from, 0);
  return 0;
}

int HostClose(int fd) {
  return Through<int>(
      FileCall::kClose,
      [&] {
        // On Linux a close interrupted by a signal has still released the descriptor.
        const int result = ::close(fd);
        return result != 0 && errno == EINTR ? 0 : result;
      },
      true);
}

int HostRename(const char* from, const char* to) {
  return Through<int>(FileCall::kRename, [&] { return ::rename(from, to); });
}

int HostMakeTemporary(char* name_template, int flags) {
  return Through<int>(FileCall::kMakeTemporary, [&] { return ::mkostemp(name_template, flags); });
}

int HostTruncate(int fd, off_t length) {
  return Through<int>(FileCall::kTruncate, [&] { return ::ftruncate(fd, length); });
}

}  // namespace tabrxed
