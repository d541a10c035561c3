#include "cli/batch_commands.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/current_file.h"
#include "program/session.h"
#include "support/editor_test.h"
#include "support/run_time_errors.h"

namespace tabrxed {
namespace {

using testing::ErrorOf;
using testing::Fixture;
using testing::WriteWholeFile;

class OpenFileCommandTest : public testing::EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    NewSession(Redirection{.input = true, .output = true});
    editor.current_file = std::nullopt;
  }
  void TearDown() override {
    editor.current_file = std::nullopt;
    EditorTest::TearDown();
  }
};

// FILE is the current file; Up offers it at "File name : " only when it is a level file, so
// that a save never puts a level file in the place of an exported one unasked.
TEST_F(OpenFileCommandTest, OffersOnlyALevelFileForTheSave) {
  std::string level_file;
  for (int i = 0; i < 384; ++i) level_file += i == 0 ? " 3 \r\n" : " 0 \r\n";
  WriteWholeFile("LEVELS.DAT", level_file);
  WriteWholeFile("LEVELS.ASM", Fixture("exports/TI86_HI.ASM"));
  struct Case {
    const char* path;
    bool recall;
  };
  for (const Case& c : {Case{"LEVELS.DAT", true}, Case{"LEVELS.ASM", false}}) {
    LevelSet levels;
    CommandSubject subject;
    OpenFileCommand(levels, c.path, editor, subject);
    ASSERT_TRUE(editor.current_file) << c.path;
    EXPECT_EQ(editor.current_file->path, c.path);
    EXPECT_EQ(editor.current_file->recall, c.recall) << c.path;
  }
  // A file that does not load leaves the current file as it was.
  WriteWholeFile("SHORT.DAT", " 1 \r\n");
  LevelSet levels;
  CommandSubject subject;
  EXPECT_EQ(ErrorOf([&] { OpenFileCommand(levels, "SHORT.DAT", editor, subject); }), 62);
  EXPECT_EQ(editor.current_file->path, "LEVELS.ASM");
}

}  // namespace
}  // namespace tabrxed
