// File helpers for in-process tests that write through the text channel: a fresh short-named
// working folder per test (file names follow the 8+3 rules), and whole-file reads and writes.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/scripted_host.h"

namespace tabrxed::testing {

inline std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteWholeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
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

// ServiceTest run inside its own empty folder, which goes away afterwards.
class FolderTest : public ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    old_folder_ = std::filesystem::current_path();
    char name[] = "/tmp/TXXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    folder_ = name;
    std::filesystem::current_path(folder_);
  }
  void TearDown() override {
    ServiceTest::TearDown();
    std::filesystem::current_path(old_folder_);
    std::filesystem::remove_all(folder_);
  }

  std::filesystem::path folder_;

 private:
  std::filesystem::path old_folder_;
};

}  // namespace tabrxed::testing
