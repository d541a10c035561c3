/*
 * Checks how a typed name becomes a complete DOS name and how such a name finds a file on the
 * host. CompleteFileName is tested alone against tables of results and error numbers. The other
 * tests go through OpenChannel and look at the folder's entries or the numbers read, because
 * matching and creation show only there. The complete form is in capitals, while a newly made file
 * keeps its letters as typed.
 */
#include "files/file_names.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "files/text_channel.h"
#include "support/folder_test.h"

namespace tabrxed {
namespace {

using testing::Entries;
using testing::FolderTest;
using testing::ReadWholeFile;
using testing::WriteWholeFile;

// The current directory in the complete form, e.g. "C:\TMP\TCABC123".
std::string Here() {
  char path[4096];
  EXPECT_NE(::getcwd(path, sizeof path), nullptr);
  // The host's root counts as the root of C:, so a host path needs only the drive in front,
  // backslashes for slashes and capitals for a to z.
  std::string complete = "C:";
  for (const char* c = path; *c != '\0'; ++c)
    complete += *c == '/' ? '\\' : (*c >= 'a' && *c <= 'z') ? static_cast<char>(*c - 32) : *c;
  return complete;
}

class FileNamesTest : public FolderTest {};

TEST_F(FileNamesTest, NamesAreCompletedByTheRules) {
  const std::string here = Here();
  const std::string parent = here.substr(0, here.find_last_of('\\'));
  // Thirteen times nine characters are 117, and C: makes 119. Adding \ABCDE.GH gives 128, which is
  // accepted; one letter more gives 129 and is refused.
  const std::string thirteen_folders = [] {
    std::string path;
    for (int i = 0; i < 13; ++i) path += "\\ABCDEFGH";
    return path;
  }();
  struct Case {
    std::string typed;
    std::string complete;  // empty when the name is refused
    int error;
  };
  // Without a dot, characters nine to eleven become the extension and the rest is dropped:
  // abcdefghijklm gives ABCDEFGH.IJK. With a dot, a long extension is cut, but more than eight
  // characters before it are refused, as in MYLEVELS1.DAT.
  const std::vector<Case> cases = {
      {"levels.dat", here + "\\LEVELS.DAT", 0},
      {"LEVELS.DAT", here + "\\LEVELS.DAT", 0},
      {"ABCDEFGHIJ", here + "\\ABCDEFGH.IJ", 0},
      {"abcdefghijklm", here + "\\ABCDEFGH.IJK", 0},
      {"FILE.TEXT", here + "\\FILE.TEX", 0},
      {"FILE.", here + "\\FILE", 0},
      {"  levels.dat", here + "\\LEVELS.DAT", 0},
      {"LEVELS  .DAT", here + "\\LEVELS.DAT", 0},
      {".\\x.dat", here + "\\X.DAT", 0},
      {"..\\x.dat", parent + "\\X.DAT", 0},
      {"sub/deeper\\x.dat", here + "\\SUB\\DEEPER\\X.DAT", 0},
      {"c:\\x.dat", "C:\\X.DAT", 0},
      {"/a/b.dat", "C:\\A\\B.DAT", 0},
      {"C:\\..\\x", "C:\\X", 0},
      {"C:x.dat", here + "\\X.DAT", 0},
      {"\x82t\x82.dat", here + "\\\x90T\x90.DAT", 0},
      {"C:" + thirteen_folders + "\\ABCDE.GH", "C:" + thirteen_folders + "\\ABCDE.GH", 0},
      {"C:" + thirteen_folders + "\\ABCDEF.GH", "", 64},
      {"MYLEVELS1.DAT", "", 64},
      {"A.B.C", "", 64},
      {".hidden", "", 64},
      {"...", "", 64},
      {"A\\\\B", "", 64},
      {"DIR\\", "", 64},
      {"C:", "", 64},
      {"A:B", "", 68},  // a drive letter after all
      {"AB:C", "", 64},
      {"1:X", "", 64},
      {"D:X.DAT", "", 68},
      {"z:\\x", "", 68},
  };
  for (const Case& c : cases) {
    FileNameRuling ruling = CompleteFileName(c.typed);
    EXPECT_EQ(ruling.error, c.error) << c.typed;
    if (c.error == 0) {
      EXPECT_EQ(ruling.name.complete, c.complete) << c.typed;
    }
  }
  for (char forbidden : std::string("\"+,:;<=>[]|*?\x01\x1f", 15)) {
    // After two letters a colon cannot belong to a drive, so it gives 64 like the other characters
    // and not the 68 of an unavailable drive.
    std::string typed = std::string("AB") + forbidden + "C";
    EXPECT_EQ(CompleteFileName(typed).error, 64) << static_cast<int>(forbidden);
  }
}

TEST_F(FileNamesTest, ANameReachesTheSameFileInAnyLetterCase) {
  OpenChannel("levels.dat", 1, kChannelOutput);
  WriteIntegerLine(1, 7);
  CloseChannel(1);
  EXPECT_EQ(Entries(), std::vector<std::string>{"levels.dat"}) << "made as typed";
  OpenChannel("LEVELS.DAT", 1, kChannelInput);
  EXPECT_EQ(ReadInteger(1), 7);
  CloseChannel(1);

  // Saving under another case replaces the same file instead of making a second one.
  OpenChannel("Levels.Dat", 1, kChannelOutput);
  WriteIntegerLine(1, 8);
  CloseChannel(1);
  EXPECT_EQ(Entries(), std::vector<std::string>{"levels.dat"});
  EXPECT_EQ(ReadWholeFile("levels.dat"), " 8 \r\n");
}

TEST_F(FileNamesTest, ALongNameIsMadeEightPlusThree) {
  OpenChannel("ABCDEFGHIJ", 1, kChannelOutput);
  CloseChannel(1);
  OpenChannel("abcdefghijklmnop", 1, kChannelOutput);
  CloseChannel(1);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"ABCDEFGH.IJ", "abcdefgh.ijk"}));
}

TEST_F(FileNamesTest, AnExactMatchWinsOverOneInAnotherCase) {
  WriteWholeFile("a.dat", " 1 \r\n");
  WriteWholeFile("A.DAT", " 2 \r\n");
  WriteWholeFile("b.Dat", " 3 \r\n");
  struct Case {
    const char* typed;
    int value;
  };
  // a.Dat matches neither spelling exactly and both without regard to case; A.DAT, the first in
  // byte order, has to be taken. B.DAT has b.Dat as its one candidate.
  for (Case c : {Case{"a.dat", 1}, Case{"A.DAT", 2}, Case{"a.Dat", 2}, Case{"B.DAT", 3}}) {
    OpenChannel(c.typed, 1, kChannelInput);
    EXPECT_EQ(ReadInteger(1), c.value) << c.typed;
    CloseChannel(1);
  }
}

TEST_F(FileNamesTest, FoldersAndAccentedLettersAreMatchedWithoutRegardToCase) {
  ASSERT_EQ(::mkdir("Levels", 0755), 0);
  // The existing folder Levels is used, while the new file keeps its typed letters. The single
  // byte 82 hex becomes the two UTF-8 bytes C3 A9 in the host's name.
  OpenChannel("LEVELS\\\x82t\x82.dat", 1, kChannelOutput);  // "été.dat"
  WriteIntegerLine(1, 5);
  CloseChannel(1);
  EXPECT_EQ(Entries("Levels"), std::vector<std::string>{"\xC3\xA9t\xC3\xA9.dat"});
  OpenChannel("levels/\x90T\x90.DAT", 1, kChannelInput);  // "ÉTÉ.DAT"
  EXPECT_EQ(ReadInteger(1), 5);
  CloseChannel(1);
}

}  // namespace
}  // namespace tabrxed
