// What a step of a test writes to one of the program's standard streams.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

namespace tabrxed::testing {

// The bytes that body writes to fd (STDOUT_FILENO or STDERR_FILENO) while it runs.
inline std::string OutputOf(int fd, const std::function<void()>& body) {
  char name[] = "/tmp/tabrxed-output-XXXXXX";
  const int file = ::mkstemp(name);
  EXPECT_GE(file, 0);
  ::unlink(name);
  std::fflush(nullptr);
  const int saved = ::dup(fd);
  ::dup2(file, fd);
  body();
  std::fflush(nullptr);
  ::dup2(saved, fd);
  ::close(saved);
  std::string bytes;
  char chunk[512];
  ::lseek(file, 0, SEEK_SET);
  for (ssize_t n; (n = ::read(file, chunk, sizeof chunk)) > 0;)
    bytes.append(chunk, static_cast<std::size_t>(n));
  ::close(file);
  return bytes;
}

}  // namespace tabrxed::testing
