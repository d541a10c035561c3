// Every test program runs with HOME and XDG_STATE_HOME in a fresh folder of its own, so that
// nothing a test does (a recovery file above all) reaches the home of whoever runs the tests.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace tabrxed::testing {
namespace {

class TestHome : public ::testing::Environment {
 public:
  void SetUp() override {
    char name[] = "/tmp/tabrxed-home-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    folder_ = name;
    ::setenv("HOME", (folder_ + "/home").c_str(), 1);
    ::setenv("XDG_STATE_HOME", (folder_ + "/state").c_str(), 1);
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

 private:
  std::string folder_;
};

::testing::Environment* const test_home = ::testing::AddGlobalTestEnvironment(new TestHome);

}  // namespace
}  // namespace tabrxed::testing
