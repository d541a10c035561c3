/*
 * Checks that a terminal's settings can be captured, put back on request, and put back by the
 * emergency path. Each test compares modes read from a pseudo-terminal before and after it is
 * switched to raw, with the mode read in SetUp as the reference. Arming outlives the test body, so
 * TearDown disarms before the pipe is closed.
 */
#include "common/terminal_settings.h"

#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include "common/signal_guard.h"
#include "support/pseudo_terminal.h"

namespace tabrxed {
namespace {

using testing::SameTerminalMode;

// A pseudo-terminal whose mode the tests change, and a pipe, which has none.
class TerminalSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pty_.IsOpen());
    ASSERT_EQ(::tcgetattr(terminal_, &found_), 0);
    ASSERT_EQ(::pipe(pipe_), 0);
  }
  void TearDown() override {
    DisarmEmergencyTerminal();
    for (int fd : pipe_) {
      if (fd >= 0) ::close(fd);
    }
  }
  void MakeRaw() {
    termios raw = found_;
    ::cfmakeraw(&raw);
    ASSERT_EQ(::tcsetattr(terminal_, TCSANOW, &raw), 0);
  }
  termios Mode() const {
    termios mode{};
    ::tcgetattr(terminal_, &mode);
    return mode;
  }

  // Must stay declared before terminal_, whose initializer reads it: members are initialized in
  // order of declaration.
  testing::PseudoTerminal pty_;
  const int terminal_ = pty_.terminal;
  // -1 marks an end that was not opened, so TearDown skips it when SetUp stopped before the pipe
  // was made.
  int pipe_[2] = {-1, -1};
  termios found_;
};

TEST_F(TerminalSettingsTest, OnlyTerminalsAreKeptAndRestoreSetsThemBack) {
  const TerminalSettings settings = TerminalSettings::Found({pipe_[0], terminal_});
  EXPECT_FALSE(settings.Has(pipe_[0]));
  EXPECT_TRUE(settings.Has(terminal_));
  EXPECT_FALSE(settings.Has(-1));
  EXPECT_TRUE(SameTerminalMode(settings.Of(terminal_), found_));
  EXPECT_FALSE(TerminalSettings::Found({pipe_[1]}).Has(pipe_[1]));

  MakeRaw();
  ASSERT_FALSE(SameTerminalMode(Mode(), found_));
  settings.Restore();
  EXPECT_TRUE(SameTerminalMode(Mode(), found_));
}

// What the hook saw of the terminal's mode: the bytes come before the settings.
bool hook_ran = false;
termios mode_in_hook;
int hook_terminal = -1;
// Takes no arguments, so the terminal comes in and the findings go out through the globals above.
void RecordMode() {
  hook_ran = true;
  ::tcgetattr(hook_terminal, &mode_in_hook);
}

TEST_F(TerminalSettingsTest, TheEmergencyRestoreRunsTheHookFirstThenSetsTheTerminalBack) {
  hook_ran = false;
  hook_terminal = terminal_;
  ArmEmergencyTerminal(TerminalSettings::Found({terminal_}), &RecordMode);
  MakeRaw();
  // Read back from the terminal, so the later comparisons are with what it really holds.
  const termios raw = Mode();
  RunEmergencyRestore();
  EXPECT_TRUE(hook_ran);
  EXPECT_TRUE(SameTerminalMode(mode_in_hook, raw))
      << "the hook runs before the settings are restored";
  EXPECT_TRUE(SameTerminalMode(Mode(), found_));

  // Disarmed, a signal leaves the terminal to its owner.
  DisarmEmergencyTerminal();
  hook_ran = false;
  MakeRaw();
  RunEmergencyRestore();
  EXPECT_FALSE(hook_ran);
  EXPECT_TRUE(SameTerminalMode(Mode(), raw));
}

}  // namespace
}  // namespace tabrxed
