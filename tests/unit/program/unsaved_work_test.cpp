#include "program/unsaved_work.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>

#include "common/error_stop.h"
#include "program/program_end.h"
#include "program/session.h"
#include "screen/console.h"
#include "support/captured_output.h"
#include "support/folder_test.h"
#include "support/pseudo_terminal.h"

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
    return names.empty() ? std::string() : Recovery() + "/" + names.front();
  }
  // Runs the program with body, a key waiting for each key prompt; its standard output.
  std::string Run(const std::function<void()>& body, int* status = nullptr) {
    host.Pause();
    host.Type("k");
    return testing::OutputOf(STDOUT_FILENO, [&] {
      int end = RunProgram(body);
      if (status != nullptr) *status = end;
    });
  }

  bool pending = true;
};

TEST_F(UnsavedWorkTest, EveryEndButLeavingTheWindowKeepsTheWorkAndSaysWhereAfterEverythingElse) {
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
      {"a confirmed exit", [] { EndProgram(); }, true},
      {"the menu left on a confirmed exit", [] {}, true},
      {"the window closed by the user", [] { throw ProgramEnd{ProgramEnd::Reason::kClosed}; },
       false},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(folder_ + "/state");
    NewSession();
    Watch();
    std::string output;
    const std::string error = testing::OutputOf(STDERR_FILENO, [&] { output = Run(c.end); });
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
    ASSERT_GE(output.size(), line.size()) << c.what;
    EXPECT_EQ(output.substr(output.size() - line.size()), line) << c.what;
    // Standard output is a file here, no terminal: standard error has the line too.
    EXPECT_EQ(error, line.substr(0, line.size() - 2) + "\n") << c.what;
  }
}

TEST_F(UnsavedWorkTest, NothingIsKeptWithoutWorkOrForAScript) {
  pending = false;
  Run([] { RaiseError(ErrorNumber::kDeviceIoError); });
  EXPECT_FALSE(Exists(folder_ + "/state"));

  pending = true;
  SetRedirection({true, false});
  host.shows_screen = false;
  Run([] { RaiseError(ErrorNumber::kInputPastEnd); });
  EXPECT_FALSE(Exists(folder_ + "/state"));
}

TEST_F(UnsavedWorkTest, AFailureToKeepTheWorkComesAfterTheReport) {
  WriteWholeFile(folder_ + "/state", "not a folder");
  int status = 0;
  const std::string output = Run([] { RaiseError(ErrorNumber::kFileNotFound); }, &status);
  EXPECT_EQ(status, 53);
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
  NewSession();
  Watch();

  // With work, the user carries on: the half-typed line stays, and later keys add to it.
  pending = true;
  host.close_answer = CloseAnswer::kStay;
  host.TypeText("AB");
  host.Push({HostEvent::Kind::kCloseRequest, {}});
  host.Pause();
  host.TypeText("C\r");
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
  NewSession();
  Watch();

  host.close_answer = CloseAnswer::kNotAsked;
  host.Push({HostEvent::Kind::kCloseRequest, {}});
  Run([] { InputText("", true); }, &status);
  EXPECT_EQ(status, 0);
  EXPECT_NE(Kept(), "");
}

// A folder that others may write gets no file, and every end says why instead of where; a
// folder that cannot be written is told by the ends that no one chose alone.
TEST_F(UnsavedWorkTest, AFolderNotTrustedIsToldAndOneThatCannotBeWrittenOnlyWhenNoOneChose) {
  struct Case {
    const char* what;
    std::function<void()> end;
    bool untrusted;    // the folder is 777, else a file stands in its place
    const char* told;  // the last line, or nullptr for nothing about the levels
  };
  const std::string folder = Recovery();
  const std::string distrust =
      "The unsaved levels are not kept: the folder " + folder + " is writable by others\r\n";
  const std::string failure =
      "The unsaved levels could not be kept: " + folder + ": Not a directory\r\n";
  const Case cases[] = {
      {"a confirmed exit, not trusted", [] { EndProgram(); }, true, distrust.c_str()},
      {"Ctrl+Break, not trusted", [] { BreakProgram(); }, true, distrust.c_str()},
      {"a confirmed exit, no folder", [] { EndProgram(); }, false, nullptr},
      {"the menu left on a confirmed exit, no folder", [] {}, false, nullptr},
      {"Ctrl+Break, no folder", [] { BreakProgram(); }, false, failure.c_str()},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(folder_ + "/state");
    ASSERT_EQ(::mkdir((folder_ + "/state").c_str(), 0700), 0);
    if (c.untrusted) {
      ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
      ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
    } else {
      WriteWholeFile(folder, "not a folder");
    }
    NewSession();
    Watch();
    std::string output;
    const std::string error = testing::OutputOf(STDERR_FILENO, [&] { output = Run(c.end); });
    if (c.untrusted) {
      EXPECT_TRUE(Entries(folder).empty()) << c.what;
    }
    if (c.told == nullptr) {
      EXPECT_EQ(output.find("unsaved"), std::string::npos) << c.what << ": " << output;
      EXPECT_EQ(error, "") << c.what;
      continue;
    }
    const std::string told = c.told;
    ASSERT_GE(output.size(), told.size()) << c.what;
    EXPECT_EQ(output.substr(output.size() - told.size()), told) << c.what;
    EXPECT_EQ(error, told.substr(0, told.size() - 2) + "\n") << c.what;
  }
}

// Standard error gets the line only where standard output is not the terminal, and once where
// both are the same file.
TEST_F(UnsavedWorkTest, StandardErrorGetsTheLineOnlyWhenStandardOutputIsNoTerminal) {
  // Ends the program by Ctrl+Break with standard output on fd; what standard error got.
  const auto end_with_output_on = [&](int fd) {
    return testing::OutputOf(STDERR_FILENO, [&] {
      const int saved = ::dup(STDOUT_FILENO);
      ::dup2(fd, STDOUT_FILENO);
      host.Pause();
      host.Type("k");
      RunProgram([] { BreakProgram(); });
      ::dup2(saved, STDOUT_FILENO);
      ::close(saved);
    });
  };
  // Standard output and standard error the same file: the line comes once.
  const std::string both = end_with_output_on(STDERR_FILENO);
  const std::string line = "The unsaved levels are kept in " + Kept();
  EXPECT_NE(both.find(line), std::string::npos) << both;
  EXPECT_EQ(both.find(line), both.rfind(line)) << both;

  // Standard output a terminal: nothing on standard error.
  std::filesystem::remove_all(folder_ + "/state");
  NewSession();
  Watch();
  testing::PseudoTerminal pty;
  ASSERT_TRUE(pty.IsOpen());
  const std::string error = end_with_output_on(pty.terminal);
  // Without a wait: a line that never came must fail the test, not hang it.
  ::fcntl(pty.master, F_SETFL, O_NONBLOCK);
  char shown[4096];
  const ssize_t got = ::read(pty.master, shown, sizeof shown);
  EXPECT_NE(Kept(), "");
  EXPECT_NE(std::string(shown, got > 0 ? static_cast<std::size_t>(got) : 0).find("are kept in"),
            std::string::npos);
  EXPECT_EQ(error, "");
}

// Work that a choice replaces is kept without a word and stays pending; a script keeps none.
TEST_F(UnsavedWorkTest, ReplacedWorkIsKeptSilentlyAndStaysPending) {
  std::string error;
  const std::string output = testing::OutputOf(STDOUT_FILENO, [&] {
    error = testing::OutputOf(STDERR_FILENO, [] { KeepReplacedWork(" 3 \r\n"); });
  });
  EXPECT_EQ(output + error, "");
  EXPECT_EQ(ReadWholeFile(Kept()), " 3 \r\n");
  EXPECT_TRUE(HasUnsavedWork());

  std::filesystem::remove_all(folder_ + "/state");
  SetRedirection({true, false});
  KeepReplacedWork(" 3 \r\n");
  EXPECT_FALSE(Exists(folder_ + "/state"));
}

// Once the work is in a recovery file, closing the window at the key prompt asks nothing.
TEST_F(UnsavedWorkTest, WorkKeptIsNoLongerUnsaved) {
  host.close_answer = CloseAnswer::kStay;
  host.Pause();
  host.Push({HostEvent::Kind::kCloseRequest, {}});
  testing::OutputOf(STDOUT_FILENO,
                    [] { RunProgram([] { RaiseError(ErrorNumber::kDeviceIoError); }); });
  EXPECT_EQ(host.questions, 0);
  EXPECT_NE(Kept(), "");
  EXPECT_FALSE(HasUnsavedWork());
}

}  // namespace
}  // namespace tabrxed
