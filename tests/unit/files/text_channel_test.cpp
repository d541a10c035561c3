/*
 * Checks text channels from the outside: the tests open a numbered channel, write or read through
 * it, close or abandon it, and then compare the bytes, modes and entries the host shows with what
 * is expected. An output to an ordinary file goes to a temporary file that takes the old one's
 * place at the close, while a file with several links, a FIFO or a device is written in place.
 * Bytes leave a channel in blocks of 512, so many sizes here are chosen to have some bytes already
 * out and some still held. Channel numbers are shared state, so a test that ends with one still
 * open would get in the way of the next user of that number. Cases that limit the process, change
 * its user or end it by a signal run in a child process.
 */
#include "files/text_channel.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "common/error_stop.h"
#include "common/signal_guard.h"
#include "program/session.h"
#include "support/folder_test.h"

namespace tabrxed {
namespace {

using testing::Entries;
using testing::ErrorOf;
using testing::Exists;
using testing::FolderTest;
using testing::InChildProcess;
using testing::ReadWholeFile;
using testing::WriteWholeFile;

class TextChannelTest : public FolderTest {};

TEST_F(TextChannelTest, EachItemReachesTheFileAsItsExactBytes) {
  struct Case {
    const char* label;
    std::function<void()> write;
    // The whole file after the close. Values that contain a NUL need the explicit length 6,
    // because a plain C string would end at the first byte.
    std::string bytes;
  };
  // A number is written as its sign or a blank, its digits, one more blank and CR LF: 72 gives "
  // 72 \r\n" and -1 gives "-1 \r\n". The two ends of the range, 32767 and -32768, follow the same
  // form.
  const std::vector<Case> cases = {
      {"zero", [] { WriteIntegerLine(1, 0); }, " 0 \r\n"},
      {"small numbers",
       [] {
         for (int v = 1; v <= 3; ++v) WriteIntegerLine(1, v);
       },
       " 1 \r\n 2 \r\n 3 \r\n"},
      {"negative", [] { WriteIntegerLine(1, -1); }, "-1 \r\n"},
      {"two digits", [] { WriteIntegerLine(1, 72); }, " 72 \r\n"},
      {"largest", [] { WriteIntegerLine(1, 32767); }, " 32767 \r\n"},
      {"smallest", [] { WriteIntegerLine(1, -32768); }, "-32768 \r\n"},
      {"text then line",
       [] {
         WriteText(1, " .db %");
         WriteTextLine(1, "00");
       },
       " .db %00\r\n"},
      {"empty line", [] { WriteTextLine(1, ""); }, "\r\n"},
      {"bytes unchanged", [] { WriteText(1, std::string("\0\x1a\xff\"q\r", 6)); },
       std::string("\0\x1a\xff\"q\r", 6)},
      {"nothing written", [] {}, ""},
  };
  // The cases share one file, so from the second on each also replaces the bytes of the case
  // before. The last one writes nothing and must leave an empty file, not the earlier contents.
  for (const Case& c : cases) {
    OpenChannel("OUT.TXT", 1, kChannelOutput);
    c.write();
    CloseChannel(1);
    EXPECT_EQ(ReadWholeFile("OUT.TXT"), c.bytes) << c.label;
  }
}

TEST_F(TextChannelTest, LongLinesAreWrittenUnbroken) {
  // The lengths put the line end on both sides of the 512-byte block: with 511 letters the CR is
  // the last byte of the first block and the LF starts the second; with 512 the whole CR LF falls
  // into the second. 1300 letters and CR LF make two full blocks and 278 bytes.
  for (std::size_t length : {300u, 511u, 512u, 513u, 1300u}) {
    std::string text;
    // 512 is no multiple of 26, so the second block starts 18 letters further on in the alphabet
    // than the first. Blocks swapped or sent twice therefore change the text.
    for (std::size_t i = 0; i < length; ++i) text += static_cast<char>('A' + i % 26);
    OpenChannel("LONG.TXT", 1, kChannelOutput);
    WriteTextLine(1, text);
    CloseChannel(1);
    EXPECT_EQ(ReadWholeFile("LONG.TXT"), text + "\r\n") << length;
  }
}

TEST_F(TextChannelTest, AReplacedFileKeepsNoneOfItsOldBytes) {
  WriteWholeFile("OLD.DAT", std::string(1000, 'x'));
  OpenChannel("OLD.DAT", 1, kChannelOutput);
  WriteTextLine(1, "ab");
  CloseChannel(1);
  EXPECT_EQ(ReadWholeFile("OLD.DAT"), "ab\r\n");

  // Opening for output and closing at once is already a complete save, of no bytes, so the four
  // bytes from before must go.
  OpenChannel("OLD.DAT", 1, kChannelOutput);
  CloseChannel(1);
  EXPECT_EQ(ReadWholeFile("OLD.DAT"), "");
  EXPECT_EQ(Entries(), std::vector<std::string>{"OLD.DAT"});
}

TEST_F(TextChannelTest, AReplacementKeepsTheModeBitsAndANewFileFollowsTheUmask) {
  WriteWholeFile("MODE.DAT", "old");
  // A file made by mkostemp has mode 0600 and a new one under umask 022 has 0640's neighbour 0644,
  // so 0640 can only be seen below if the old file's mode was carried over.
  ASSERT_EQ(::chmod("MODE.DAT", 0640), 0);
  OpenChannel("MODE.DAT", 1, kChannelOutput);
  WriteTextLine(1, "new");
  CloseChannel(1);
  struct stat info;
  ASSERT_EQ(::stat("MODE.DAT", &info), 0);
  // The mask 07777 drops the file type from st_mode but keeps the set-id and sticky bits, so a
  // stray one of those would show as well.
  EXPECT_EQ(info.st_mode & 07777, 0640u);

  // The umask belongs to the whole process, so the old one is put back after the close. With 022 a
  // new file's 0666 becomes 0644.
  mode_t mask = ::umask(022);
  OpenChannel("FRESH.DAT", 1, kChannelOutput);
  CloseChannel(1);
  ::umask(mask);
  ASSERT_EQ(::stat("FRESH.DAT", &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0644u);
}

TEST_F(TextChannelTest, ASymbolicLinkIsFollowedAndItsTargetReplaced) {
  ASSERT_EQ(::mkdir("REAL", 0755), 0);
  WriteWholeFile("REAL/TARGET.DAT", "old bytes");
  ASSERT_EQ(::symlink("REAL/TARGET.DAT", "LINK.DAT"), 0);
  // The link's folder exists but the file it names does not, so saving through it has to make
  // REAL/MISSING.DAT.
  ASSERT_EQ(::symlink("REAL/MISSING.DAT", "DANGLING.DAT"), 0);

  OpenChannel("LINK.DAT", 1, kChannelOutput);
  WriteTextLine(1, "new");
  CloseChannel(1);
  OpenChannel("DANGLING.DAT", 1, kChannelOutput);
  WriteTextLine(1, "made");
  CloseChannel(1);

  struct stat info;
  // lstat looks at the link itself, where stat would follow it. Renaming the new file onto
  // LINK.DAT would have turned the link into an ordinary file and left the target old.
  ASSERT_EQ(::lstat("LINK.DAT", &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  EXPECT_EQ(ReadWholeFile("REAL/TARGET.DAT"), "new\r\n");
  EXPECT_EQ(ReadWholeFile("REAL/MISSING.DAT"), "made\r\n");
  // The temporary file must not stay behind in the target's folder either.
  EXPECT_EQ(Entries("REAL"), (std::vector<std::string>{"MISSING.DAT", "TARGET.DAT"}));
}

TEST_F(TextChannelTest, AFileWithSeveralLinksIsWrittenInPlaceInBlocksOf512) {
  WriteWholeFile("A.DAT", std::string(2000, 'o'));
  // A rename would give A.DAT a new file and leave B.DAT on the old one, so the two names would
  // part. That is why such a file is written in place.
  ASSERT_EQ(::link("A.DAT", "B.DAT"), 0);
  struct stat before;
  ASSERT_EQ(::stat("A.DAT", &before), 0);

  OpenChannel("A.DAT", 1, kChannelOutput);
  EXPECT_EQ(ReadWholeFile("B.DAT"), std::string(2000, 'o')) << "untouched before anything went out";
  // 600 bytes fill one block and leave 88 held in the channel until the close, so 2000 - 512 =
  // 1488 old bytes still show.
  WriteText(1, std::string(600, 'n'));
  // One full block has covered old bytes; the rest of them go only when the file is complete.
  EXPECT_EQ(ReadWholeFile("B.DAT"), std::string(512, 'n') + std::string(1488, 'o'));
  CloseChannel(1);

  // Read through the second name: the held 88 bytes have gone out and the file has been cut from
  // 2000 bytes to 600.
  EXPECT_EQ(ReadWholeFile("B.DAT"), std::string(600, 'n'));
  struct stat after;
  ASSERT_EQ(::stat("A.DAT", &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
}

TEST_F(TextChannelTest, EveryMisuseOfAChannelHasItsError) {
  WriteWholeFile("IN.DAT", " 1 \r\n");
  // Channels 1 (input) and 2 (output) stay open through all the cases below, and 3 stays closed;
  // the cases count on this.
  OpenChannel("IN.DAT", 1, kChannelInput);
  OpenChannel("OUT.DAT", 2, kChannelOutput);
  struct Case {
    const char* label;
    std::function<void()> call;
    int error;
  };
  // A number that is out of range or not open gives 52, and so does an empty name. Using a channel
  // in the wrong direction gives 54 for a write and 62 for a read. A number or a file already in
  // use gives 55, and "in.dat" is found to be IN.DAT because typed names ignore letter case.
  const std::vector<Case> cases = {
      {"empty name", [] { OpenChannel("", 3, kChannelOutput); }, 52},
      {"channel 0", [] { OpenChannel("X.DAT", 0, kChannelOutput); }, 52},
      {"channel 256", [] { OpenChannel("X.DAT", 256, kChannelOutput); }, 52},
      {"write to 0", [] { WriteText(0, "a"); }, 52},
      {"write to 256", [] { WriteTextLine(256, "a"); }, 52},
      {"write to a closed channel", [] { WriteIntegerLine(3, 1); }, 52},
      {"read a closed channel", [] { ReadInteger(3); }, 52},
      {"write to input", [] { WriteText(1, "a"); }, 54},
      {"number to input", [] { WriteIntegerLine(1, 5); }, 54},
      {"read from output", [] { ReadInteger(2); }, 62},
      {"number already open", [] { OpenChannel("Y.DAT", 1, kChannelOutput); }, 55},
      {"output to a file being read", [] { OpenChannel("in.dat", 3, kChannelOutput); }, 55},
      {"output to a file being written", [] { OpenChannel("Out.Dat", 3, kChannelOutput); }, 55},
      {"number out of range", [] { WriteIntegerLine(2, 40000); }, 6},
  };
  // The order matters: the refused opens on channel 3 come before the uses of it, so an open that
  // failed but kept the number would make those cases miss their 52.
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.call), c.error) << c.label;

  // Closing what is not open is no error; a closed number can be opened again.
  EXPECT_EQ(ErrorOf([] {
              // CloseChannel accepts even numbers that the writing calls refuse, such as 0 and
              // 999.
              CloseChannel(3);
              CloseChannel(0);
              CloseChannel(999);
            }),
            0);
  CloseChannel(1);
  CloseChannel(2);
  OpenChannel("IN.DAT", 2, kChannelInput);
  EXPECT_EQ(ReadInteger(2), 1);
  CloseChannel(2);
  EXPECT_EQ(ReadWholeFile("OUT.DAT"), "") << "the refused number left the file alone";
}

TEST_F(TextChannelTest, AbandoningLeavesTheOldFileAndNoPartialFile) {
  WriteWholeFile("OLD.DAT", "old bytes\r\n");
  OpenChannel("OLD.DAT", 1, kChannelOutput);
  WriteText(1, std::string(1500, 'n'));  // two blocks have gone out already
  OpenChannel("NEW.DAT", 2, kChannelOutput);
  // 700 bytes are more than one block, so the new file too has bytes on the disk that the
  // abandoning must remove.
  WriteText(2, std::string(700, 'n'));
  AbandonAllChannels();
  EXPECT_EQ(ReadWholeFile("OLD.DAT"), "old bytes\r\n");
  EXPECT_EQ(Entries(), std::vector<std::string>{"OLD.DAT"});
  EXPECT_EQ(ErrorOf([] { WriteText(1, "a"); }), 52) << "the channel is closed";
}

TEST_F(TextChannelTest, TheProgramEndClosesWhatIsOpenWithoutReplacing) {
  WriteWholeFile("OLD.DAT", "old bytes\r\n");
  ASSERT_EQ(::mkfifo("PIPE.FIF", 0600), 0);
  // The reader comes first because opening a FIFO for writing waits until someone reads it;
  // O_NONBLOCK keeps this open from waiting for a writer in turn.
  int reader = ::open("PIPE.FIF", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  OpenChannel("OLD.DAT", 1, kChannelOutput);
  WriteTextLine(1, "unfinished");
  OpenChannel("PIPE.FIF", 2, kChannelOutput);  // a FIFO is written in place
  WriteTextLine(2, "to the reader");
  // Only the closing actions are run, with no direct call to the channels, so the channels must
  // have joined them by themselves. The held line goes out to the FIFO, but the unfinished
  // replacement is dropped.
  RunClosingActions();
  EXPECT_EQ(ReadWholeFile("OLD.DAT"), "old bytes\r\n");
  // The zeros end the string after the 13 letters and blanks and the CR LF, 15 bytes in all.
  char bytes[64] = {};
  EXPECT_EQ(::read(reader, bytes, sizeof bytes), 15);
  EXPECT_EQ(std::string(bytes), "to the reader\r\n");
  ::close(reader);
  EXPECT_EQ(ErrorOf([] { CloseChannel(1); }), 0);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"OLD.DAT", "PIPE.FIF"}));
}

TEST_F(TextChannelTest, ADiskFullWhileSavingKeepsTheOldFile) {
  WriteWholeFile("OLD.DAT", "old bytes\r\n");
  // The child may write no file beyond 600 bytes: the second block no longer fits.
  int error = InChildProcess([] {
    ::signal(SIGXFSZ, SIG_IGN);
    // The first block ends at 512 and fits. Of the other 488 bytes only 88 lie below the limit,
    // and they are sent at the close, so the error is expected there. SIGXFSZ is ignored because
    // it would otherwise end the child before the write could fail.
    struct rlimit limit {
      600, 600
    };
    ::setrlimit(RLIMIT_FSIZE, &limit);
    OpenChannel("OLD.DAT", 1, kChannelOutput);
    WriteText(1, std::string(1000, 'n'));
    int number = ErrorOf([] { CloseChannel(1); });
    // The channel is free and the program end has nothing left that could fail.
    if (ErrorOf([] { RunClosingActions(); }) != 0) return 200;
    // Opening channel 1 again shows that the failed close gave the number back. 200 and 201 stand
    // apart from the expected 61, so the result tells which step went wrong.
    if (ErrorOf([] { OpenChannel("OLD.DAT", 1, kChannelInput); }) != 0) return 201;
    return number;
  });
  EXPECT_EQ(error, 61);
  EXPECT_EQ(ReadWholeFile("OLD.DAT"), "old bytes\r\n");
  EXPECT_EQ(Entries(), std::vector<std::string>{"OLD.DAT"});
}

TEST_F(TextChannelTest, AFullDeviceIsDiskFullAtTheBlockOrAtTheClose) {
  OpenChannel("C:\\DEV\\FULL", 1, kChannelOutput);
  // Five bytes do not fill a block, so the device first refuses them at the close.
  WriteText(1, "short");
  EXPECT_EQ(ErrorOf([] { CloseChannel(1); }), 61);
  EXPECT_EQ(ErrorOf([] { CloseChannel(1); }), 0) << "already closed";

  OpenChannel("/dev/full", 1, kChannelOutput);
  // A block that is exactly full stays in the channel until another byte arrives, so this write
  // succeeds and the "y" after it meets the full device.
  WriteText(1, std::string(512, 'x'));
  EXPECT_EQ(ErrorOf([] { WriteText(1, "y"); }), 61);
  EXPECT_EQ(ErrorOf([] { AbandonAllChannels(); }), 0) << "the failed block is not sent again";
}

// Each failure to open comes from a real situation on this host.
TEST_F(TextChannelTest, FailuresToOpenHaveTheirErrors) {
  ASSERT_EQ(::mkdir("SUB", 0755), 0);
  WriteWholeFile("RO.DAT", "read only\r\n");
  ASSERT_EQ(::chmod("RO.DAT", 0444), 0);
  WriteWholeFile("HELD.DAT", "held\r\n");
  // The descriptor stays open until both passes are over, since closing it would release the lock.
  int holder = ::open("HELD.DAT", O_RDWR);
  ASSERT_GE(holder, 0);
  // An F_OFD_SETLK lock belongs to this open of the file, so it also stands against other opens in
  // the same process, which a plain F_SETLK lock would not. The zeroed start and length cover the
  // whole file, and the call needs l_pid to be zero.
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  ASSERT_EQ(::fcntl(holder, F_OFD_SETLK, &lock), 0);

  // A script's names keep the PC's rules; at the keyboard, a name that they refuse, or whose
  // folders they do not find, is the Linux path it spells, with the errors of what it meets.
  struct Case {
    const char* name;
    int mode;
    int script_error;
    int keyboard_error;
  };
  // MYLEVELS1.DAT has nine characters before the dot: a script gets 64 for the bad name, while the
  // keyboard takes it as a Linux path and finds no such file, 53. RO.DAT must give 75 for output
  // although the host would let a rename replace a read-only file.
  const std::vector<Case> cases = {
      {"NOSUCH.DAT", kChannelInput, 53, 53},
      {"NODIR\\X.DAT", kChannelInput, 76, 76},
      {"NODIR/X.DAT", kChannelOutput, 76, 76},
      {"RO.DAT\\X.DAT", kChannelOutput, 76, 76},  // a file where a folder should be
      {"SUB", kChannelInput, 75, 75},
      {"SUB", kChannelOutput, 75, 75},
      {"RO.DAT", kChannelOutput, 75, 75},
      {"HELD.DAT", kChannelInput, 70, 70},
      {"HELD.DAT", kChannelOutput, 70, 70},
      {"D:X.DAT", kChannelOutput, 68, 68},
      {"MYLEVELS1.DAT", kChannelInput, 64, 53},
      {"castle-walls.dat", kChannelInput, 64, 53},
      {"no such folder/castle-walls.dat", kChannelOutput, 64, 76},
      {"no such folder/x.dat", kChannelOutput, 76, 76},
      {"SUB/a long name.dat", kChannelInput, 64, 53},
      {"~/nowhere/x.dat", kChannelOutput, 76, 76},
      {"a,b.dat", kChannelInput, 64, 53},
      {"sub with blanks/held.dat", kChannelInput, 76, 76},
      {"sub/../SUB", kChannelInput, 75, 75},
  };
  for (bool script : {true, false}) {
    // Redirected input is what makes a name count as a script's.
    SetRedirection(Redirection{.input = script, .output = false});
    for (const Case& c : cases) {
      EXPECT_EQ(ErrorOf([&] { OpenChannel(c.name, 1, c.mode); }),
                script ? c.script_error : c.keyboard_error)
          << c.name << " " << c.mode << (script ? " in a script" : " at the keyboard");
      // Should an open succeed against expectation, channel 1 would stay taken and the following
      // cases would fail with 55; this keeps the cases apart.
      AbandonAllChannels();
    }
  }
  ::close(holder);
  EXPECT_EQ(ReadWholeFile("RO.DAT"), "read only\r\n");
  EXPECT_EQ(ReadWholeFile("HELD.DAT"), "held\r\n");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"HELD.DAT", "RO.DAT", "SUB"}));
}

// A host path is used as given: no letter case is folded, no device is named, no rule for
// typed names applies; the failures are those of a typed name.
TEST_F(TextChannelTest, AHostPathIsTakenAsGiven) {
  // Blanks, a comma, quotes, two-byte UTF-8 letters and several dots: a name that the rules for
  // typed names would not take as it stands.
  const std::string odd = "my levels, \"new\" \xC3\xA9t\xC3\xA9.level.txt";
  WriteWholeFile(odd, " 7 \r\n");
  WriteWholeFile("Mixed.dat", " 1 \r\n");
  ASSERT_EQ(::mkdir("sub", 0755), 0);

  OpenHostPathChannel(odd, 1, kChannelInput);
  EXPECT_EQ(ReadInteger(1), 7);
  CloseChannel(1);
  OpenHostPathChannel(folder_ + "/Mixed.dat", 1, kChannelInput);
  EXPECT_EQ(ReadInteger(1), 1);
  CloseChannel(1);

  struct Case {
    std::string path;
    int mode;
    int error;
  };
  const std::vector<Case> cases = {
      {"MIXED.DAT", kChannelInput, 53},  // a typed name would find Mixed.dat
      {"", kChannelInput, 52},
      {"", kChannelOutput, 52},
      {"nodir/x", kChannelInput, 76},
      {"nodir/x", kChannelOutput, 76},
      {"Mixed.dat/x", kChannelInput, 76},
      {"sub", kChannelInput, 75},
      {"sub", kChannelOutput, 75},
      {"KYBD:", kChannelInput, 53},  // a file of that name, not the keyboard
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ErrorOf([&] { OpenHostPathChannel(c.path, 1, c.mode); }), c.error)
        << "'" << c.path << "' " << c.mode;
  }

  // A device's name is a file's; output replaces as a typed name's does.
  OpenHostPathChannel("CONS:", 1, kChannelOutput);
  WriteTextLine(1, "a file");
  CloseChannel(1);
  EXPECT_EQ(ReadWholeFile("CONS:"), "a file\r\n");
  OpenHostPathChannel(odd, 1, kChannelOutput);
  // Two blocks are already out when the output is given up, yet the old " 7 " must still be there.
  WriteText(1, std::string(1500, 'n'));
  AbandonAllChannels();
  EXPECT_EQ(ReadWholeFile(odd), " 7 \r\n");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"CONS:", "Mixed.dat", odd, "sub"}));
}

// A file open by host path is found open again by what it is, or, before it exists, by its
// path; other files, and a typed name's file of another case, are no conflict.
TEST_F(TextChannelTest, AFileOpenByHostPathIsFoundOpenAgain) {
  WriteWholeFile("LEVELS.DAT", " 1 \r\n");
  // Neither a.txt nor b.txt exists under its own name until its close, so there is no file yet to
  // compare. The typed A.TXT must open beside them as a different file.
  OpenHostPathChannel("a.txt", 1, kChannelOutput);
  OpenHostPathChannel("b.txt", 2, kChannelOutput);
  OpenChannel("A.TXT", 3, kChannelOutput);
  OpenHostPathChannel("LEVELS.DAT", 4, kChannelInput);
  // Another spelling of the path, but the same file, so the conflict is found by the file's
  // identity. Channel 5 stays free after each refusal and serves the next one.
  EXPECT_EQ(ErrorOf([] { OpenHostPathChannel("./LEVELS.DAT", 5, kChannelOutput); }), 55);
  EXPECT_EQ(ErrorOf([] { OpenChannel("levels.dat", 5, kChannelOutput); }), 55);
  EXPECT_EQ(ErrorOf([] { OpenHostPathChannel("a.txt", 5, kChannelOutput); }), 55);
  AbandonAllChannels();
}

TEST_F(TextChannelTest, NoMoreFilesIsTooManyFiles) {
  WriteWholeFile("IN.DAT", " 1 \r\n");
  int error = InChildProcess([] {
    // open returns the lowest free descriptor, so all below it are in use. A limit equal to that
    // number, say 5 where 0 to 4 are taken, leaves room for no further file.
    int probe = ::open("/dev/null", O_RDONLY);
    ::close(probe);
    struct rlimit limit {
      static_cast<rlim_t>(probe), static_cast<rlim_t>(probe)
    };
    ::setrlimit(RLIMIT_NOFILE, &limit);
    int input = ErrorOf([] { OpenChannel("IN.DAT", 1, kChannelInput); });
    int output = ErrorOf([] { OpenChannel("OUT.DAT", 2, kChannelOutput); });
    // One result carries both errors: the shared value if input and output agree, otherwise 100
    // more than the output's.
    return input == output ? input : 100 + output;
  });
  EXPECT_EQ(error, 67);
  EXPECT_EQ(Entries(), std::vector<std::string>{"IN.DAT"});
}

TEST_F(TextChannelTest, AFolderThatRefusesNewEntries) {
  ASSERT_EQ(::mkdir("LOCKED", 0755), 0);
  WriteWholeFile("LOCKED/OPEN.DAT", std::string(100, 'o'));
  // The child is neither the owner nor sure to be in the group, so the file must be writable for
  // others, whatever the umask made of it. The folder's 0555 lets it enter but make no entry.
  ASSERT_EQ(::chmod("LOCKED/OPEN.DAT", 0666), 0);
  ASSERT_EQ(::chmod("LOCKED", 0555), 0);
  // An ordinary user: a new name cannot be made there, but the writable file is written in
  // place instead of failing.
  int result = InChildProcess(
      [] {
        int new_name = ErrorOf([] { OpenChannel("LOCKED\\NEW.DAT", 1, kChannelOutput); });
        int existing = ErrorOf([] {
          OpenChannel("LOCKED\\OPEN.DAT", 1, kChannelOutput);
          WriteTextLine(1, "in place");
          CloseChannel(1);
        });
        // The new name's error is returned only if the save to the existing file worked; a failure
        // there shows as a number above 100.
        return existing == 0 ? new_name : 100 + existing;
      },
      true);
  EXPECT_EQ(result, 75);
  // The 100 old bytes are cut down to the 10 new ones, although no temporary file could be made.
  EXPECT_EQ(ReadWholeFile("LOCKED/OPEN.DAT"), "in place\r\n");
  EXPECT_EQ(Entries("LOCKED"), std::vector<std::string>{"OPEN.DAT"});
}

TEST_F(TextChannelTest, ADeviceThatFailsIsADeviceError) {
  // A pseudo-terminal stands in for a device that breaks while in use. O_NOCTTY keeps it from
  // becoming the controlling terminal, and its other end can be opened only after the unlocking.
  int terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  ASSERT_EQ(::grantpt(terminal), 0);
  ASSERT_EQ(::unlockpt(terminal), 0);
  std::string path = ::ptsname(terminal);  // "/dev/pts/N"
  std::string name = "C:" + path;
  OpenChannel(name, 1, kChannelOutput);
  // The six bytes are held in the channel, so the write happens in CloseChannel, after the
  // terminal has gone.
  WriteTextLine(1, "lost");
  ::close(terminal);  // writes to the other end now fail with an I/O error
  EXPECT_EQ(ErrorOf([] { CloseChannel(1); }), 57);
}

TEST_F(TextChannelTest, ASignalLeavesNoTemporaryFile) {
  WriteWholeFile("OLD.DAT", "old\r\n");
  int result = InChildProcess([] {
    // The guard must be in place before the signal, whose default action would end the child with
    // both temporary files left in the folder.
    InstallSignalGuard();
    OpenChannel("OLD.DAT", 1, kChannelOutput);
    OpenChannel("NEW.DAT", 2, kChannelOutput);
    // 2000 bytes send three blocks to each temporary file, so the signal finds both outputs half
    // written. The child's return of 0 is reached only if the signal fails to end it.
    WriteText(1, std::string(2000, 'n'));
    WriteText(2, std::string(2000, 'n'));
    ::raise(SIGTERM);
    return 0;
  });
  EXPECT_EQ(result, -1) << "the signal ended the child";
  EXPECT_EQ(ReadWholeFile("OLD.DAT"), "old\r\n");
  EXPECT_EQ(Entries(), std::vector<std::string>{"OLD.DAT"});
}

}  // namespace
}  // namespace tabrxed
