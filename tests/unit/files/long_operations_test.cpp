// File operations that could go on for ever: an endless device, a FIFO without a partner.
// Ctrl+C and Ctrl+Break end them as at a prompt, other keys typed meanwhile wait for the next
// prompt, and a FIFO that stays silent for the device time limit is a device timeout.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <future>
#include <string>
#include <thread>
#include <vector>

#include "common/error_stop.h"
#include "files/channel_devices.h"
#include "files/text_channel.h"
#include "program/session.h"
#include "screen/key_buffer.h"
#include "screen/screen_state.h"
#include "support/blocked_thread.h"
#include "support/folder_test.h"

namespace tabrxed {
namespace {

using testing::ErrorOf;
using testing::FolderTest;
using testing::InChildProcess;
using testing::ReadWholeFile;
using testing::ThisThreadId;
using testing::WaitUntilPolling;
using testing::WriteWholeFile;

class LongOperationsTest : public FolderTest {
 protected:
  void SetUp() override {
    FolderTest::SetUp();
    saved_ = HostDevicePaths();
  }
  void TearDown() override {
    FolderTest::TearDown();
    HostDevicePaths() = saved_;
  }
  // The events that a child process took are still here: they go.
  void DrainHost() {
    while (host.pending() > 0) host.WaitEvent(-1);
  }

 private:
  DevicePaths saved_;
};

// How a call ended: "break" for Ctrl+C or Ctrl+Break, the error's number, or "returned".
std::string EndOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const ProgramEnd& end) {
    return end.reason == ProgramEnd::Reason::kBreak ? "break" : "other end";
  } catch (const RunTimeError& error) {
    return std::to_string(NumberOf(error.number));
  }
  return "returned";
}

// Runs body in a child process that an alarm ends after ten seconds: an operation that never
// ends fails the test instead of hanging it.
int WithinTenSeconds(const std::function<int()>& body) {
  return InChildProcess([&] {
    ::alarm(10);
    return body();
  });
}

std::string ScreenText() {
  std::string text;
  for (int row = 1; row <= 25; ++row) text += std::string(Screens().text.RowText(row)) + "\n";
  return text;
}

TEST_F(LongOperationsTest, CtrlBreakOrCtrlCEndsAnEndlessRead) {
  for (bool with_break_key : {true, false}) {
    host.TypeText("ab");
    if (with_break_key) {
      host.Push({HostEvent::Kind::kBreak, {}});
    } else {
      host.Type(std::string(1, '\x03'));
    }
    int result = WithinTenSeconds([] {
      OpenChannel("C:\\DEV\\ZERO", 1, kChannelInput);  // bytes 0 without end: one endless item
      if (EndOf([] { ReadInteger(1); }) != "break") return 1;
      // "*Break*" where the cursor was, as at a prompt.
      return ScreenText().find("*Break*") == std::string::npos ? 2 : 0;
    });
    EXPECT_EQ(result, 0) << (with_break_key ? "Ctrl+Break" : "Ctrl+C");
    DrainHost();
  }
}

TEST_F(LongOperationsTest, KeysTypedDuringAnOperationWaitForTheNextPrompt) {
  host.TypeText("ab");
  OpenChannel("OUT.DAT", 1, kChannelOutput);
  WriteText(1, std::string(3000, 'n'));
  CloseChannel(1);
  EXPECT_EQ(host.pending(), 0u) << "the host was looked at";
  EXPECT_EQ(KeyPoll(), "a");
  EXPECT_EQ(KeyPoll(), "b");
  EXPECT_EQ(ReadWholeFile("OUT.DAT"), std::string(3000, 'n'));

  // A script's input is not looked at during the operation.
  SetRedirection(Redirection{true, false});
  host.TypeText("cd");
  OpenChannel("OUT.DAT", 1, kChannelOutput);
  WriteText(1, std::string(3000, 'n'));
  CloseChannel(1);
  EXPECT_EQ(host.pending(), 2u);
}

TEST_F(LongOperationsTest, AFifoWithoutAPartnerTimesOut) {
  HostDevicePaths().silence_timeout_ms = 200;
  ASSERT_EQ(::mkfifo("PIPE.FIF", 0600), 0);
  EXPECT_EQ(WithinTenSeconds([] {
              return ErrorOf([] {
                OpenChannel("PIPE.FIF", 1, kChannelInput);
                ReadInteger(1);
              });
            }),
            24)
      << "no writer";
  EXPECT_EQ(
      WithinTenSeconds([] { return ErrorOf([] { OpenChannel("PIPE.FIF", 1, kChannelOutput); }); }),
      24)
      << "no reader";

  // A writer that connects and then says nothing is silence too: it stays until the read has
  // given up.
  std::promise<void> given_up;
  std::thread silent_writer([done = given_up.get_future()] {
    const int fd = ::open("PIPE.FIF", O_WRONLY);
    done.wait();
    ::close(fd);
  });
  EXPECT_EQ(ErrorOf([] {
              OpenChannel("PIPE.FIF", 1, kChannelInput);
              ReadInteger(1);
            }),
            24);
  given_up.set_value();
  silent_writer.join();
  AbandonAllChannels();
}

TEST_F(LongOperationsTest, CtrlBreakEndsTheWaitForAFifo) {
  HostDevicePaths().silence_timeout_ms = 5000;
  ASSERT_EQ(::mkfifo("PIPE.FIF", 0600), 0);
  for (int mode : {kChannelInput, kChannelOutput}) {
    host.Push({HostEvent::Kind::kBreak, {}});
    EXPECT_EQ(WithinTenSeconds([mode] {
                return EndOf([mode] {
                         OpenChannel("PIPE.FIF", 1, mode);
                         if (mode == kChannelInput) ReadInteger(1);
                       }) == "break"
                           ? 0
                           : 1;
              }),
              0)
        << mode;
    DrainHost();
  }
}

TEST_F(LongOperationsTest, AFifoPartnerThatComesLateIsWaitedFor) {
  ASSERT_EQ(::mkfifo("PIPE.FIF", 0600), 0);
  const pid_t waiting = ThisThreadId();
  std::thread writer([waiting] {
    EXPECT_TRUE(WaitUntilPolling(waiting)) << "the read did not wait for a writer";
    const int fd = ::open("PIPE.FIF", O_WRONLY);
    (void)!::write(fd, " 5 \r\n-6 \r\n", 10);
    ::close(fd);
  });
  OpenChannel("PIPE.FIF", 1, kChannelInput);
  EXPECT_EQ(ReadInteger(1), 5);
  EXPECT_EQ(ReadInteger(1), -6);
  EXPECT_EQ(ErrorOf([] { ReadInteger(1); }), 62) << "the writer has gone: the end of the data";
  CloseChannel(1);
  writer.join();

  std::string received;
  std::thread reader([&received, waiting] {
    EXPECT_TRUE(WaitUntilPolling(waiting)) << "the open did not wait for a reader";
    received = ReadWholeFile("PIPE.FIF");
  });
  OpenChannel("PIPE.FIF", 1, kChannelOutput);
  WriteText(1, std::string(2000, 'n'));
  CloseChannel(1);
  reader.join();
  EXPECT_EQ(received, std::string(2000, 'n'));
}

}  // namespace
}  // namespace tabrxed
