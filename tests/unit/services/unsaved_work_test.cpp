/*
 * Tests what becomes of unsaved work when the program ends: whether a recovery file is written,
 * where the message about it stands in the output, and when a close request asks first. SetUp
 * points XDG_STATE_HOME into the test folder, so recovery files land there, and Watch registers
 * the work. A test queues events on the scripted host, runs a body, and then looks at the output,
 * the status, the question count or the recovery folder. Each ResetSession is followed by Watch,
 * which registers the work again.
 */
#include "services/unsaved_work.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <regex>
#include <string>

#include "services/console.h"
#include "services/error_stop.h"
#include "services/program_end.h"
#include "services/session.h"
#include "support/captured_output.h"
#include "support/folder_test.h"

namespace tabrxed {
namespace {

using testing::Entries;
using testing::Exists;
using testing::ReadWholeFile;
using testing::WriteWholeFile;

class UnsavedWorkTest : public testing::FolderTest {
 protected:
  void SetUp() override {
    FolderTest::SetUp();
    ::setenv("XDG_STATE_HOME", (folder_ + "/state").c_str(), 1);
    Watch();
  }
  // A fresh session that knows of the work.
  void Watch() {
    // The first callback reads the fixture's pending when it is called, not when it is registered,
    // so a test can change pending after Watch.
    SetUnsavedWork({
        .pending = [this] { return pending; },
        .file_bytes = [] { return std::string(" 1 \r\n 2 \r\n"); },
        .question = {"title", "Lose it?", "Leave", "Stay"},
    });
  }
  std::string Recovery() const { return folder_ + "/state/tabrxed"; }
  // The one file in the recovery folder, or "" when there is none.
  std::string Kept() const {
    if (!Exists(Recovery())) return {};
    auto names = Entries(Recovery());
    EXPECT_EQ(names.size(), 1u);
    // An empty folder has already failed the count above, but EXPECT_EQ carries on, so front()
    // must still be kept from an empty list.
    return names.empty() ? std::string() : Recovery() + "/" + names.front();
  }
  // Runs the program with body, a key waiting for each key prompt; its standard output.
  std::string Run(const std::function<void()>& body, int* status = nullptr) {
    // These go behind whatever the test has queued itself, so a close request pushed before Run is
    // met before the key.
    host.Pause();
    host.Type("k");
    return testing::OutputOf(STDOUT_FILENO, [&] {
      int end = RunProgram(body);
      if (status != nullptr) *status = end;
    });
  }

  bool pending = true;
};

TEST_F(UnsavedWorkTest, EndsThatNoOneChoseKeepTheWorkAndSayWhereAfterEverythingElse) {
  struct Case {
    const char* what;
    std::function<void()> end;
    bool kept;
  };
  const Case cases[] = {
      {"a run-time error stop", [] { RaiseError(ErrorNumber::kDeviceIoError); }, true},
      {"Ctrl+Break", [] { BreakProgram(); }, true},
      {"the window or terminal gone", [] { throw ProgramEnd{ProgramEnd::Reason::kLost}; }, true},
      {"an end signal", [] { throw ProgramEnd{ProgramEnd::Reason::kSignal}; }, true},
      {"out of memory", [] { throw std::bad_alloc(); }, true},
      {"a confirmed exit", [] { EndProgram(); }, false},
      {"the window closed by the user", [] { throw ProgramEnd{ProgramEnd::Reason::kClosed}; },
       false},
  };
  for (const Case& c : cases) {
    // With the last case's file gone, Kept can insist on exactly one file and the other cases on
    // no folder at all. The session is renewed as well, because work once kept no longer counts as
    // unsaved.
    std::filesystem::remove_all(folder_ + "/state");
    ResetSession(&host, {});
    Watch();
    const std::string output = Run(c.end);
    const std::string kept = Kept();
    if (!c.kept) {
      EXPECT_FALSE(Exists(folder_ + "/state")) << c.what;
      EXPECT_EQ(output.find("unsaved"), std::string::npos) << c.what << ": " << output;
      continue;
    }
    ASSERT_NE(kept, "") << c.what;
    EXPECT_EQ(ReadWholeFile(kept), " 1 \r\n 2 \r\n") << c.what;
    const std::string line =
        "The unsaved levels are kept in " + kept + "; to open them again: tabrxed " + kept + "\r\n";
    // Guards the subtraction below: with an output shorter than line it would wrap round to a huge
    // position and substr would throw.
    ASSERT_GE(output.size(), line.size()) << c.what;
    EXPECT_EQ(output.substr(output.size() - line.size()), line) << c.what;
  }
}

TEST_F(UnsavedWorkTest, NothingIsKeptWithoutWorkOrForAScript) {
  pending = false;
  Run([] { RaiseError(ErrorNumber::kDeviceIoError); });
  EXPECT_FALSE(Exists(folder_ + "/state"));

  // There is work again, so it can only be the script's set-up below that stops a file from being
  // written.
  pending = true;
  SetRedirection({true, false});
  host.shows_screen = false;
  Run([] { RaiseError(ErrorNumber::kInputPastEnd); });
  EXPECT_FALSE(Exists(folder_ + "/state"));
}

TEST_F(UnsavedWorkTest, AFailureToKeepTheWorkComesAfterTheReport) {
  // A plain file stands where the folder should be, so state/tabrxed cannot be created; this gives
  // the "Not a directory" expected below.
  WriteWholeFile(folder_ + "/state", "not a folder");
  int status = 0;
  const std::string output = Run([] { RaiseError(ErrorNumber::kFileNotFound); }, &status);
  EXPECT_EQ(status, 53);
  // regex_match must cover the whole output, which fixes the order of the two messages and allows
  // nothing after them. Only the address is left open: nine hex digits or colons, such as
  // 1234:ABCD.
  const std::regex expected(
      "\r\nFile not found in module TABRXED  at address [0-9A-F:]{9}\r\n"
      "The unsaved levels could not be kept: " +
      folder_ + "/state/tabrxed: Not a directory\r\n");
  EXPECT_TRUE(std::regex_match(output, expected)) << output;
}

TEST_F(UnsavedWorkTest, ACloseAsksOnlyWithWorkAndCarriesOnWhereItWas) {
  // Without work: the window closes at once.
  pending = false;
  host.TypeText("AB");
  host.Push({HostEvent::Kind::kCloseRequest, {}});
  EXPECT_EQ(RunProgram([] { InputText("", true); }), 0);
  EXPECT_EQ(host.questions, 0);
  ResetSession(&host, {});
  Watch();

  // With work, the user carries on: the half-typed line stays, and later keys add to it.
  pending = true;
  host.close_answer = CloseAnswer::kStay;
  host.TypeText("AB");
  host.Push({HostEvent::Kind::kCloseRequest, {}});
  host.Pause();
  host.TypeText("C\r");
  // Called without RunProgram because the returned line is the check: A and B come before the
  // close request, C and Enter after it.
  EXPECT_EQ(InputText("", true), "ABC");
  EXPECT_EQ(host.questions, 1);
  EXPECT_EQ(host.last_question_text, "Lose it?");
}

TEST_F(UnsavedWorkTest, LeavingWithoutSavingKeepsNothingAndAQuestionNotAskedKeepsTheWork) {
  host.close_answer = CloseAnswer::kLeave;
  host.Push({HostEvent::Kind::kCloseRequest, {}});
  int status = -1;
  Run([] { InputText("", true); }, &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(host.questions, 1);
  EXPECT_FALSE(Exists(folder_ + "/state"));
  ResetSession(&host, {});
  Watch();

  // Nobody agreed to lose the work, so the status is 0 as for kLeave, but a recovery file must be
  // left.
  host.close_answer = CloseAnswer::kNotAsked;
  host.Push({HostEvent::Kind::kCloseRequest, {}});
  Run([] { InputText("", true); }, &status);
  EXPECT_EQ(status, 0);
  EXPECT_NE(Kept(), "");
}

// Once the work is in a recovery file, closing the window at the key prompt asks nothing.
TEST_F(UnsavedWorkTest, WorkKeptIsNoLongerUnsaved) {
  host.close_answer = CloseAnswer::kStay;
  host.Pause();
  host.Push({HostEvent::Kind::kCloseRequest, {}});
  // Run would queue a key as well; here the close request alone meets the key prompt.
  testing::OutputOf(STDOUT_FILENO,
                    [] { RunProgram([] { RaiseError(ErrorNumber::kDeviceIoError); }); });
  EXPECT_EQ(host.questions, 0);
  EXPECT_NE(Kept(), "");
  // The fixture's pending is still true, so this shows that keeping the work outweighs what the
  // callback says.
  EXPECT_FALSE(HasUnsavedWork());
}

}  // namespace
}  // namespace tabrxed
