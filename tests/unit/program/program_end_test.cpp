#include "program/program_end.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "common/error_stop.h"
#include "files/text_channel.h"
#include "program/session.h"
#include "screen/screen_state.h"
#include "support/captured_output.h"
#include "support/folder_test.h"
#include "support/run_time_errors.h"
#include "support/screen_rows.h"
#include "support/scripted_host.h"

namespace tabrxed {
namespace {

using testing::Row;
using testing::ServiceTest;

class ProgramEndTest : public ServiceTest {};

// A closing action that fails with "Disk full" the first time it runs, and then no more.
void FailOnceWhileClosing() {
  static bool failed_once;
  failed_once = false;
  AtProgramEnd([] {
    if (!failed_once) {
      failed_once = true;
      RaiseError(ErrorNumber::kDiskFull);
    }
  });
}

TEST_F(ProgramEndTest, ErrorWithRedirectedInputReportsAndStopsWithItsNumber) {
  SetRedirection({true, true});
  host.shows_screen = false;
  host.Type("x");  // must not be waited for
  int status = RunProgram([] { RaiseError(ErrorNumber::kFileNotFound); });
  EXPECT_EQ(status, 53);
  EXPECT_EQ(host.console.substr(0, 2), "\r\n");
  EXPECT_NE(host.console.find("File not found in module TABRXED  at address 0000:"),
            std::string::npos);
  EXPECT_EQ(host.console.substr(host.console.size() - 2), "\r\n");
  EXPECT_EQ(host.console.find("Hit any key"), std::string::npos);
  EXPECT_EQ(host.pending(), 1u);
  EXPECT_EQ(host.restores, 1);
}

TEST_F(ProgramEndTest, ErrorAtTheKeyboardAsksForAFreshKey) {
  host.Type("a");  // typed before the report: does not answer the prompt
  host.Pause();
  host.Type("b");
  int status = RunProgram([] { RaiseError(ErrorNumber::kPathNotFound); });
  EXPECT_EQ(status, 76);
  EXPECT_EQ(host.pending(), 0u);
  // Row 1 stays empty: the report begins with a line end.
  EXPECT_EQ(Row(1), "");
  EXPECT_EQ(Row(2).substr(0, 47), "Path not found in module TABRXED  at address 00");
  EXPECT_EQ(Row(3), "");
  EXPECT_EQ(Row(4), "Hit any key to return to system");
  EXPECT_EQ(host.restores, 1);
}

struct PlannedEnd {
  ProgramEnd::Reason reason;
  bool key_prompt;
};

class PlannedEndTest : public ProgramEndTest, public ::testing::WithParamInterface<PlannedEnd> {};

TEST_P(PlannedEndTest, EndsWithoutAnErrorExitWithZero) {
  const PlannedEnd& c = GetParam();
  host.Type("k");
  EXPECT_EQ(RunProgram([&] { throw ProgramEnd{c.reason}; }), 0);
  bool prompted = false;
  for (int row = 1; row <= 25; ++row) prompted |= Row(row) == "Hit any key to return to system";
  EXPECT_EQ(prompted, c.key_prompt) << static_cast<int>(c.reason);
  EXPECT_EQ(host.pending(), c.key_prompt ? 0u : 1u);
  EXPECT_EQ(host.restores, 1);
}

INSTANTIATE_TEST_SUITE_P(ProgramEnd, PlannedEndTest,
                         ::testing::Values(PlannedEnd{ProgramEnd::Reason::kConfirmed, false},
                                           PlannedEnd{ProgramEnd::Reason::kBreak, true},
                                           PlannedEnd{ProgramEnd::Reason::kClosed, false},
                                           PlannedEnd{ProgramEnd::Reason::kLost, false}));

TEST_F(ProgramEndTest, AFailureWhileClosingIsReportedToo) {
  SetRedirection({true, true});
  host.shows_screen = false;
  FailOnceWhileClosing();
  EXPECT_EQ(RunProgram([] { EndProgram(); }), 61);
  EXPECT_NE(host.console.find("Disk full in module TABRXED"), std::string::npos);
}

// A command of the command line tells its errors in a line of its own: the reporter gets the
// body's error and a failure while closing, and the console gets no report.
TEST_F(ProgramEndTest, AReporterTellsEveryErrorInsteadOfTheConsole) {
  SetRedirection({true, true});
  host.shows_screen = false;
  FailOnceWhileClosing();
  std::vector<ErrorNumber> told;
  EXPECT_EQ(RunProgram([] { RaiseError(ErrorNumber::kPathNotFound); },
                       [&](const RunTimeError& error) { told.push_back(error.number); }),
            61);
  EXPECT_EQ(told, (std::vector{ErrorNumber::kPathNotFound, ErrorNumber::kDiskFull}));
  EXPECT_EQ(host.console, "");
}

TEST_F(ProgramEndTest, FailedMenuChoiceAtTheKeyboardGivesTheWorkBack) {
  host.Pause();
  host.Type(" ");
  bool restored = false;
  RunMenuChoice([] { RaiseError(ErrorNumber::kFileNotFound); }, [&] { restored = true; });
  EXPECT_TRUE(restored);
  EXPECT_EQ(host.pending(), 0u);
  EXPECT_EQ(Row(2).substr(0, 32), "File not found in module TABRXED");
  EXPECT_EQ(Row(3), "");
  EXPECT_EQ(Row(4), "Hit any key to return to menu");
}

// Last words go to standard output once the screen is given back; a second run in the same
// process tells only its own.
TEST_F(ProgramEndTest, EachRunTellsOnlyItsOwnLastWords) {
  SetRedirection({true, false});
  for (int run = 1; run <= 2; ++run) {
    const std::string told = testing::OutputOf(STDOUT_FILENO, [] {
      EXPECT_EQ(RunProgram([] { throw ProgramEnd{ProgramEnd::Reason::kBreak}; }), 0);
    });
    EXPECT_EQ(told, "*Break*\r\n") << "run " << run;
  }
}

// Standard output gone, with the keyboard a terminal: the failed choice's report goes to
// standard error, and the console's own failure then stops the program with 57, also told
// there.
TEST_F(ProgramEndTest, AReportThatTheConsoleCannotTakeGoesToStandardError) {
  SetRedirection({false, true});
  host.shows_screen = false;
  host.console_fails = true;
  host.Type(" ");
  int status = -1;
  std::string errors = testing::OutputOf(STDERR_FILENO, [&] {
    status =
        RunProgram([] { RunMenuChoice([] { RaiseError(ErrorNumber::kFileNotFound); }, [] {}); });
  });
  EXPECT_EQ(status, 57);
  const std::regex expected(
      "\r\nFile not found in module TABRXED  at address [0-9A-F]{4}:[0-9A-F]{4}\r\n"
      "\r\nDevice I/O error in module TABRXED  at address [0-9A-F]{4}:[0-9A-F]{4}\r\n");
  EXPECT_TRUE(std::regex_match(errors, expected)) << errors;
  EXPECT_EQ(host.console, "");
}

class MenuRecoveryTest : public testing::FolderTest {};

// The choice fails with a FIFO open whose reader then goes: abandoning the channel sends its
// buffered bytes and fails too. The first error is the one reported, the channel is gone and
// the menu comes back.
TEST_F(MenuRecoveryTest, AFailureWhileTheChannelsAreAbandonedKeepsTheFirstReport) {
  ASSERT_EQ(::mkfifo("PIPE.FIF", 0600), 0);
  int reader = ::open("PIPE.FIF", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  host.Pause();
  host.Type(" ");
  bool restored = false;
  RunMenuChoice(
      [&] {
        OpenChannel("PIPE.FIF", 1, kChannelOutput);
        WriteText(1, "buffered");
        ::close(reader);
        RaiseError(ErrorNumber::kFileNotFound);
      },
      [&] { restored = true; });
  EXPECT_TRUE(restored);
  EXPECT_EQ(host.pending(), 0u);
  EXPECT_EQ(Row(1), "");
  EXPECT_EQ(Row(2).substr(0, 45), "File not found in module TABRXED  at address ");
  EXPECT_EQ(Row(3), "");
  EXPECT_EQ(Row(4), "Hit any key to return to menu");
  EXPECT_EQ(Row(5), "");
  EXPECT_EQ(testing::ErrorOf([] { WriteText(1, "x"); }), 52) << "the channel is closed";
  EXPECT_EQ(testing::ErrorOf([] { RunClosingActions(); }), 0) << "nothing is left to fail";
}

// A keyboard whose console text goes to a file: the host shows no screen, but the keys are
// still typed, so those typed before the report do not answer the prompt either; the end of
// the program asks for no key, as the output is redirected.
TEST_F(ProgramEndTest, AKeyboardWithRedirectedOutputIsStillAKeyboard) {
  SetRedirection({false, true});
  host.shows_screen = false;
  host.Type("a");
  host.Pause();
  host.Type("b");
  bool restored = false;
  RunMenuChoice([] { RaiseError(ErrorNumber::kFileNotFound); }, [&] { restored = true; });
  EXPECT_TRUE(restored);
  EXPECT_EQ(host.pending(), 0u);
  EXPECT_NE(host.console.find("\r\nHit any key to return to menu"), std::string::npos);

  host.Type("k");
  EXPECT_EQ(RunProgram([] { RaiseError(ErrorNumber::kFileNotFound); }), 53);
  EXPECT_EQ(host.pending(), 1u);
  EXPECT_EQ(host.console.find("Hit any key to return to system"), std::string::npos);
}

TEST_F(ProgramEndTest, FailedMenuChoiceInAScriptStillStops) {
  SetRedirection({true, false});
  bool restored = false;
  EXPECT_THROW(
      RunMenuChoice([] { RaiseError(ErrorNumber::kFileNotFound); }, [&] { restored = true; }),
      RunTimeError);
  EXPECT_FALSE(restored);
}

TEST_F(ProgramEndTest, BreakAtTheMenuKeyPromptStillEnds) {
  host.Pause();
  host.Push({HostEvent::Kind::kBreak, {}});
  EXPECT_THROW(RunMenuChoice([] { RaiseError(ErrorNumber::kFileNotFound); }, [] {}), ProgramEnd);
}

}  // namespace
}  // namespace tabrxed
