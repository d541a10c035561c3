// Helpers for the text channel tests: a fresh folder to work in (made the current directory,
// with a short name that the 8 + 3 rules can reach), reading and writing whole files, the
// error a call raises, and running a step in a child process with its own limits or as an
// ordinary user.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "support/run_time_errors.h"
#include "support/scripted_host.h"

namespace tabrxed::testing {

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

inline bool Exists(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0;
}

// The names in a folder, sorted, hidden ones included.
inline std::vector<std::string> Entries(const std::string& folder = ".") {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Runs body in a child process and returns what it returns (0 to 255), or -1 when the child
// did not end normally. With unprivileged set, a child running as root first becomes the user
// nobody, so that permissions hold for it as for anyone.
inline int InChildProcess(const std::function<int()>& body, bool unprivileged = false) {
  pid_t child = ::fork();
  if (child == 0) {
    if (unprivileged && ::geteuid() == 0) {
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(254);
    }
    int result = 255;
    try {
      result = body();
    } catch (...) {
    }
    ::_exit(result);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// A fresh folder under /tmp as the current directory; channels left open are abandoned and
// the folder removed at the end.
class ChannelTest : public ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    char name[] = "/tmp/TCXXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    folder_ = name;
    ::chmod(folder_.c_str(), 0777);  // a child running as nobody works here too
    char previous[PATH_MAX];
    ASSERT_NE(::getcwd(previous, sizeof previous), nullptr);
    previous_ = previous;
    ASSERT_EQ(::chdir(folder_.c_str()), 0);
  }
  void TearDown() override {
    ServiceTest::TearDown();
    (void)::chdir(previous_.c_str());
    std::error_code ignored;
    // Folders made read-only by a test must be writable again to be removed.
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_all, ignored);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_, ignored))
      if (entry.is_directory())
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(folder_, ignored);
  }

  std::string folder_;  // the host path of the folder, e.g. /tmp/TCa1B2c3

 private:
  std::string previous_;
};

}  // namespace tabrxed::testing
