// A session is the run's state: made where a run starts, current while it lives, the one made
// before it current again when it ends, and its open channels abandoned as it goes.
#include "program/session.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <string_view>
#include <vector>

#include "files/channels.h"
#include "files/text_channel.h"
#include "program/unsaved_work.h"
#include "screen/console.h"
#include "screen/key_buffer.h"
#include "screen/screen_state.h"
#include "support/folder_test.h"

namespace tabrxed {
namespace {

using testing::Entries;
using testing::ErrorOf;
using testing::ReadWholeFile;
using testing::ScriptedHost;
using testing::WriteWholeFile;

// Whether row 1 of the text screen starts with the text, blanks after it.
bool FirstRowIs(std::string_view text) {
  const std::string_view row = Screens().text.RowText(1);
  return row.starts_with(text) && row.find_first_not_of(' ', text.size()) == row.npos;
}

class SessionTest : public testing::FolderTest {};

TEST_F(SessionTest, ASessionMadeInsideAnotherIsCurrentUntilItEnds) {
  PrintLine("outer text");
  TypeAhead("k");
  SetUnsavedWork({.pending = [] { return true; },
                  .file_bytes = [] { return std::string("x"); },
                  .question = {}});
  ScriptedHost inner_host;
  inner_host.Pause();  // its keys are still to come: a look finds none
  {
    Session inner(&inner_host, Redirection{.input = true, .output = false});
    EXPECT_EQ(&CurrentSession(), &inner);
    EXPECT_TRUE(InputRedirected());
    EXPECT_TRUE(FirstRowIs("")) << "the inner session starts with a blank screen";
    EXPECT_EQ(KeyPoll(), "") << "and with no key waiting";
    EXPECT_FALSE(HasUnsavedWork()) << "and with no unsaved work known";
    PrintLine("inner text");
    EXPECT_EQ(inner_host.console, "inner text\r\n");
  }
  EXPECT_EQ(&CurrentSession(), &*session);
  EXPECT_FALSE(InputRedirected());
  EXPECT_TRUE(FirstRowIs("outer text"));
  EXPECT_EQ(Screens().text.row(), 2) << "the cursor is where the outer text left it";
  EXPECT_EQ(KeyPoll(), "k");
  EXPECT_TRUE(HasUnsavedWork());
  EXPECT_EQ(host.console, "outer text\r\n");
}

// As at the end of a run: a replacement is not completed, and the numbers are free again.
TEST_F(SessionTest, EndingASessionAbandonsItsChannelsAndFreesTheirNumbers) {
  WriteWholeFile("OLD.DAT", "old bytes\r\n");
  {
    ScriptedHost inner_host;
    Session inner(&inner_host, Redirection{});
    OpenChannel("OLD.DAT", 1, kChannelOutput);
    WriteTextLine(1, "unfinished");
    OpenChannel("NEW.DAT", 2, kChannelOutput);
    WriteTextLine(2, "unfinished too");
  }
  EXPECT_EQ(ReadWholeFile("OLD.DAT"), "old bytes\r\n");
  EXPECT_EQ(Entries(), std::vector<std::string>{"OLD.DAT"}) << "no new or temporary file stays";
  EXPECT_EQ(ErrorOf([] { OpenChannel("OLD.DAT", 1, kChannelInput); }), 0)
      << "the outer session's channel 1 was never taken";
}

// A FIFO is written in place: what was buffered for it goes out as the session ends.
TEST_F(SessionTest, EndingASessionSendsAFifoWhatWasBufferedForIt) {
  ASSERT_EQ(::mkfifo("PIPE.FIF", 0600), 0);
  const int reader = ::open("PIPE.FIF", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  {
    ScriptedHost inner_host;
    Session inner(&inner_host, Redirection{});
    OpenChannel("PIPE.FIF", 1, kChannelOutput);
    WriteTextLine(1, "to the reader");
  }
  char bytes[64] = {};
  EXPECT_EQ(::read(reader, bytes, sizeof bytes), 15);
  EXPECT_EQ(std::string(bytes), "to the reader\r\n");
  ::close(reader);
}

TEST_F(SessionTest, TheSessionJoinsTheChannelsToTheConsoleAndTheKeys) {
  host.TypeText("42\r");
  OpenChannel("KYBD:", 1, kChannelInput);
  EXPECT_EQ(ReadInteger(1), 42);
  OpenChannel("SCRN:", 2, kChannelOutput);
  WriteTextLine(2, "on the screen");
  EXPECT_TRUE(FirstRowIs("on the screen"));
}

// Channels that no session has joined up have no console and no keyboard: KYBD: is at its end
// at once instead of waiting for ever, and SCRN: writes nowhere.
TEST_F(SessionTest, ChannelsOfTheirOwnReadNoKeysAndShowNothing) {
  host.TypeText("42\r");
  Channels alone;
  OpenChannel("KYBD:", 1, kChannelInput);
  EXPECT_EQ(ErrorOf([] { ReadInteger(1); }), 62);
  OpenChannel("SCRN:", 2, kChannelOutput);
  WriteTextLine(2, "nowhere");
  EXPECT_TRUE(FirstRowIs(""));
  EXPECT_EQ(host.console, "");
  EXPECT_EQ(host.pending(), 3u) << "no key was taken";
}

}  // namespace
}  // namespace tabrxed
