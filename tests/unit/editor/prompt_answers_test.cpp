#include "editor/prompt_answers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/pc_keys.h"
#include "editor/current_file.h"
#include "editor/level_file.h"
#include "editor/screen_title.h"
#include "editor/source_export.h"
#include "files/text_channel.h"
#include "program/session.h"
#include "screen/screen_state.h"
#include "support/editor_test.h"
#include "support/run_time_errors.h"

namespace tabrxed {
namespace {

using testing::ReadWholeFile;
using testing::WriteWholeFile;

const std::string kUp = ExtendedKey(scan::kUp);

// Public: the cases of a table work on it.
class PromptAnswersTest : public testing::EditorTest {
 public:
  // Choice 4, 5 or 6 with these keys (NUL and a byte one key); the error it ended with, 0 for
  // none.
  int Choose(int choice, const std::string& keys) {
    for (std::size_t i = 0; i < keys.size(); ++i)
      host.Type(keys[i] == '\0' ? keys.substr(i++, 2) : keys.substr(i, 1));
    const int error = testing::ErrorOf([&] {
      if (choice == 4) LoadLevels(levels, editor);
      if (choice == 5) SaveLevels(levels, editor);
      if (choice == 6) Export(levels, ShellTarget::kUsgard, editor);
    });
    AbandonAllChannels();  // as the menu does after a failed choice
    return error;
  }
  std::optional<std::string> Current() const {
    const std::optional<CurrentFile>& file = editor.current_file;
    return file ? std::optional<std::string>(file->path) : std::nullopt;
  }
  LevelSet levels;
};

TEST_F(PromptAnswersTest, TheCurrentFileIsTheLevelFileLoadedOrSavedLast) {
  std::filesystem::create_directories("Level Sets");
  WriteWholeFile("SHORT.DAT", " 1 \r\n");
  levels.SetCell(1, 1, 1, kSolid);
  struct Case {
    const char* what;
    int choice;
    std::string keys;
    int error;
    std::optional<std::string> current;
  };
  const std::vector<Case> cases = {
      {"a fresh run", 0, "", 0, std::nullopt},
      {"a save", 5, "Level Sets/castle-walls.dat\r", 0, "Level Sets/castle-walls.dat"},
      {"a save by another name", 5, "Level Sets/other.dat\r", 0, "Level Sets/other.dat"},
      {"a save to a device", 5, "SCRN:\r", 0, "Level Sets/other.dat"},
      {"an export", 6, "U.ASM\rBricks\r\r", 0, "Level Sets/other.dat"},
      {"a save by the PC's rules", 5, "levels.dat\r", 0, "levels.dat"},
      {"a load", 4, "Level Sets/castle-walls.dat\r", 0, "Level Sets/castle-walls.dat"},
      {"a load that fails", 4, "SHORT.DAT\r", 62, "Level Sets/castle-walls.dat"},
      {"a load of a missing file", 4, "missing.dat\r", 53, "Level Sets/castle-walls.dat"},
      {"a load found without regard to case", 4, "LEVELS.DAT\r", 0, "levels.dat"},
  };
  for (const Case& c : cases) {
    if (c.choice != 0) {
      EXPECT_EQ(Choose(c.choice, c.keys), c.error) << c.what;
    }
    EXPECT_EQ(Current(), c.current) << c.what;
  }
  EXPECT_EQ(levels.GetCell(1, 1, 1), kSolid);
}

// Up at "File name : " offers the current file first: 5, Up, Enter saves back to it, however it
// was named.
TEST_F(PromptAnswersTest, FiveUpEnterSavesBackToTheFileOpened) {
  std::filesystem::create_directories("home/me/Documents/Level Sets");
  const std::string home_file = folder_ + "/home/me/Documents/Level Sets/castle-walls.dat";
  WriteWholeFile("abcdefghij", "");
  for (const std::string& path :
       {home_file, std::string("abcdefghij"), folder_ + "/home/me/Documents/LEVELS.DAT"}) {
    editor.current_file = CurrentFile{path};
    levels.SetCell(2, 3, 4, static_cast<BrickCode>(path.size()));
    ASSERT_EQ(Choose(5, kUp + "\r"), 0) << path;
    EXPECT_EQ(ReadWholeFile(path), LevelFileBytes(levels)) << path;
    EXPECT_EQ(Current(), path);
  }
  EXPECT_FALSE(std::filesystem::exists("ABCDEFGH.IJ"));
  EXPECT_FALSE(std::filesystem::exists("abcdefgh.ij"));
}

TEST_F(PromptAnswersTest, EachKindOfPromptRecallsItsOwnAnswers) {
  editor.current_file = CurrentFile{"OPENED.DAT"};
  ASSERT_EQ(Choose(6, "FIRST.ASM\rBricks\rHit a key\r"), 0);
  ASSERT_EQ(Choose(5, "SAVED.DAT\r"), 0);
  // The current file is now SAVED.DAT, offered first; then the file names typed, newest first.
  // The title and the message are those of the export.
  const std::string saved = ReadWholeFile("SAVED.DAT");
  ASSERT_EQ(Choose(6, kUp + kUp + kUp + "\r" + kUp + "!\r" + kUp + "\r"), 0);
  EXPECT_EQ(host.bells, 1);  // the third Up: nothing older than FIRST.ASM
  EXPECT_EQ(ReadWholeFile("SAVED.DAT"), saved);
  const std::string export_bytes = ReadWholeFile("FIRST.ASM");
  EXPECT_NE(export_bytes.find(".db \"Bricks!\""), std::string::npos) << export_bytes;
  EXPECT_NE(export_bytes.find(" .db 72 \r\n .db 105 "), std::string::npos);  // "Hit a key"
  EXPECT_EQ(Current(), "SAVED.DAT");
}

// A current file that is not to be recalled (a recovery file) is never offered.
TEST_F(PromptAnswersTest, AFileNotToBeRecalledIsNotOffered) {
  editor.current_file = CurrentFile{"recovered.dat", false};
  ASSERT_EQ(Choose(5, "TYPED.DAT\r"), 0);
  editor.current_file = CurrentFile{"recovered.dat", false};
  ASSERT_EQ(Choose(5, kUp + kUp + "\r"), 0);
  EXPECT_EQ(host.bells, 1);  // the second Up: nothing older than TYPED.DAT
  EXPECT_EQ(Current(), "TYPED.DAT");
  EXPECT_FALSE(std::filesystem::exists("recovered.dat"));
}

// The title names the current file by its last part, at the menu and before the grid editor's
// status, and a terminal takes it as its own then; without a file and a status it does not.
TEST_F(PromptAnswersTest, TheTitleNamesTheCurrentFile) {
  const std::string program = "Tabrixel Level Editor Version 0.2";
  ShowScreenTitle(editor, levels);
  EXPECT_EQ(CurrentView().title, program);
  EXPECT_EQ(CurrentView().terminal_title, "");
  std::filesystem::create_directories("My Levels");
  ASSERT_EQ(Choose(5, "My Levels/castle-walls.dat\r"), 0);
  EXPECT_EQ(CurrentView().title, program + " - castle-walls.dat");
  EXPECT_EQ(CurrentView().terminal_title, program + " - castle-walls.dat");
  levels.SetCell(1, 1, 1, kNormal);
  EXPECT_EQ(CurrentView().title, program + " - castle-walls.dat *");
  SetGridStatus(editor, GridStatus{});
  const std::string status = program +
                             " - castle-walls.dat - level 1 - column 1, row 1: empty - brush "
                             "normal - 0 normal, 0 double-hit, 0 solid *";
  EXPECT_EQ(CurrentView().title, status);
  EXPECT_EQ(CurrentView().status, status);
  EXPECT_EQ(CurrentView().terminal_title, status);
  SetGridStatus(editor, std::nullopt);
  editor.current_file = std::nullopt;
  EXPECT_EQ(CurrentView().title, program + " *");
  EXPECT_EQ(CurrentView().terminal_title, "");
  EXPECT_EQ(CurrentView().status, "");
}

}  // namespace
}  // namespace tabrxed
