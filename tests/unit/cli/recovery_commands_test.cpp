/*
 * Runs the commands that list and reopen recovered level files, and checks their standard output,
 * exit status and effect on the editor. The fixture points XDG_STATE_HOME into the test's own
 * folder and sets the time zone to UTC before a command runs, then puts the environment back.
 * Tests place files with Put, which fixes their modification times, and start commands through
 * Run, so that a failure arrives as a status and a subject.
 */
#include "cli/recovery_commands.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#include <utime.h>

#include <ctime>
#include <string>

#include "editor/current_file.h"
#include "editor/unsaved_changes.h"
#include "program/program_end.h"
#include "program/session.h"
#include "support/captured_output.h"
#include "support/editor_test.h"

namespace tabrxed {
namespace {

using testing::WriteWholeFile;

// 2026-03-09 07:05:01 UTC
constexpr std::time_t kWritten = 1773039901;

// The level file of a level set whose level L holds bricks[L - 1] bricks in its first cells,
// of the kinds given in turn, and some code beyond 3 that is no brick.
std::string LevelFileWith(std::array<int, 3> bricks) {
  std::string bytes;
  for (int level = 0; level < 3; ++level) {
    for (int cell = 0; cell < 128; ++cell) {
      // The kinds cycle 1, 2, 3, so 5 bricks are 1, 2, 3, 1, 2. The last cell holds 7 unless all
      // 128 are bricks, which shows that such a code is not counted.
      const int code = cell < bricks[level] ? 1 + cell % 3 : (cell == 127 ? 7 : 0);
      bytes += " " + std::to_string(code) + " \r\n";
    }
  }
  return bytes;
}

class RecoveryCommandsTest : public testing::EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    old_state_ = std::getenv("XDG_STATE_HOME");
    const char* zone = std::getenv("TZ");
    old_zone_ = zone == nullptr ? "" : zone;
    // An unset TZ and an empty one both leave old_zone_ empty; this flag tells them apart, so that
    // TearDown can unset the variable again.
    had_zone_ = zone != nullptr;
    ::setenv("XDG_STATE_HOME", (folder_ + "/state").c_str(), 1);
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    // The commands run without any screen, as the command line runs them.
    NewSession(Redirection{.input = true, .output = true});
    host.shows_screen = false;
  }
  void TearDown() override {
    ::setenv("XDG_STATE_HOME", old_state_.c_str(), 1);
    if (had_zone_) {
      ::setenv("TZ", old_zone_.c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
    // RecoverCommand leaves a file from the test's folder open in the editor, so it is closed
    // before the base class tears down.
    editor.current_file = std::nullopt;
    EditorTest::TearDown();
  }
  std::string Recovery() const { return folder_ + "/state/tabrxed"; }
  CommandSubject subject;  // what a failure of the command names
  // A recovery file with those bytes, written seconds after kWritten.
  std::string Put(const std::string& name, const std::string& bytes, std::time_t seconds) {
    ::mkdir((folder_ + "/state").c_str(), 0700);
    ::mkdir(Recovery().c_str(), 0700);
    const std::string path = Recovery() + "/" + name;
    WriteWholeFile(path, bytes);
    // The time is set after the write, since writing would stamp the file with the present moment.
    // The tests rely on it for both the order and the printed times.
    const struct utimbuf times { kWritten + seconds, kWritten + seconds };
    EXPECT_EQ(::utime(path.c_str(), &times), 0);
    return path;
  }
  // Runs the command as the program does; its standard output, and its status.
  std::string Run(const std::function<void()>& command, int* status) {
    // The status is stored from inside the captured call, because the return value is taken by the
    // output. Callers start it at -1, which none of them expects back.
    return testing::OutputOf(STDOUT_FILENO, [&] { *status = RunProgram(command); });
  }

 private:
  std::string old_state_, old_zone_;
  bool had_zone_ = false;
};

TEST_F(RecoveryCommandsTest, ALineGivesTheTimeTheBricksOfEachLevelAndThePath) {
  EXPECT_EQ(RecoveredLine(kWritten, std::array<int, 3>{7, 128, 0}, "/s/recovered-x.dat"),
            "2026-03-09 07:05:01  bricks   7 128   0  /s/recovered-x.dat\n");
  // Without counts each level shows a question mark, in the same three-character columns as the
  // numbers; 3600 seconds move the hour from 07 to 08.
  EXPECT_EQ(RecoveredLine(kWritten + 3600, std::nullopt, "/a b/r.dat"),
            "2026-03-09 08:05:01  bricks   ?   ?   ?  /a b/r.dat\n");
}

TEST_F(RecoveryCommandsTest, TheListIsNewestFirstWithAFileThatDoesNotLoadAmongThem) {
  const std::string older = Put("recovered-20260309-070501.dat", LevelFileWith({5, 0, 96}), 0);
  const std::string newest = Put("recovered-20260309-070501-2.dat", LevelFileWith({0, 1, 2}), 60);
  // Two cells are far short of a level set, so the counts are unknown. Its name has the earliest
  // date, yet its time, 30 seconds in, puts it second: the order follows the modification time.
  const std::string broken = Put("recovered-20260101-000000.dat", " 1 \r\n 2 \r\n", 30);
  // This file is the latest and its content would load, but it is not listed because of its name.
  Put("notes.dat", LevelFileWith({1, 1, 1}), 90);
  int status = -1;
  EXPECT_EQ(Run([&] { ListRecoveredCommand(subject); }, &status),
            "2026-03-09 07:06:01  bricks   0   1   2  " + newest + "\n" +
                "2026-03-09 07:05:31  bricks   ?   ?   ?  " + broken + "\n" +
                "2026-03-09 07:05:01  bricks   5   0  96  " + older + "\n");
  EXPECT_EQ(status, 0);
}

TEST_F(RecoveryCommandsTest, NoFolderListsNothingAndRecoversNothing) {
  int status = -1;
  // A missing folder is an empty list and a success for listing, whereas recovering has nothing to
  // open and ends with 53.
  EXPECT_EQ(Run([&] { ListRecoveredCommand(subject); }, &status), "");
  EXPECT_EQ(status, 0);
  LevelSet levels;
  Run([&] { RecoverCommand(levels, editor, subject); }, &status);
  EXPECT_EQ(status, 53);
  EXPECT_EQ(subject, Recovery()) << "the error names the folder";
  // An empty folder is the same.
  ::mkdir((folder_ + "/state").c_str(), 0700);
  ::mkdir(Recovery().c_str(), 0700);
  Run([&] { RecoverCommand(levels, editor, subject); }, &status);
  EXPECT_EQ(status, 53);
}

TEST_F(RecoveryCommandsTest, TheNewestOpensAsTheCurrentFileThatUpDoesNotOffer) {
  Put("recovered-20260309-070501.dat", LevelFileWith({5, 0, 0}), 0);
  // The name is years older but the file is 10 seconds newer, so picking by name would open the
  // wrong one.
  const std::string newest = Put("recovered-20200101-000000.dat", LevelFileWith({0, 3, 0}), 10);
  LevelSet levels;
  int status = -1;
  Run([&] { RecoverCommand(levels, editor, subject); }, &status);
  EXPECT_EQ(status, 0);
  // The third of level 2's three bricks has code 1 + 2 % 3 = 3, a solid one. The older file would
  // instead have put a normal brick in the first cell of level 1.
  EXPECT_EQ(levels.GetCell(2, 3, 1), kSolid);
  EXPECT_EQ(levels.GetCell(1, 1, 1), kEmpty);
  EXPECT_FALSE(HasUnsavedChanges(editor, levels)) << "the levels are those of a level file";
  ASSERT_TRUE(editor.current_file.has_value());
  EXPECT_EQ(editor.current_file->path, newest);
  EXPECT_FALSE(editor.current_file->recall);
}

TEST_F(RecoveryCommandsTest, AFolderThatOthersMayWriteIsRefused) {
  Put("recovered-20260309-070501.dat", LevelFileWith({5, 0, 0}), 0);
  // Put made the folder with mode 0700; write permission for the group is enough for both commands
  // to end with 70, although the file inside would load.
  ASSERT_EQ(::chmod(Recovery().c_str(), 0770), 0);
  LevelSet levels;
  int status = -1;
  EXPECT_EQ(Run([&] { ListRecoveredCommand(subject); }, &status), "");
  EXPECT_EQ(status, 70);
  Run([&] { RecoverCommand(levels, editor, subject); }, &status);
  EXPECT_EQ(status, 70);
  EXPECT_EQ(subject, Recovery());
  // The refusal comes before any level is changed.
  EXPECT_EQ(levels, LevelSet());
}

}  // namespace
}  // namespace tabrxed
