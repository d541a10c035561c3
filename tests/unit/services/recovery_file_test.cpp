/*
 * Checks where recovery files go and how they are named, written and pruned. The fixture points
 * HOME and XDG_STATE_HOME into the test folder, so RecoveryFolder and WriteRecoveryFile work
 * there. A written file takes the first free name for its second, and writing also prunes the
 * folder. Pruning goes by time of writing, then by name, and removes only regular files with a
 * recovery name, so the tests set file times after writing the contents.
 */
#include "services/recovery_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <utime.h>

#include <ctime>
#include <string>
#include <vector>

#include "support/folder_test.h"

namespace tabrxed {
namespace {

using testing::Entries;
using testing::ReadWholeFile;
using testing::WriteWholeFile;

mode_t ModeOf(const std::string& path) {
  struct stat info;
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

// Sets a file's time of writing, in seconds after an arbitrary start.
void SetWritten(const std::string& path, std::time_t seconds) {
  // Sets the access and the writing time alike. The base lies in the past, so a file written
  // during the test counts as newer than all files dated here.
  const struct utimbuf times { 1'700'000'000 + seconds, 1'700'000'000 + seconds };
  ASSERT_EQ(::utime(path.c_str(), &times), 0) << path;
}

class RecoveryFileTest : public testing::FolderTest {
 protected:
  void SetUp() override {
    // Runs first because the two paths below build on folder_. Neither folder is created here: a
    // test that needs one beforehand makes it, parent first.
    FolderTest::SetUp();
    ::setenv("HOME", (folder_ + "/home").c_str(), 1);
    ::setenv("XDG_STATE_HOME", (folder_ + "/state").c_str(), 1);
  }
  std::string Recovery() const { return folder_ + "/state/tabrxed"; }
};

TEST_F(RecoveryFileTest, TheFolderComesFromTheStateHomeOrTheHome) {
  struct Case {
    const char* state;  // nullptr: unset
    const char* home;
    const char* folder;
  };
  const Case cases[] = {
      {"/var/st", "/home/u", "/var/st/tabrxed"},
      {"/var/st//", "/home/u", "/var/st/tabrxed"},
      {nullptr, "/home/u", "/home/u/.local/state/tabrxed"},
      {"", "/home/u/", "/home/u/.local/state/tabrxed"},
      {"relative/st", "/home/u", "/home/u/.local/state/tabrxed"},  // no valid setting
      {nullptr, "/", "/.local/state/tabrxed"},
  };
  for (const Case& c : cases) {
    // An unset variable needs its own branch: setenv takes no null pointer, and an empty value is
    // a different case in the table.
    if (c.state == nullptr) {
      ::unsetenv("XDG_STATE_HOME");
    } else {
      ::setenv("XDG_STATE_HOME", c.state, 1);
    }
    ::setenv("HOME", c.home, 1);
    EXPECT_EQ(RecoveryFolder().value_or("(none)"), c.folder) << (c.state ? c.state : "unset");
  }
}

TEST_F(RecoveryFileTest, NamesGiveTheLocalTimeAndTheAttempt) {
  std::tm when{};
  // std::tm counts years from 1900 and months from 0, so the month 2 below gives the 03 in the
  // name.
  when.tm_year = 2026 - 1900;
  when.tm_mon = 2;  // March
  when.tm_mday = 9;
  when.tm_hour = 7;
  when.tm_min = 5;
  when.tm_sec = 1;
  EXPECT_EQ(RecoveryFileName(when, 1), "recovered-20260309-070501.dat");
  EXPECT_EQ(RecoveryFileName(when, 2), "recovered-20260309-070501-2.dat");
  EXPECT_EQ(RecoveryFileName(when, 13), "recovered-20260309-070501-13.dat");

  for (const char* name : {"recovered-20260309-070501.dat", "recovered-20260309-070501-2.dat"})
    EXPECT_TRUE(IsRecoveryFileName(name)) << name;
  // "recovered-2026030-0070501.dat" has the right length, but its digits split 7 and 7 instead of
  // 8 and 6, so a check of length and digits alone would let it pass.
  for (const char* name :
       {"recovered-notes.dat", "recovered-20260309-070501.txt", "recovered-2026030-0070501.dat",
        "recovered-20260309-070501-.dat", "recovered-20260309-070501-x.dat",
        "Recovered-20260309-070501.dat", "xrecovered-20260309-070501.dat", "levels.dat"})
    EXPECT_FALSE(IsRecoveryFileName(name)) << name;
}

TEST_F(RecoveryFileTest, AFileIsWrittenInPrivateFoldersAndNeverInPlaceOfAnother) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  RecoveryOutcome first = WriteRecoveryFile("first\r\n", now);
  ASSERT_EQ(first.failure, "");
  EXPECT_EQ(first.path, Recovery() + "/" + RecoveryFileName(local, 1));
  EXPECT_EQ(ReadWholeFile(first.path), "first\r\n");
  EXPECT_EQ(ModeOf(first.path), 0600u);
  EXPECT_EQ(ModeOf(folder_ + "/state"), 0700u) << "parents are made too";
  EXPECT_EQ(ModeOf(Recovery()), 0700u);

  // The same second again, and a file that someone put under the third name.
  WriteWholeFile(Recovery() + "/" + RecoveryFileName(local, 3), "theirs");
  RecoveryOutcome second = WriteRecoveryFile("second\r\n", now);
  // Attempt 1 is taken by the first file and 2 by the second; 3 is occupied, so this one moves on
  // to 4.
  RecoveryOutcome third = WriteRecoveryFile("third\r\n", now);
  EXPECT_EQ(second.path, Recovery() + "/" + RecoveryFileName(local, 2));
  EXPECT_EQ(third.path, Recovery() + "/" + RecoveryFileName(local, 4));
  EXPECT_EQ(ReadWholeFile(first.path), "first\r\n");
  EXPECT_EQ(ReadWholeFile(second.path), "second\r\n");
  EXPECT_EQ(ReadWholeFile(Recovery() + "/" + RecoveryFileName(local, 3)), "theirs");
  EXPECT_EQ(Entries(Recovery()).size(), 4u) << "no temporary file is left";
}

TEST_F(RecoveryFileTest, AnExistingFolderKeepsItsMode) {
  ASSERT_EQ(::mkdir((folder_ + "/state").c_str(), 0755), 0);
  // 0750 differs from the 0700 a new folder gets, so a mode set again by the write would show.
  ASSERT_EQ(::mkdir(Recovery().c_str(), 0750), 0);
  ASSERT_EQ(WriteRecoveryFile("x", std::time(nullptr)).failure, "");
  EXPECT_EQ(ModeOf(Recovery()), 0750u);
}

TEST_F(RecoveryFileTest, TheFolderKeepsTheNewestTwentyRecoveryFilesAndNothingElseGoes) {
  ASSERT_EQ(::mkdir((folder_ + "/state").c_str(), 0700), 0);
  ASSERT_EQ(::mkdir(Recovery().c_str(), 0700), 0);
  // 21 recovery files, written a second apart, newest last; their names say other times, so
  // that only the time of writing can order them.
  std::vector<std::string> names;
  for (int i = 0; i < 21; ++i) {
    std::tm when{};
    when.tm_year = 100;
    when.tm_mday = 1;
    // The hours run 0, 7, 14, 21, 4 and so on, so the order of names departs from the order of
    // writing; the minute keeps each name unique.
    when.tm_hour = (i * 7) % 24;
    when.tm_min = i;
    names.push_back(RecoveryFileName(when, 1 + i % 3));
    WriteWholeFile(Recovery() + "/" + names.back(), std::to_string(i));
    SetWritten(Recovery() + "/" + names.back(), i);
  }
  // Older than all of them, and no recovery files.
  const std::vector<std::string> others = {"recovered-notes.dat", "levels.dat",
                                           "recovered-20000101-000000.txt"};
  for (const std::string& other : others) {
    WriteWholeFile(Recovery() + "/" + other, "mine");
    SetWritten(Recovery() + "/" + other, -100);
  }
  // A folder with a matching name must neither be removed nor count towards the limit.
  ASSERT_EQ(::mkdir((Recovery() + "/recovered-19990101-000000.dat").c_str(), 0700), 0);

  PruneRecoveryFiles(Recovery(), kKeptRecoveryFiles);
  std::vector<std::string> expected(names.begin() + 1, names.end());
  for (const std::string& other : others) expected.push_back(other);
  expected.push_back("recovered-19990101-000000.dat");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Entries(Recovery()), expected);

  // One more written: the oldest of the rest goes, the new one stays.
  RecoveryOutcome added = WriteRecoveryFile("new", std::time(nullptr));
  ASSERT_EQ(added.failure, "");
  // names[0] went in the first pruning; with the new file there are 21 again, so names[1] goes and
  // the count of entries stays the same.
  EXPECT_FALSE(testing::Exists(Recovery() + "/" + names[1]));
  EXPECT_TRUE(testing::Exists(added.path));
  EXPECT_EQ(Entries(Recovery()).size(), expected.size());
}

TEST_F(RecoveryFileTest, FilesWrittenTheSameMomentGoOldestNameFirst) {
  ASSERT_EQ(::mkdir((folder_ + "/state").c_str(), 0700), 0);
  ASSERT_EQ(::mkdir(Recovery().c_str(), 0700), 0);
  for (const char* name : {"recovered-20260101-000000-10.dat", "recovered-20260101-000000-9.dat",
                           "recovered-20260101-000000.dat", "recovered-20251231-235959.dat"}) {
    WriteWholeFile(Recovery() + "/" + name, "");
    SetWritten(Recovery() + "/" + name, 0);
  }
  // The attempt compares as a number, and a name without one counts as the first. Plain text order
  // would put "-10" before "-9" and both before ".dat", and so would keep "-9" and ".dat".
  PruneRecoveryFiles(Recovery(), 2);
  EXPECT_EQ(Entries(Recovery()), (std::vector<std::string>{"recovered-20260101-000000-10.dat",
                                                           "recovered-20260101-000000-9.dat"}));
}

TEST_F(RecoveryFileTest, AFailureSaysWhere) {
  // A regular file in place of the parent makes creating the folder below it fail; the message
  // names that folder, not the parent.
  WriteWholeFile("state", "a file where the folder should be");
  RecoveryOutcome outcome = WriteRecoveryFile("x", std::time(nullptr));
  EXPECT_EQ(outcome.path, "");
  EXPECT_EQ(outcome.failure, folder_ + "/state/tabrxed: Not a directory");
}

}  // namespace
}  // namespace tabrxed
