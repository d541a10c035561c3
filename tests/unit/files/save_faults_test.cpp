// Saving when the host fails at the worst moment: each failure is staged through the file
// calls' fault seam (the nth write, flush, close, rename or temporary file fails with a chosen
// errno, or a race runs just before a call), and the old file must come out as it was.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "common/error_stop.h"
#include "common/signal_guard.h"
#include "files/file_calls.h"
#include "files/text_channel.h"
#include "support/folder_test.h"

namespace tabrxed {
namespace {

using testing::Entries;
using testing::ErrorOf;
using testing::FolderTest;
using testing::InChildProcess;
using testing::ReadWholeFile;
using testing::WriteWholeFile;

const std::string kOld(2000, 'o');

class SaveFaultsTest : public FolderTest {
 protected:
  // Writes bytes to the name on channel 1 and closes it; the error raised, or 0. After an
  // error the channel is given up, as the program's end does.
  static int Save(const std::string& name, const std::string& bytes) {
    const int error = ErrorOf([&] {
      OpenChannel(name, 1, kChannelOutput);
      WriteText(1, bytes);
      CloseChannel(1);
    });
    if (error != 0) {
      EXPECT_EQ(ErrorOf([] { AbandonAllChannels(); }), 0);
    }
    return error;
  }

  static ino_t InodeOf(const std::string& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_ino;
  }
};

std::string FaultName(FileCall call) {
  static const char* const kNames[] = {"open",  "read",   "write",    "fsync",
                                       "close", "rename", "mkostemp", "ftruncate"};
  return kNames[static_cast<int>(call)];
}

struct FaultCase {
  FileCall call;
  int nth;
  int error;
  int expected;  // the run-time error of the save
};

std::string Label(const FaultCase& c) {
  return FaultName(c.call) + " #" + std::to_string(c.nth) + " errno " + std::to_string(c.error);
}

TEST_F(SaveFaultsTest, NoRoomForTheTemporaryFileLeavesTheOldFileUntouched) {
  for (FaultCase c : {FaultCase{FileCall::kMakeTemporary, 1, ENOSPC, 61},
                      FaultCase{FileCall::kMakeTemporary, 1, EDQUOT, 61},
                      FaultCase{FileCall::kMakeTemporary, 1, EMLINK, 67}}) {
    WriteWholeFile("OLD.DAT", kOld);
    const ino_t inode = InodeOf("OLD.DAT");
    InjectFileFault({c.call, c.nth, c.error});
    EXPECT_EQ(ErrorOf([] { OpenChannel("OLD.DAT", 1, kChannelOutput); }), c.expected) << Label(c);
    EXPECT_EQ(ReadWholeFile("OLD.DAT"), kOld) << Label(c);
    EXPECT_EQ(InodeOf("OLD.DAT"), inode) << Label(c);
    EXPECT_EQ(ErrorOf([] { WriteText(1, "x"); }), 52) << "no channel was opened: " << Label(c);

    InjectFileFault({c.call, c.nth, c.error});
    EXPECT_EQ(Save("NEW.DAT", "new"), c.expected) << "a new name, " << Label(c);
    EXPECT_EQ(Entries(), std::vector<std::string>{"OLD.DAT"}) << Label(c);
  }
}

// The replacement's every step can fail; the old file never notices.
TEST_F(SaveFaultsTest, AReplacementThatFailsAnywhereLeavesTheOldFile) {
  const std::vector<FaultCase> cases = {
      {FileCall::kWrite, 1, ENOSPC, 61},
      {FileCall::kWrite, 3, ENOSPC, 61},
      {FileCall::kWrite, 2, FileFault::kTakesNothing, 61},
      {FileCall::kWrite, 2, EFBIG, 61},
      {FileCall::kWrite, 1, EIO, 57},
      {FileCall::kSync, 1, ENOSPC, 61},  // space that was promised but not there
      {FileCall::kSync, 1, EIO, 57},
      {FileCall::kClose, 1, EDQUOT, 61},
      {FileCall::kRename, 1, EIO, 57},
      {FileCall::kRename, 1, ENOSPC, 61},
  };
  for (const FaultCase& c : cases) {
    WriteWholeFile("OLD.DAT", kOld);
    InjectFileFault({c.call, c.nth, c.error});
    EXPECT_EQ(Save("OLD.DAT", std::string(1500, 'n')), c.expected) << Label(c);
    EXPECT_EQ(ReadWholeFile("OLD.DAT"), kOld) << Label(c);
    EXPECT_EQ(Entries(), std::vector<std::string>{"OLD.DAT"}) << "no temporary file: " << Label(c);
    ClearFileFaults();
  }
}

// A file with a second name is written in place; whatever fails, both names show the old
// bytes afterwards, in the same file.
TEST_F(SaveFaultsTest, AFileWrittenInPlaceGetsItsOldBytesBack) {
  struct Case {
    FaultCase fault;
    std::size_t new_size;
  };
  const std::vector<Case> cases = {
      {{FileCall::kWrite, 1, ENOSPC, 61}, 1500},
      {{FileCall::kWrite, 3, ENOSPC, 61}, 1500},  // two blocks have covered old bytes
      {{FileCall::kWrite, 5, ENOSPC, 61}, 2600},  // the file has grown beyond its old end
      {{FileCall::kWrite, 2, FileFault::kTakesNothing, 61}, 1500},
      {{FileCall::kWrite, 2, EIO, 57}, 1500},
      {{FileCall::kSync, 1, ENOSPC, 61}, 2600},
      {{FileCall::kSync, 1, EIO, 57}, 600},
      {{FileCall::kTruncate, 1, EIO, 57}, 600},
      {{FileCall::kRead, 1, EIO, 57}, 600},  // the old bytes cannot be kept: nothing is written
  };
  for (const Case& c : cases) {
    WriteWholeFile("OLD.DAT", kOld);
    ASSERT_EQ(::link("OLD.DAT", "SECOND.DAT"), 0);
    const ino_t inode = InodeOf("OLD.DAT");
    InjectFileFault({c.fault.call, c.fault.nth, c.fault.error});
    EXPECT_EQ(Save("OLD.DAT", std::string(c.new_size, 'n')), c.fault.expected) << Label(c.fault);
    EXPECT_EQ(ReadWholeFile("OLD.DAT"), kOld) << Label(c.fault);
    EXPECT_EQ(ReadWholeFile("SECOND.DAT"), kOld) << Label(c.fault);
    EXPECT_EQ(InodeOf("OLD.DAT"), inode) << Label(c.fault);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"OLD.DAT", "SECOND.DAT"})) << Label(c.fault);
    ClearFileFaults();
    ::unlink("SECOND.DAT");
  }

  // Without a fault, longer and shorter contents replace the old ones in the same file.
  for (std::size_t size : {0u, 600u, 2600u}) {
    WriteWholeFile("OLD.DAT", kOld);
    ASSERT_EQ(::link("OLD.DAT", "SECOND.DAT"), 0);
    EXPECT_EQ(Save("OLD.DAT", std::string(size, 'n')), 0) << size;
    EXPECT_EQ(ReadWholeFile("SECOND.DAT"), std::string(size, 'n')) << size;
    ::unlink("SECOND.DAT");
  }
}

TEST_F(SaveFaultsTest, AnOutputGivenUpInPlaceGetsItsOldBytesBack) {
  WriteWholeFile("OLD.DAT", kOld);
  ASSERT_EQ(::link("OLD.DAT", "SECOND.DAT"), 0);
  OpenChannel("OLD.DAT", 1, kChannelOutput);
  WriteText(1, std::string(2500, 'n'));  // four blocks out, beyond the old end
  EXPECT_NE(ReadWholeFile("SECOND.DAT"), kOld);
  AbandonAllChannels();  // what every end of the program and a failed menu choice do
  EXPECT_EQ(ReadWholeFile("SECOND.DAT"), kOld);
}

// A folder that takes no new entry while its file may be written: the file is written in
// place, and a failure there puts the old bytes back instead of leaving them cut.
TEST_F(SaveFaultsTest, AFolderThatRefusesTheTemporaryFileStillKeepsTheOldBytes) {
  for (int refusal : {EACCES, EPERM}) {
    WriteWholeFile("OLD.DAT", kOld);
    const ino_t inode = InodeOf("OLD.DAT");
    InjectFileFault({FileCall::kMakeTemporary, 1, refusal});
    InjectFileFault({FileCall::kWrite, 2, ENOSPC});
    EXPECT_EQ(Save("OLD.DAT", std::string(1500, 'n')), 61) << refusal;
    EXPECT_EQ(ReadWholeFile("OLD.DAT"), kOld) << refusal;
    EXPECT_EQ(InodeOf("OLD.DAT"), inode) << refusal;

    InjectFileFault({FileCall::kMakeTemporary, 1, refusal});
    EXPECT_EQ(Save("OLD.DAT", "in place"), 0) << refusal;
    EXPECT_EQ(ReadWholeFile("OLD.DAT"), "in place") << refusal;
    EXPECT_EQ(InodeOf("OLD.DAT"), inode) << refusal;
    EXPECT_EQ(Entries(), std::vector<std::string>{"OLD.DAT"});
  }
}

// An ordinary user who may write a file but not read it: written in place its old bytes could
// not be put back, so it is refused and left alone.
TEST_F(SaveFaultsTest, AFileThatCannotBeReadIsNotWrittenInPlace) {
  WriteWholeFile("OLD.DAT", kOld);
  ASSERT_EQ(::link("OLD.DAT", "SECOND.DAT"), 0);
  ASSERT_EQ(::chmod("OLD.DAT", 0222), 0);
  int result = InChildProcess([] { return Save("OLD.DAT", "new"); }, true);
  EXPECT_EQ(result, 75);
  ASSERT_EQ(::chmod("OLD.DAT", 0644), 0);
  EXPECT_EQ(ReadWholeFile("OLD.DAT"), kOld);
}

TEST_F(SaveFaultsTest, ASignalWhileTheTemporaryFileIsMadeLeavesNoStrayFile) {
  for (const char* name : {"OLD.DAT", "NEW.DAT"}) {
    WriteWholeFile("OLD.DAT", "old\r\n");
    int result = InChildProcess([name] {
      InstallSignalGuard();
      // The signal comes in the moment between the making and the registration.
      InjectFileFault({FileCall::kMakeTemporary, 1, 0, nullptr, [] { ::raise(SIGTERM); }});
      OpenChannel(name, 1, kChannelOutput);
      return 0;
    });
    EXPECT_EQ(result, -1) << name << ": the signal ended the child";
    EXPECT_EQ(ReadWholeFile("OLD.DAT"), "old\r\n") << name;
    EXPECT_EQ(Entries(), std::vector<std::string>{"OLD.DAT"}) << name;
  }
}

// The file size limit makes a write fail; the program is not ended by SIGXFSZ.
TEST_F(SaveFaultsTest, TheFileSizeLimitIsDiskFull) {
  WriteWholeFile("OLD.DAT", "old bytes\r\n");
  int result = InChildProcess([] {
    InstallSignalGuard();
    struct rlimit limit {
      1000, 1000
    };
    ::setrlimit(RLIMIT_FSIZE, &limit);
    return Save("OLD.DAT", std::string(1500, 'n'));
  });
  EXPECT_EQ(result, 61);
  EXPECT_EQ(ReadWholeFile("OLD.DAT"), "old bytes\r\n");
  EXPECT_EQ(Entries(), std::vector<std::string>{"OLD.DAT"});
}

// Another program takes the temporary file away while the output is open (an export waits
// for its message): the bytes are lost, a device error, and nothing is left in their place.
TEST_F(SaveFaultsTest, ATemporaryFileTakenAwayIsADeviceError) {
  for (const char* name : {"OLD.DAT", "NEW.DAT"}) {
    WriteWholeFile("OLD.DAT", "old\r\n");
    OpenChannel(name, 1, kChannelOutput);
    WriteText(1, std::string(700, 'n'));
    for (const std::string& entry : Entries())
      if (entry.rfind(".tabrxed-", 0) == 0) ::unlink(entry.c_str());
    EXPECT_EQ(ErrorOf([] { CloseChannel(1); }), 57) << name;
    EXPECT_EQ(ReadWholeFile("OLD.DAT"), "old\r\n") << name;
    EXPECT_EQ(Entries(), std::vector<std::string>{"OLD.DAT"}) << name;
  }
}

// Staged races: another program works in the folder between the name's lookup and its open.
void RemoveOldFile() { ::unlink("OLD.DAT"); }
void RenameTheFolder() { ::rename("sub", "SUB"); }

TEST_F(SaveFaultsTest, ANameThatChangesAfterItWasFoundIsLookedForAgain) {
  // The old file is gone when it is opened: the save makes it anew.
  WriteWholeFile("OLD.DAT", "old\r\n");
  InjectFileFault({FileCall::kOpen, 1, 0, RemoveOldFile});
  EXPECT_EQ(Save("OLD.DAT", "new"), 0);
  EXPECT_EQ(ReadWholeFile("OLD.DAT"), "new");

  // Its folder is renamed (in case only) before the temporary file is made in it.
  ASSERT_EQ(::mkdir("sub", 0755), 0);
  WriteWholeFile("sub/OLD.DAT", "old\r\n");
  InjectFileFault({FileCall::kMakeTemporary, 1, 0, RenameTheFolder});
  EXPECT_EQ(Save("SUB\\OLD.DAT", "new"), 0);
  EXPECT_EQ(ReadWholeFile("SUB/OLD.DAT"), "new");
  EXPECT_EQ(Entries("SUB"), std::vector<std::string>{"OLD.DAT"});

  // Reading: the folder is renamed back before the file in it is opened.
  ASSERT_EQ(::rename("SUB", "sub"), 0);
  WriteWholeFile("sub/IN.DAT", " 7 \r\n");
  InjectFileFault({FileCall::kOpen, 1, 0, RenameTheFolder});
  int value = 0;
  EXPECT_EQ(ErrorOf([&] {
              OpenChannel("sub\\in.dat", 1, kChannelInput);
              value = ReadInteger(1);
              CloseChannel(1);
            }),
            0);
  EXPECT_EQ(value, 7);

  // A file that is really gone is still not found, and a missing folder still a missing path.
  InjectFileFault({FileCall::kOpen, 1, 0, RemoveOldFile});
  EXPECT_EQ(ErrorOf([] { OpenChannel("OLD.DAT", 1, kChannelInput); }), 53);
  EXPECT_EQ(Save("GONE\\NEW.DAT", "new"), 76);
}

}  // namespace
}  // namespace tabrxed
