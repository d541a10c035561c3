/*
 * Checks where recovery files go, how they are named, which folder is accepted, and how old files
 * are pruned and the rest listed. SetUp points HOME and XDG_STATE_HOME into the test's own folder,
 * and the code under test finds its way from these variables. WriteRecoveryFile joins the parts:
 * one call makes a missing folder, judges an existing one, picks a free name, writes the file and
 * prunes old ones. Age goes by the time of writing and only then by name, so tests that depend on
 * order set that time themselves.
 */
#include "program/recovery_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/folder_test.h"

namespace tabrxed {
namespace {

using testing::Entries;
using testing::ReadWholeFile;
using testing::WriteWholeFile;

// The mask drops the file type and keeps the permission bits: a regular file's 0100600 becomes
// 0600. stat follows a symbolic link, so the mode is that of its target.
mode_t ModeOf(const std::string& path) {
  struct stat info;
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

// Sets a file's time of writing, in seconds after an arbitrary start.
void SetWritten(const std::string& path, std::time_t seconds) {
  // Access and writing time get the same value. An offset may be negative: -100 gives
  // 1'699'999'900, older than every file set with 0 or more.
  const struct utimbuf times { 1'700'000'000 + seconds, 1'700'000'000 + seconds };
  ASSERT_EQ(::utime(path.c_str(), &times), 0) << path;
}

class RecoveryFileTest : public testing::FolderTest {
 protected:
  // The base class goes first, because both paths are built from folder_. Neither folder is made
  // here, so a test that places files by hand must first make them.
  void SetUp() override {
    FolderTest::SetUp();
    ::setenv("HOME", (folder_ + "/home").c_str(), 1);
    ::setenv("XDG_STATE_HOME", (folder_ + "/state").c_str(), 1);
  }
  // Spelled out by hand instead of asking RecoveryFolder, so that a wrong answer from it shows up.
  // It must match the XDG_STATE_HOME set above.
  std::string Recovery() const { return folder_ + "/state/tabrxed"; }
};

TEST_F(RecoveryFileTest, TheFolderComesFromTheStateHomeOrTheHome) {
  struct Case {
    const char* state;  // nullptr: unset
    const char* home;
    const char* folder;
  };
  // An unset, empty or relative state home falls back to .local/state under the home. Slashes at
  // the end are dropped before the next part is added, so a home of "/" gives "/.local", not
  // "//.local".
  const Case cases[] = {
      {"/var/st", "/home/u", "/var/st/tabrxed"},
      {"/var/st//", "/home/u", "/var/st/tabrxed"},
      {nullptr, "/home/u", "/home/u/.local/state/tabrxed"},
      {"", "/home/u/", "/home/u/.local/state/tabrxed"},
      {"relative/st", "/home/u", "/home/u/.local/state/tabrxed"},  // no valid setting
      {nullptr, "/", "/.local/state/tabrxed"},
  };
  for (const Case& c : cases) {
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
  // tm counts years from 1900 and months from 0, so 2026 is stored as 126 and March as 2, while
  // the name shows 2026 and 03.
  std::tm when{};
  when.tm_year = 2026 - 1900;
  when.tm_mon = 2;  // March
  when.tm_mday = 9;
  when.tm_hour = 7;
  when.tm_min = 5;
  when.tm_sec = 1;
  // The first attempt adds no number; from the second on the attempt follows the time, without
  // leading zeros.
  EXPECT_EQ(RecoveryFileName(when, 1), "recovered-20260309-070501.dat");
  EXPECT_EQ(RecoveryFileName(when, 2), "recovered-20260309-070501-2.dat");
  EXPECT_EQ(RecoveryFileName(when, 13), "recovered-20260309-070501-13.dat");

  for (const char* name : {"recovered-20260309-070501.dat", "recovered-20260309-070501-2.dat"})
    EXPECT_TRUE(IsRecoveryFileName(name)) << name;
  // Near misses, each wrong in one respect: no time, another extension, a hyphen one digit early,
  // an empty or non-numeric attempt, a capital letter, a prefix, no likeness at all.
  for (const char* name :
       {"recovered-notes.dat", "recovered-20260309-070501.txt", "recovered-2026030-0070501.dat",
        "recovered-20260309-070501-.dat", "recovered-20260309-070501-x.dat",
        "Recovered-20260309-070501.dat", "xrecovered-20260309-070501.dat", "levels.dat"})
    EXPECT_FALSE(IsRecoveryFileName(name)) << name;
}

TEST_F(RecoveryFileTest, AFileIsWrittenInPrivateFoldersAndNeverInPlaceOfAnother) {
  // All three writes share this moment, so their names collide and only the attempt can tell them
  // apart.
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
  // Attempts 1 and 2 are taken by the earlier writes and 3 by the planted file, so this one ends
  // at 4.
  RecoveryOutcome third = WriteRecoveryFile("third\r\n", now);
  EXPECT_EQ(second.path, Recovery() + "/" + RecoveryFileName(local, 2));
  EXPECT_EQ(third.path, Recovery() + "/" + RecoveryFileName(local, 4));
  EXPECT_EQ(ReadWholeFile(first.path), "first\r\n");
  EXPECT_EQ(ReadWholeFile(second.path), "second\r\n");
  EXPECT_EQ(ReadWholeFile(Recovery() + "/" + RecoveryFileName(local, 3)), "theirs");
  EXPECT_EQ(Entries(Recovery()).size(), 4u) << "no temporary file is left";
}

// 0750 lets the group read but not write, so the folder is accepted, and it is not tightened to
// the 0700 that a new folder gets.
TEST_F(RecoveryFileTest, AnExistingFolderKeepsItsMode) {
  ASSERT_EQ(::mkdir((folder_ + "/state").c_str(), 0755), 0);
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
    // Hours run 0, 7, 14, 21, 4 and so on, so names and times disagree: file 3 is named 210300 and
    // file 4 040400-2, though file 4 is newer. The minute keeps the names distinct.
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
  // A folder with a valid recovery name. It must be neither removed nor counted: made just now, it
  // would otherwise take one of the twenty places.
  ASSERT_EQ(::mkdir((Recovery() + "/recovered-19990101-000000.dat").c_str(), 0700), 0);

  PruneRecoveryFiles(Recovery(), kKeptRecoveryFiles);
  // Of 21 files only the first, written at second 0, goes. The list is sorted below because it is
  // compared with Entries element by element.
  std::vector<std::string> expected(names.begin() + 1, names.end());
  for (const std::string& other : others) expected.push_back(other);
  expected.push_back("recovered-19990101-000000.dat");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Entries(Recovery()), expected);

  // One more written: the oldest of the rest goes, the new one stays.
  RecoveryOutcome added = WriteRecoveryFile("new", std::time(nullptr));
  ASSERT_EQ(added.failure, "");
  // The new file is the 21st again, so names[1], now the oldest, makes room and the number of
  // entries stays the same.
  EXPECT_FALSE(testing::Exists(Recovery() + "/" + names[1]));
  EXPECT_TRUE(testing::Exists(added.path));
  EXPECT_EQ(Entries(Recovery()).size(), expected.size());
}

TEST_F(RecoveryFileTest, FilesWrittenTheSameMomentGoOldestNameFirst) {
  ASSERT_EQ(::mkdir((folder_ + "/state").c_str(), 0700), 0);
  ASSERT_EQ(::mkdir(Recovery().c_str(), 0700), 0);
  // With equal times the name decides, and its attempt counts as a number: 10 is newer than 9, and
  // no number is the first attempt. Compared as plain text, "-10" would sort before "-9" and the
  // wrong file would be kept.
  for (const char* name : {"recovered-20260101-000000-10.dat", "recovered-20260101-000000-9.dat",
                           "recovered-20260101-000000.dat", "recovered-20251231-235959.dat"}) {
    WriteWholeFile(Recovery() + "/" + name, "");
    SetWritten(Recovery() + "/" + name, 0);
  }
  PruneRecoveryFiles(Recovery(), 2);
  EXPECT_EQ(Entries(Recovery()), (std::vector<std::string>{"recovered-20260101-000000-10.dat",
                                                           "recovered-20260101-000000-9.dat"}));
}

// The folder is trusted only when it is the user's own and neither its group nor others may
// write it; a symbolic link is followed to the folder it names, which is then judged.
TEST_F(RecoveryFileTest, OnlyAFolderOfTheUsersThatNobodyElseMayWriteGetsAFile) {
  const std::string state = folder_ + "/state";
  const std::string elsewhere = folder_ + "/elsewhere";
  // mkdir's mode is cut by the umask; the cases want theirs exactly.
  const auto make_folder = [](const std::string& path, mode_t mode) {
    // A fatal assertion returns from the function it stands in, so these lambdas return nothing,
    // and a failure here leaves only the lambda, not the test.
    ASSERT_EQ(::mkdir(path.c_str(), mode), 0) << path;
    ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;
  };
  // Another user's folder: made and given away where the test may, else the root folder.
  const auto another_users = [&] {
    // Only root may give a folder away. For other users a link to the root folder, which belongs
    // to root, stands in, since the link is followed before the owner is judged.
    if (::geteuid() != 0) {
      ASSERT_EQ(::symlink("/", Recovery().c_str()), 0);
      return;
    }
    make_folder(Recovery(), 0700);
    ASSERT_EQ(::chown(Recovery().c_str(), 65534, 65534), 0);
  };
  struct Case {
    const char* what;
    std::function<void()> make;  // the recovery folder, in a state folder that exists
    const char* distrust;        // the end of the failure, or nullptr when a file is written
    std::string written_in;      // where the file goes
  };
  const Case cases[] = {
      {"a folder of the user's, 700", [&] { make_folder(Recovery(), 0700); }, nullptr, Recovery()},
      {"mode 777", [&] { make_folder(Recovery(), 0777); }, "is writable by others", ""},
      {"writable by the group", [&] { make_folder(Recovery(), 0770); }, "is writable by others",
       ""},
      {"writable by others alone", [&] { make_folder(Recovery(), 0702); }, "is writable by others",
       ""},
      {"another user's", another_users, "belongs to another user", ""},
      {"a link to a folder of the user's",
       [&] {
         make_folder(elsewhere, 0700);
         ASSERT_EQ(::symlink(elsewhere.c_str(), Recovery().c_str()), 0);
       },
       nullptr, elsewhere},
      {"a link to a folder of the user's that others may write",
       [&] {
         make_folder(elsewhere, 0777);
         ASSERT_EQ(::symlink(elsewhere.c_str(), Recovery().c_str()), 0);
       },
       "is writable by others", ""},
  };
  for (const Case& c : cases) {
    // remove_all deletes a symbolic link itself and does not follow it. That matters here, as the
    // link may name the root folder, and it is why elsewhere has to be removed separately.
    std::filesystem::remove_all(state);
    std::filesystem::remove_all(elsewhere);
    ASSERT_EQ(::mkdir(state.c_str(), 0700), 0);
    c.make();
    const RecoveryOutcome outcome = WriteRecoveryFile("kept\r\n", std::time(nullptr));
    // Listing judges the same folder as writing does, and the checks below hold both to the same
    // verdict and wording.
    const RecoveryListing listing = ListRecoveryFiles();
    if (c.distrust == nullptr) {
      EXPECT_EQ(outcome.failure, "") << c.what;
      EXPECT_FALSE(outcome.distrusted) << c.what;
      ASSERT_EQ(Entries(c.written_in).size(), 1u) << c.what;
      // The path is given through the recovery folder even when that is a link, while the file
      // itself lies in the folder the link names.
      EXPECT_EQ(outcome.path, Recovery() + "/" + Entries(c.written_in).front()) << c.what;
      EXPECT_EQ(ReadWholeFile(outcome.path), "kept\r\n") << c.what;
      EXPECT_EQ(listing.distrust, "") << c.what;
      ASSERT_EQ(listing.files.size(), 1u) << c.what;
      EXPECT_EQ(listing.files.front().path, outcome.path) << c.what;
      continue;
    }
    EXPECT_EQ(outcome.path, "") << c.what;
    EXPECT_TRUE(outcome.distrusted) << c.what;
    EXPECT_EQ(outcome.failure, "the folder " + Recovery() + " " + c.distrust) << c.what;
    EXPECT_EQ(listing.distrust, outcome.failure) << c.what;
    EXPECT_TRUE(listing.files.empty()) << c.what;
    // Without root, the other user's folder is the root folder itself, which has entries of its
    // own, so emptiness proves nothing there.
    if (::geteuid() == 0 || std::string(c.what) != "another user's") {
      EXPECT_TRUE(Entries(Recovery()).empty()) << c.what << ": a file was written";
    }
  }
}

// A folder made afresh is the user's, 700 whatever the umask, and takes the file.
TEST_F(RecoveryFileTest, AFolderMadeAfreshIsPrivateWhateverTheUmask) {
  // This mask would cut 0700 to 0500 and 0600 to 0400, so the modes expected below cannot come
  // from the creating calls alone. It holds for the whole process and is put back before anything
  // is checked.
  const mode_t old_mask = ::umask(0277);
  const RecoveryOutcome outcome = WriteRecoveryFile("x", std::time(nullptr));
  ::umask(old_mask);
  EXPECT_EQ(outcome.failure, "");
  EXPECT_EQ(ModeOf(Recovery()), 0700u);
  EXPECT_EQ(ModeOf(outcome.path), 0600u);
}

TEST_F(RecoveryFileTest, TheListingIsNewestFirstAndNothingWithoutAFolder) {
  // A missing folder is told by its error number and an empty list.
  RecoveryListing none = ListRecoveryFiles();
  EXPECT_EQ(none.error, ENOENT);
  EXPECT_TRUE(none.files.empty());
  ASSERT_EQ(::mkdir((folder_ + "/state").c_str(), 0700), 0);
  ASSERT_EQ(::mkdir(Recovery().c_str(), 0700), 0);
  // The times follow the index, not the names: the 2026 file is the oldest and the 2025 one lies
  // in the middle, so sorting by name would give another order.
  const std::vector<std::string> names = {"recovered-20260101-000000.dat",
                                          "recovered-20250101-000000.dat",
                                          "recovered-20270101-000000.dat"};
  for (std::size_t i = 0; i < names.size(); ++i) {
    WriteWholeFile(Recovery() + "/" + names[i], "");
    SetWritten(Recovery() + "/" + names[i], static_cast<std::time_t>(i));
  }
  WriteWholeFile(Recovery() + "/levels.dat", "");
  // The link has a valid name and leads to a real recovery file, its relative target being
  // resolved in its own folder. It must still be left out, or names[0] would appear twice.
  ASSERT_EQ(::symlink(names[0].c_str(), (Recovery() + "/recovered-20990101-000000.dat").c_str()),
            0);
  const RecoveryListing listing = ListRecoveryFiles();
  EXPECT_EQ(listing.error, 0);
  std::vector<std::string> paths;
  for (const RecoveryFileEntry& file : listing.files) paths.push_back(file.path);
  EXPECT_EQ(paths,
            (std::vector<std::string>{Recovery() + "/" + names[2], Recovery() + "/" + names[1],
                                      Recovery() + "/" + names[0]}));
  EXPECT_EQ(listing.files.front().written.tv_sec, 1'700'000'002);
}

TEST_F(RecoveryFileTest, AFailureSaysWhere) {
  // The relative name counts on folder_ being the working directory. A file then stands where the
  // state folder belongs, and nothing can be made beneath it.
  WriteWholeFile("state", "a file where the folder should be");
  RecoveryOutcome outcome = WriteRecoveryFile("x", std::time(nullptr));
  EXPECT_EQ(outcome.path, "");
  EXPECT_EQ(outcome.failure, folder_ + "/state/tabrxed: Not a directory");
}

}  // namespace
}  // namespace tabrxed
