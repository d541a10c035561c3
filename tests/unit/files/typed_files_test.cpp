#include "files/typed_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "files/text_channel.h"
#include "program/session.h"
#include "support/folder_test.h"

namespace tabrxed {
namespace {

using testing::Entries;
using testing::ErrorOf;
using testing::FolderTest;
using testing::ReadWholeFile;
using testing::WriteWholeFile;

// Each test has a home of its own inside its folder.
class TypedFilesTest : public FolderTest {
 protected:
  void SetUp() override {
    FolderTest::SetUp();
    const char* home = std::getenv("HOME");
    saved_home_ = home != nullptr ? std::optional<std::string>(home) : std::nullopt;
    home_ = folder_ + "/home/me";
    std::filesystem::create_directories(home_);
    ::setenv("HOME", home_.c_str(), 1);
  }
  void TearDown() override {
    if (saved_home_) ::setenv("HOME", saved_home_->c_str(), 1);
    FolderTest::TearDown();
  }
  void Keyboard() { SetRedirection(Redirection{.input = false, .output = false}); }
  void Script() { SetRedirection(Redirection{.input = true, .output = false}); }

  // Saves text under a typed name; the error, 0 when it was saved.
  int Save(const std::string& typed, const std::string& text) {
    return ErrorOf([&] {
      OpenChannel(typed, 1, kChannelOutput);
      WriteTextLine(1, text);
      CloseChannel(1);
    });
  }
  // What a typed name reads: the first number, or the error as a negative number.
  int Load(const std::string& typed) {
    int value = 0;
    const int error = ErrorOf([&] {
      OpenChannel(typed, 1, kChannelInput);
      value = ReadInteger(1);
      CloseChannel(1);
    });
    AbandonAllChannels();
    return error != 0 ? -error : value;
  }

  std::string home_;

 private:
  std::optional<std::string> saved_home_;
};

TEST_F(TypedFilesTest, TheLinuxPathThatANameSpells) {
  struct Case {
    std::string typed;
    std::string path;  // from the home folder where it starts with "$HOME"
  };
  const std::vector<Case> cases = {
      {"castle-walls.dat", "castle-walls.dat"},
      {"~", "$HOME"},
      {"~/", "$HOME/"},
      {"~/Documents/Level Sets/castle-walls.dat", "$HOME/Documents/Level Sets/castle-walls.dat"},
      {"~me/x.dat", "~me/x.dat"},  // another user's home is not looked up
      {"a~/x", "a~/x"},
      {"/~/x", "/~/x"},
      {"My Levels\\old\\castle-walls.dat", "My Levels/old/castle-walls.dat"},
      {".//a//./b\\c/", "a/b/c/"},  // empty and "." parts go, ".." stays
      {"../x/../y", "../x/../y"},
      {"//x", "/x"},
      {"\x82t\x82 levels.dat", "\xC3\xA9t\xC3\xA9 levels.dat"},  // code page bytes become UTF-8
  };
  for (const Case& c : cases) {
    std::string want = c.path;
    if (want.starts_with("$HOME")) want = home_ + want.substr(5);
    EXPECT_EQ(LinuxPathOf(c.typed), want) << c.typed;
  }
  ::setenv("HOME", "/", 1);
  EXPECT_EQ(LinuxPathOf("~/x.dat"), "/x.dat");
  EXPECT_EQ(LinuxPathOf("~"), "/");
}

// Which names the PC's rules keep and which become Linux paths: only those that they refuse,
// or whose folders they do not find; a script's never.
TEST_F(TypedFilesTest, OnlyANameThePcRulesCannotUseIsALinuxPath) {
  ASSERT_EQ(::mkdir("Level Sets", 0755), 0);
  ASSERT_EQ(::mkdir("LEVELS", 0755), 0);
  struct Case {
    const char* typed;
    const char* linux_path;  // nothing: the PC's rules keep the name
    int script_error;
  };
  const std::vector<Case> cases = {
      {"ABCDEFGHIJ", nullptr, 0},  // 8 + 3: ABCDEFGH.IJ
      {"levels/x.dat", nullptr, 0},
      {"levels.dat", nullptr, 0},
      {"Level Sets/castle-walls.dat", "Level Sets/castle-walls.dat", 64},
      {"Level Sets/X.DAT", "Level Sets/X.DAT", 0},  // no folder LEVEL SE.TS
      {"nowhere/x.dat", "nowhere/x.dat", 0},
      {"a,b.dat", "a,b.dat", 64},
      {"file.tar.gz", "file.tar.gz", 64},
      {".hidden", ".hidden", 64},
      {"D:X.DAT", nullptr, 68},  // another drive is no bad name
  };
  for (const Case& c : cases) {
    const TypedFile keyboard = FileOfTypedName(c.typed, true);
    const TypedFile script = FileOfTypedName(c.typed, false);
    EXPECT_EQ(script.error, c.script_error) << c.typed;
    EXPECT_EQ(script.linux_path, "") << c.typed;
    if (c.linux_path != nullptr) {
      EXPECT_EQ(keyboard.error, 0) << c.typed;
      EXPECT_FALSE(keyboard.pc_name) << c.typed;
      EXPECT_EQ(keyboard.linux_path, c.linux_path) << c.typed;
    } else {
      EXPECT_EQ(keyboard.error, c.script_error) << c.typed;
      EXPECT_EQ(keyboard.pc_name.has_value(), c.script_error == 0) << c.typed;
    }
  }
}

TEST_F(TypedFilesTest, AtTheKeyboardLinuxNamesAreSavedAndLoaded) {
  Keyboard();
  std::filesystem::create_directories(home_ + "/Documents/Level Sets");
  std::filesystem::create_directories("Long folder name/and another");
  struct Case {
    std::string typed;
    std::string host_path;  // the file written, from the test's folder
  };
  const std::vector<Case> cases = {
      {"castle-walls.dat", "castle-walls.dat"},
      {"~/Documents/Level Sets/castle-walls.dat", "home/me/Documents/Level Sets/castle-walls.dat"},
      {"Long folder name/and another/my levels.dat", "Long folder name/and another/my levels.dat"},
      {"Long folder name\\x.dat", "Long folder name/x.dat"},
      {folder_ + "/Long folder name/and another/file.tar.gz",
       "Long folder name/and another/file.tar.gz"},
      {"a,b.dat", "a,b.dat"},
      {"\x82t\x82 levels.dat", "\xC3\xA9t\xC3\xA9 levels.dat"},
  };
  int value = 10;
  for (const Case& c : cases) {
    ++value;
    ASSERT_EQ(Save(c.typed, " " + std::to_string(value) + " "), 0) << c.typed;
    EXPECT_EQ(ReadWholeFile(c.host_path), " " + std::to_string(value) + " \r\n") << c.typed;
    EXPECT_EQ(Load(c.typed), value) << c.typed;
  }

  // A name that the PC's rules take keeps their meaning, even beside a Linux file of its name.
  WriteWholeFile("abcdefghij", " 1 \r\n");
  ASSERT_EQ(Save("abcdefghij", " 2 "), 0);
  EXPECT_EQ(ReadWholeFile("abcdefgh.ij"), " 2 \r\n");
  EXPECT_EQ(ReadWholeFile("abcdefghij"), " 1 \r\n");

  // In a script the same names are refused as ever, and nothing is written.
  Script();
  EXPECT_EQ(Save("new-levels.dat", "x"), 64);
  EXPECT_EQ(Load("castle-walls.dat"), -64);
  EXPECT_EQ(Save("~/Documents/Level Sets/new.dat", "x"), 76);
  EXPECT_FALSE(std::filesystem::exists("new-levels.dat"));
}

// A Linux path meets the errors of what is there, and is replaced as safely as any file.
TEST_F(TypedFilesTest, ALinuxPathHasTheErrorsAndTheSafeReplaceOfAnyFile) {
  Keyboard();
  ASSERT_EQ(::mkdir("a folder", 0755), 0);
  WriteWholeFile("read-only.dat", " 1 \r\n");
  ASSERT_EQ(::chmod("read-only.dat", 0444), 0);
  struct Case {
    const char* typed;
    int mode;
    int error;
  };
  for (const Case& c : std::vector<Case>{
           {"missing-file.dat", kChannelInput, 53},
           {"no such folder/x.dat", kChannelInput, 76},
           {"no such folder/x.dat", kChannelOutput, 76},
           {"~/no such folder/x.dat", kChannelOutput, 76},
           {"read-only.dat/x.dat", kChannelOutput, 76},
           {"a folder", kChannelInput, 75},
           {"a folder", kChannelOutput, 75},
           {"read-only.dat", kChannelOutput, 75},
           {"KYBD:", kChannelOutput, 54},  // devices are named as ever
           {"PIPE:", kChannelInput, 68},
       }) {
    EXPECT_EQ(ErrorOf([&] { OpenChannel(c.typed, 1, c.mode); }), c.error)
        << c.typed << " " << c.mode;
    AbandonAllChannels();
  }

  // An old file under a Linux name: a save given up keeps it, a save done keeps its mode bits.
  WriteWholeFile("old levels.dat", " 5 \r\n");
  ASSERT_EQ(::chmod("old levels.dat", 0640), 0);
  OpenChannel("old levels.dat", 1, kChannelOutput);
  WriteText(1, std::string(2000, '7'));
  AbandonAllChannels();
  EXPECT_EQ(ReadWholeFile("old levels.dat"), " 5 \r\n");
  ASSERT_EQ(Save("old levels.dat", " 6 "), 0);
  EXPECT_EQ(ReadWholeFile("old levels.dat"), " 6 \r\n");
  struct stat info;
  ASSERT_EQ(::stat("old levels.dat", &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  EXPECT_EQ(Entries(),
            (std::vector<std::string>{"a folder", "home", "old levels.dat", "read-only.dat"}));

  // The same file by either kind of name is one file open.
  OpenChannel("old levels.dat", 1, kChannelInput);
  EXPECT_EQ(ErrorOf([] { OpenChannel("./old levels.dat", 2, kChannelOutput); }), 55);
  AbandonAllChannels();
}

// The line that Up offers for the current file: typed, it reaches that file.
TEST_F(TypedFilesTest, TheLineForAFileReachesIt) {
  Keyboard();
  std::filesystem::create_directories(home_ + "/Documents/Level Sets");
  ASSERT_EQ(::mkdir("sub", 0755), 0);
  WriteWholeFile("abcdefghij", "");
  WriteWholeFile("ABCDEFGH.IJ", "");
  const std::string here = folder_;
  struct Case {
    std::string path;
    std::optional<std::string> line;
  };
  const std::vector<Case> cases = {
      {"LEVELS.DAT", "LEVELS.DAT"},
      {"sub/castle-walls.dat", "sub/castle-walls.dat"},
      {here + "/sub/x.dat", here + "/sub/x.dat"},
      {home_ + "/Documents/Level Sets/castle-walls.dat", "~/Documents/Level Sets/castle-walls.dat"},
      // As it stands the PC's rules would take it for ABCDEFGH.IJ.
      {"abcdefghij", ".//abcdefghij"},
      {here + "/abcdefghij", here + "//abcdefghij"},
      {"a,b.dat", "\"a,b.dat\""},
      {" blank first.dat", "\" blank first.dat\""},
      {"\xC3\xA9t\xC3\xA9.dat", "\x82t\x82.dat"},
      {"\xE2\x82\xAC.dat", std::nullopt},    // the euro has no byte
      {"line\nbreak.dat", std::nullopt},     // a control code is no typed byte
      {"quote\", and comma", std::nullopt},  // neither form gives it back
      {std::string(300, 'x'), std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> line = TypedLineFor(c.path);
    EXPECT_EQ(line, c.line) << c.path;
  }
  // In the home folder, a relative path stays relative.
  ASSERT_EQ(::chdir(home_.c_str()), 0);
  EXPECT_EQ(TypedLineFor(home_ + "/Documents/Level Sets/castle-walls.dat"),
            "~/Documents/Level Sets/castle-walls.dat");
  EXPECT_EQ(TypedLineFor("Documents/Level Sets/castle-walls.dat"),
            "Documents/Level Sets/castle-walls.dat");
}

}  // namespace
}  // namespace tabrxed
