/*
 * Checks when levels count as unsaved and how such changes are kept. The editor state remembers
 * the levels last stored, and comparing them with the current set gives the answer, so content
 * decides and not whether an edit took place. The first test works on the fixture directly, the
 * second through the program-wide service. The last two drive the whole menu with keys typed in
 * advance and examine the recovery files, standard output and window titles that result.
 */
#include "editor/unsaved_changes.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "editor/level_file.h"
#include "editor/main_menu.h"
#include "editor/screen_title.h"
#include "files/text_channel.h"
#include "program/program_end.h"
#include "program/session.h"
#include "program/unsaved_work.h"
#include "support/captured_output.h"
#include "support/editor_test.h"

namespace tabrxed {
namespace {

using testing::ReadWholeFile;
using testing::WriteWholeFile;

// Public: the cases of a table work on it.
class UnsavedChangesTest : public testing::EditorTest {
 public:
  // The name has to be typed before the call, because SaveLevels asks for it at a prompt and takes
  // it from the waiting keys.
  void Save(const std::string& name) {
    host.TypeText(name + "\r");
    SaveLevels(levels, editor);
  }
  void Load(const std::string& name) {
    host.TypeText(name + "\r");
    LoadLevels(levels, editor);
  }
  using EditorTest::editor;
  LevelSet levels;
};

// Each case starts from a fresh run and ends by asking whether anything is unsaved.
TEST_F(UnsavedChangesTest, TheLevelsAreComparedCellForCellWithTheLastOnesStored) {
  struct Case {
    const char* what;
    std::function<void(UnsavedChangesTest&)> steps;
    bool unsaved;
  };
  const Case cases[] = {
      {"a fresh run", [](auto&) {}, false},
      {"a cell changed", [](auto& t) { t.levels.SetCell(2, 16, 8, kSolid); }, true},
      {"a cell changed and changed back",
       [](auto& t) {
         t.levels.SetCell(3, 4, 5, kNormal);
         t.levels.SetCell(3, 4, 5, kEmpty);
       },
       false},
      {"the empty levels cleared", [](auto& t) { t.levels.ClearAll(); }, false},
      {"changes saved",
       [](auto& t) {
         t.levels.SetCell(1, 1, 1, kDoubleHit);
         t.Save("A.DAT");
       },
       false},
      {"saved levels cleared",
       [](auto& t) {
         t.levels.SetCell(1, 1, 1, kDoubleHit);
         t.Save("A.DAT");
         // After the save the comparison is with the content of A.DAT, so empty levels, which
         // count as unchanged in a fresh run, now differ by one cell.
         t.levels.ClearAll();
       },
       true},
      {"saved levels changed and changed back",
       [](auto& t) {
         t.levels.SetCell(1, 1, 1, kDoubleHit);
         t.Save("A.DAT");
         t.levels.SetCell(1, 1, 1, kSolid);
         t.levels.SetCell(1, 1, 1, kDoubleHit);
       },
       false},
      {"a level file loaded over changes",
       [](auto& t) {
         // An empty line reads as 0, so 383 line feeds fill the cells before the last, and -7
         // lands in the last of 3 x 16 x 8 = 384.
         WriteWholeFile("B.DAT", std::string(383, '\n') + "-7\r\n");
         t.levels.SetCell(1, 2, 3, kSolid);
         t.Load("B.DAT");
       },
       false},
      {"a level file named by its path on the host",
       [](auto& t) {
         WriteWholeFile("levels with a long name.dat", std::string(383, '\n') + "-7\r\n");
         // The part before the dot has 23 characters, more than the eight a typed name may have,
         // so the file is opened by its host path and read without the prompt that Load answers.
         OpenHostPathChannel("levels with a long name.dat", 1, kChannelInput);
         ReadLevels(t.levels, 1, t.editor);
       },
       false},
      {"a loaded level file's cell cleared",
       [](auto& t) {
         WriteWholeFile("B.DAT", std::string(383, '\n') + "-7\r\n");
         t.Load("B.DAT");
         t.levels.SetCell(3, 16, 8, kEmpty);
       },
       true},
      // A device keeps nothing that could be loaded again.
      {"changes sent to standard output",
       [](auto& t) {
         t.levels.SetCell(1, 1, 1, kNormal);
         t.Save("CONS:");
       },
       true},
      {"a save that failed",
       [](auto& t) {
         t.levels.SetCell(1, 1, 1, kNormal);
         EXPECT_EQ(testing::ErrorOf([&] { t.Save("NOWHERE\\A.DAT"); }), 76);
       },
       true},
      {"a load that failed after a save",
       [](auto& t) {
         t.Save("A.DAT");
         t.levels.SetCell(1, 1, 1, kNormal);
         WriteWholeFile("SHORT.DAT", " 3 \r\n");
         // One number stands where a set takes 384, so the load runs into the end of the data,
         // error 62. A load that breaks off must not count as storing the changed levels.
         EXPECT_EQ(testing::ErrorOf([&] { t.Load("SHORT.DAT"); }), 62);
       },
       true},
  };
  for (const Case& c : cases) {
    // The cases share one fixture, so both sides of the comparison are reset; a stored set left by
    // the case before would make even empty levels look changed.
    ForgetStoredLevels(editor);
    levels = LevelSet();
    c.steps(*this);
    EXPECT_EQ(HasUnsavedChanges(editor, levels), c.unsaved) << c.what;
  }
}

TEST_F(UnsavedChangesTest, TheServicesSeeTheChangesAndKeepTheLevelFileThatChoiceFiveWrites) {
  // HasUnsavedWork takes no arguments. This call ties it to these two objects, and its answer then
  // follows later edits and saves without a further call.
  WatchUnsavedChanges(editor, levels);
  EXPECT_FALSE(HasUnsavedWork());
  const BrickCode codes[] = {7, -5, 12, -32768, 32767, kSolid};
  int k = 0;
  for (int level = 1; level <= kLevelCount; ++level)
    for (int row = 1; row <= kRowCount; row += 3)
      levels.SetCell(level, row * 2, row, codes[k++ % 6]);
  EXPECT_TRUE(HasUnsavedWork());
  Save("SAVED.DAT");
  EXPECT_FALSE(HasUnsavedWork());
  EXPECT_EQ(LevelFileBytes(levels), ReadWholeFile("SAVED.DAT"));
  // An empty cell is written as blank, 0, blank, carriage return and line feed: five bytes, and
  // 384 cells make 1920.
  EXPECT_EQ(LevelFileBytes(LevelSet()).size(), 1920u);
}

// Choice 0, a choice 4 that loads and a confirmed 9 first keep unsaved changes in a recovery
// file, the bytes that choice 5 saves; 0 and 4 show nothing of it. Without changes, or where
// nothing would be lost, nothing is kept.
TEST_F(UnsavedChangesTest, ChoicesThatReplaceOrLeaveTheLevelsKeepUnsavedChangesFirst) {
  const std::string test_state = std::getenv("XDG_STATE_HOME");
  ::setenv("XDG_STATE_HOME", (folder_ + "/state").c_str(), 1);
  const std::string recovery = folder_ + "/state/tabrxed";
  // Level 1 gets a solid brick in its top-left cell; SAME.DAT holds that level set.
  LevelSet edited;
  edited.SetCell(1, 1, 1, kSolid);
  Save("SAME.DAT");  // the empty set, for the twin below
  std::rename("SAME.DAT", "EMPTY.DAT");
  levels = edited;
  Save("SAME.DAT");
  const std::string saved = ReadWholeFile("SAME.DAT");
  // Choice 1 opens the grid editor on the top-left cell of level 1, 3 puts a solid brick there,
  // and x goes back to the menu.
  const std::vector<std::string> edit = {"1\r", "3", "x"};
  const std::vector<std::string> leave = {"9\r", "y\r"};
  struct Case {
    const char* what;
    std::vector<std::vector<std::string>> steps;  // each key string typed after a pause
    bool kept;
    bool told;  // the end says where
  };
  // After 0 or a successful 4 the file is already written and the new levels no longer count as
  // unsaved, so the 9 that follows adds no second file and prints nothing. A failed 4 leaves the
  // edit in place, and it is 9 that keeps it and says where.
  const Case cases[] = {
      {"0 with changes", {edit, {"0\r"}, leave}, true, false},
      {"4 with changes", {edit, {"4\r", "EMPTY.DAT\r"}, leave}, true, false},
      {"9 with changes", {edit, leave}, true, true},
      {"0 without changes", {{"0\r"}, leave}, false, false},
      {"4 without changes", {{"4\r", "SAME.DAT\r"}, leave}, false, false},
      {"9 without changes", {leave}, false, false},
      {"4 loading the levels as they are", {edit, {"4\r", "SAME.DAT\r"}, leave}, false, false},
      {"4 that fails, then 9", {edit, {"4\r", "MISSING.DAT\r"}, {"k"}, leave}, true, true},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(folder_ + "/state");
    NewSession();
    ForgetStoredLevels(editor);
    levels = LevelSet();
    for (const auto& step : c.steps) {
      for (const std::string& keys : step) {
        host.Pause();
        host.TypeText(keys);
      }
    }
    int status = -1;
    const std::string output = testing::OutputOf(
        STDOUT_FILENO, [&] { status = RunProgram([&] { MainMenu(levels, editor); }); });
    EXPECT_EQ(status, 0) << c.what;
    if (!c.kept) {
      EXPECT_FALSE(testing::Exists(recovery)) << c.what;
      EXPECT_EQ(output, "") << c.what;
      continue;
    }
    // A missing folder becomes an empty list, so the size check fails with the name of the case.
    // That check has to stop the test before files.front() is reached.
    const std::vector<std::string> files =
        testing::Exists(recovery) ? testing::Entries(recovery) : std::vector<std::string>{};
    ASSERT_EQ(files.size(), 1u) << c.what;
    const std::string kept = recovery + "/" + files.front();
    EXPECT_EQ(ReadWholeFile(kept), saved) << c.what;
    const std::string line =
        "The unsaved levels are kept in " + kept + "; to open them again: tabrxed " + kept + "\r\n";
    EXPECT_EQ(output, c.told ? line : "") << c.what;
  }
  ::setenv("XDG_STATE_HOME", test_state.c_str(), 1);
}

TEST_F(UnsavedChangesTest, TheWindowTitleSaysWhileChangesAreUnsaved) {
  const std::string plain = "Tabrixel Level Editor Version 0.2";
  const std::string entry =
      plain +
      " - level 1 - column 1, row 1: empty - brush normal - 0 normal, 0 double-hit, 0 solid";
  const std::string stored =
      plain + " - level 1 - column 1, row 1: solid - brush solid - 0 normal, 0 double-hit, 1 solid";
  EXPECT_EQ(ScreenTitle(std::nullopt, std::nullopt, false), plain);
  EXPECT_EQ(ScreenTitle(std::nullopt, std::nullopt, true), plain + " *");
  // A brick put in the grid editor marks the title at once; a save takes the mark away.
  host.Pause();
  host.TypeText("1\r");
  host.Pause();
  host.Type("3");
  host.Pause();
  host.TypeText("x5\rA.DAT\r");
  host.Pause();
  host.TypeText("9\ry\r");
  EXPECT_EQ(RunProgram([&] { MainMenu(levels, editor); }), 0);
  // Four pauses give four titles. The keys from x to the file name run on without a pause, so no
  // marked menu title appears between the edit and the save.
  EXPECT_EQ(host.titles,
            (std::vector<std::string>{plain, entry, stored + " *", plain + " - A.DAT"}));
}

}  // namespace
}  // namespace tabrxed
