#include "host/keyboard/keyboard_host.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "common/signal_guard.h"
#include "support/pseudo_terminal.h"

namespace tabrxed {
namespace {

std::string Ext(int scan_code) { return std::string{'\0', static_cast<char>(scan_code)}; }

// A keyboard on a pseudo-terminal, with the console text going into a pipe.
class KeyboardHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pty_.IsOpen());
    ASSERT_EQ(::tcgetattr(keyboard_, &found_), 0);
    ASSERT_EQ(::pipe(output_), 0);
  }
  void TearDown() override {
    host_.reset();
    for (int fd : output_) {
      if (fd >= 0) ::close(fd);
    }
  }
  void Open() {
    host_ = OpenKeyboardHost(keyboard_, output_[1]);
    ASSERT_NE(host_, nullptr);
  }
  void Type(std::string_view bytes) {
    ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // The next event, waiting at most 5 s.
  HostEvent Next() { return host_->WaitEvent(5000); }
  // What the terminal shows of ours, waiting briefly for it.
  std::string Shown() {
    std::string bytes;
    pollfd fd{master_, POLLIN, 0};
    while (::poll(&fd, 1, 200) > 0) {
      char buffer[64];
      ssize_t n = ::read(master_, buffer, sizeof buffer);
      if (n <= 0) break;
      bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
  }

  testing::PseudoTerminal pty_;
  int& master_ = pty_.master;  // closed by a test to hang the terminal up
  const int keyboard_ = pty_.terminal;
  int output_[2] = {-1, -1};
  termios found_;
  std::unique_ptr<Host> host_;
};

TEST_F(KeyboardHostTest, KeysComeOneByOneWithoutEchoAndTheModeComesBack) {
  Open();
  termios mode;
  ASSERT_EQ(::tcgetattr(keyboard_, &mode), 0);
  EXPECT_EQ(mode.c_lflag & (ICANON | ECHO | ISIG), 0u);
  EXPECT_EQ(mode.c_iflag & (ICRNL | IXON), 0u);
  EXPECT_EQ(mode.c_oflag, found_.c_oflag);  // the output may be this terminal too

  // No Enter needed; Enter is CR; Ctrl+C is a key, for the line editor's break.
  Type("x");
  EXPECT_EQ(Next().key, "x");
  Type("\r\x03");
  EXPECT_EQ(Next().key, "\r");
  EXPECT_EQ(Next().key, "\x03");
  EXPECT_EQ(Shown(), "");  // nothing echoed

  host_->Restore();
  ASSERT_EQ(::tcgetattr(keyboard_, &mode), 0);
  EXPECT_TRUE(testing::SameTerminalMode(mode, found_));
  host_->Restore();  // a second time changes nothing
  ASSERT_EQ(::tcgetattr(keyboard_, &mode), 0);
  EXPECT_TRUE(testing::SameTerminalMode(mode, found_));
}

// A signal that ends the program the emergency way gives the keyboard's mode back, until the
// host has given it back itself.
TEST_F(KeyboardHostTest, TheEmergencyRestoreGivesTheModeBack) {
  Open();
  termios mode;
  ASSERT_EQ(::tcgetattr(keyboard_, &mode), 0);
  ASSERT_FALSE(testing::SameTerminalMode(mode, found_));
  RunEmergencyRestore();
  ASSERT_EQ(::tcgetattr(keyboard_, &mode), 0);
  EXPECT_TRUE(testing::SameTerminalMode(mode, found_));

  host_->Restore();
  termios raw = found_;
  ::cfmakeraw(&raw);
  ASSERT_EQ(::tcsetattr(keyboard_, TCSANOW, &raw), 0);
  RunEmergencyRestore();
  ASSERT_EQ(::tcgetattr(keyboard_, &mode), 0);
  EXPECT_TRUE(testing::SameTerminalMode(mode, raw))
      << "after the host's own restore, nothing is restored again";
}

TEST_F(KeyboardHostTest, SequencesAltKeysAndALoneEsc) {
  Open();
  Type(
      "\x1b[C\x1b[1;5D\x1b"
      "a\xc3\xa9");
  EXPECT_EQ(Next().key, Ext(77));
  EXPECT_EQ(Next().key, Ext(115));
  EXPECT_EQ(Next().key, Ext(30));
  EXPECT_EQ(Next().key, "\x82");

  // Esc alone: after the escape delay it is the Esc key, and what follows later is a key of
  // its own. A look without waiting meanwhile says that nothing is there yet.
  Type("\x1b");
  EXPECT_EQ(host_->WaitEvent(0).kind, HostEvent::Kind::kNone);
  EXPECT_EQ(Next().key, "\x1b");
  Type("a");
  EXPECT_EQ(Next().key, "a");
}

TEST_F(KeyboardHostTest, TheBellRingsOnTheKeyboardsTerminalNotInTheOutput) {
  Open();
  Type(
      "\xe2\x82\xac"
      "b");  // €, which code page 437 lacks, then b
  EXPECT_EQ(Next().key, "b");
  EXPECT_EQ(Shown(), "\a");
  host_->Bell();
  EXPECT_EQ(Shown(), "\a");

  host_->WriteConsole("? \r\n");
  EXPECT_FALSE(host_->ShowsScreen());
  char buffer[16];
  ssize_t n = ::read(output_[0], buffer, sizeof buffer);
  EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(std::max<ssize_t>(n, 0))), "? \r\n");
}

TEST_F(KeyboardHostTest, WaitsTimeOutAndAHangUpEndsTheProgram) {
  Open();
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(host_->WaitEvent(30).kind, HostEvent::Kind::kNone);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));

  ::close(master_);
  master_ = -1;
  EXPECT_EQ(Next().kind, HostEvent::Kind::kClose);
  EXPECT_EQ(Next().kind, HostEvent::Kind::kClose);
}

TEST_F(KeyboardHostTest, OnlyATerminalIsAKeyboard) {
  EXPECT_EQ(OpenKeyboardHost(output_[0], output_[1]), nullptr);
}

}  // namespace
}  // namespace tabrxed
