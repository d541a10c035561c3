/*
 * Checks that OpenWindowHost returns null, so that a caller can tell there is no window, when the
 * environment offers no display or names an SDL driver that shows nothing.
 */
#include "host/window/window_host.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace tabrxed {
namespace {

// Sets environment variables for one test and puts the old values back afterwards.
class Environment {
 public:
  // The environment belongs to the whole process, so a value left behind would reach later tests.
  ~Environment() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }
  void Set(const std::string& name, const char* value) {
    // Only the first Set of a name saves the old value; a second would save the test's own.
    if (!saved_.count(name)) {
      const char* old = std::getenv(name.c_str());
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value) {
      setenv(name.c_str(), value, 1);
    } else {
      unsetenv(name.c_str());
    }
  }

 private:
  // nullopt marks a variable that was unset, as distinct from an empty one.
  std::map<std::string, std::optional<std::string>> saved_;
};

TEST(WindowHostTest, NoDisplayGivesNoWindow) {
  Environment environment;
  environment.Set("DISPLAY", nullptr);
  environment.Set("WAYLAND_DISPLAY", nullptr);
  EXPECT_EQ(OpenWindowHost(), nullptr);
  // An empty value must count as no display, just like an unset one.
  environment.Set("DISPLAY", "");
  environment.Set("WAYLAND_DISPLAY", "");
  EXPECT_EQ(OpenWindowHost(), nullptr);
}

TEST(WindowHostTest, DriversThatShowNothingGiveNoWindow) {
  Environment environment;
  // Names a display so that the driver, not a missing display, is what rules the window out.
  environment.Set("DISPLAY", ":0");
  for (const char* driver : {"dummy", "offscreen"}) {
    environment.Set("SDL_VIDEODRIVER", driver);
    EXPECT_EQ(OpenWindowHost(), nullptr) << driver;
  }
}

}  // namespace
}  // namespace tabrxed
