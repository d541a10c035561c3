// In-process tests that work with files: a fresh folder to work in (made the current
// directory, with a short name that the 8 + 3 rules can reach), reading and writing whole
// files, the fixtures under tests/fixtures, and the errors a call raises.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/run_time_errors.h"
#include "support/scripted_host.h"

namespace tabrxed::testing {

inline std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteWholeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// A file under tests/fixtures.
inline std::string Fixture(const std::string& relative) {
  const char* root = std::getenv("TABRXED_FIXTURES");
  EXPECT_NE(root, nullptr) << "TABRXED_FIXTURES is not set";
  if (root == nullptr) return {};
  std::filesystem::path path = std::filesystem::path(root) / relative;
  EXPECT_TRUE(std::filesystem::exists(path)) << path;
  return ReadWholeFile(path);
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

// ServiceTest in a fresh folder under /tmp as the current directory; channels left open are
// abandoned and the folder removed at the end.
class FolderTest : public ServiceTest {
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
