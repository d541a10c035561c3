// The Linux calls that emscripten's C library lacks, included ahead of every file of the
// browser build (and of no other build). The page runs one thread, so a rename that checks
// for the name first cannot race another writer.
#pragma once

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE 1
#endif

// Asking for the next data in a file with holes: emscripten's file systems keep none, so
// lseek refuses the request (EINVAL) and the reader goes on as after a hole-free file.
#ifndef SEEK_DATA
#define SEEK_DATA 3
#endif

#ifdef __cplusplus
extern "C" {
#endif

static inline int renameat2(int old_folder, const char* old_name, int new_folder,
                            const char* new_name, unsigned int flags) {
  if (flags & ~RENAME_NOREPLACE) {
    errno = EINVAL;
    return -1;
  }
  if ((flags & RENAME_NOREPLACE) &&
      faccessat(new_folder, new_name, F_OK, AT_SYMLINK_NOFOLLOW) == 0) {
    errno = EEXIST;
    return -1;
  }
  return renameat(old_folder, old_name, new_folder, new_name);
}

#ifdef __cplusplus
}
#endif
