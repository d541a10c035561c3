/*
 * Checks the assembly source that Export writes for the three shells, and the questions it asks on
 * the way. RunExport queues the answers at the test host before Export starts; the tests then read
 * the written file back, or the prompts from the text screen. Whole files are compared with the
 * fixtures under exports/, single lines by way of Lines. The cases of bad file names call Export
 * themselves, as they have to catch the error it raises.
 */
#include "editor/source_export.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/error_stop.h"
#include "files/text_channel.h"
#include "program/session.h"
#include "screen/key_buffer.h"
#include "screen/screen_state.h"
#include "support/editor_test.h"
#include "support/example_levels.h"
#include "support/run_time_errors.h"
#include "support/screen_rows.h"

namespace tabrxed {
namespace {

using testing::EditorTest;
using testing::Fixture;
using testing::MixedLevels;
using testing::ReadWholeFile;
using testing::Row;
using testing::WorkedLevels;

// Splits at CR LF and drops the line ends: "a\r\nb\r\n" gives "a" and "b", with start at 6, the
// file's size. A lone LF stays inside its line, so it shows up as a difference.
std::vector<std::string> Lines(const std::string& file) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = file.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(file.substr(start, end - start));
  // Not fatal: the lines found so far are still returned, without the unended rest.
  EXPECT_EQ(start, file.size()) << "bytes after the last line end";
  return lines;
}

class SourceExportTest : public EditorTest {
 protected:
  // Types the three answers, each ended by Enter, and runs the export.
  void RunExport(const LevelSet& levels, ShellTarget target, const std::string& file_name,
                 const std::string& title, const std::string& message) {
    // All three answers must be waiting before Export runs, since it takes them as it asks. An
    // empty answer is a bare Enter.
    host.TypeText(file_name + "\r" + title + "\r" + message + "\r");
    Export(levels, target, editor);
  }
};

struct GoldenCase {
  const char* name;
  ShellTarget target;
  // A function rather than a set, so that the test can build a second, untouched set to compare
  // with after the export.
  std::function<LevelSet()> levels;
  const char* title;    // as typed
  const char* message;  // as typed
  const char* golden;
};

// GoogleTest finds this by its name and parameter type, and shows the case's name in place of the
// raw bytes of the struct.
void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }

class SourceExportGoldenTest : public SourceExportTest,
                               public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(SourceExportGoldenTest, WritesTheFileByteForByte) {
  const GoldenCase& c = GetParam();
  const LevelSet levels = c.levels();
  RunExport(levels, c.target, "OUT.ASM", c.title, c.message);
  const std::string expected = Fixture(std::string("exports/") + c.golden);
  const std::string written = ReadWholeFile("OUT.ASM");
  EXPECT_EQ(written, expected);
  EXPECT_EQ(Lines(written), Lines(expected));  // a readable difference
  // Exporting leaves the set as it was, also where a code is written as another, as the 5 of
  // MixedLevels is.
  EXPECT_TRUE(levels == c.levels());
}

// Cases may share a golden file: the blank message has to give the very bytes of the empty one.
// The names become part of the test names, so they must be unique and hold letters and digits
// alone.
INSTANTIATE_TEST_SUITE_P(
    Targets, SourceExportGoldenTest,
    ::testing::Values(GoldenCase{"UsgardWithMessage", ShellTarget::kUsgard, WorkedLevels, "Bricks",
                                 "Hi", "USGARD_HI.ASM"},
                      GoldenCase{"UsgardWithoutMessage", ShellTarget::kUsgard, WorkedLevels,
                                 "Bricks", "", "USGARD.ASM"},
                      // Blanks alone are no message; blanks around an answer are not part of it.
                      GoldenCase{"UsgardBlankMessage", ShellTarget::kUsgard, WorkedLevels,
                                 "  Bricks ", "   ", "USGARD.ASM"},
                      GoldenCase{"RigelWithMessage", ShellTarget::kRigel, WorkedLevels, "Bricks",
                                 "Hi", "RIGEL_HI.ASM"},
                      GoldenCase{"RigelWithoutMessage", ShellTarget::kRigel, WorkedLevels, "Bricks",
                                 "", "RIGEL.ASM"},
                      GoldenCase{"Ti86WithMessage", ShellTarget::kTi86, WorkedLevels, "Bricks",
                                 "Hi", "TI86_HI.ASM"},
                      GoldenCase{"Ti86WithoutMessage", ShellTarget::kTi86, WorkedLevels, "Bricks",
                                 "", "TI86.ASM"},
                      // Quotes inside an unquoted title stay; a comma needs the quotes; bytes above
                      // 127 and below 10 go through unchanged.
                      GoldenCase{"QuotesCommasAndHighBytes", ShellTarget::kUsgard, WorkedLevels,
                                 "Tom's \"Best\" Bricks\x82", "\"Hi, d\x04\xE1\"", "QUOTES.ASM"},
                      // An empty title; 3 0 2 1 in the first group, a 2 in the very last cell, and
                      // a 5 that is written as an empty cell.
                      GoldenCase{"EmptyTitleAndMixedCodes", ShellTarget::kRigel, MixedLevels, "",
                                 "", "CODES.ASM"}),
    [](const ::testing::TestParamInfo<GoldenCase>& info) { return info.param.name; });

TEST_F(SourceExportTest, EmptyTitleLeavesOnlyTheFixedTexts) {
  struct Case {
    ShellTarget target;
    std::size_t line;  // from 1
    const char* text;
  };
  for (Case c :
       {Case{ShellTarget::kUsgard, 3, " .db \"\""}, Case{ShellTarget::kRigel, 3, " @title()"},
        Case{ShellTarget::kTi86, 9, " .db \"\""}}) {
    RunExport(LevelSet(), c.target, "EMPTY.ASM", "", "");
    const std::vector<std::string> lines = Lines(ReadWholeFile("EMPTY.ASM"));
    // Fatal, as the index below would run past the end of a shorter file.
    ASSERT_GE(lines.size(), c.line);
    EXPECT_EQ(lines[c.line - 1], c.text);
  }
}

// The first export is the longer one, with a message, so any bytes it left behind would follow the
// second's. The second name differs in case alone and must reach the same file, which is read by
// its first name.
TEST_F(SourceExportTest, ASecondExportToTheSameNameLeavesOnlyItsOwnContent) {
  RunExport(WorkedLevels(), ShellTarget::kUsgard, "TWICE.ASM", "A much longer title", "Hello");
  RunExport(WorkedLevels(), ShellTarget::kRigel, "twice.asm", "Bricks", "");
  EXPECT_EQ(ReadWholeFile("TWICE.ASM"), Fixture("exports/RIGEL.ASM"));
}

TEST_F(SourceExportTest, AsksInOrderAndConfirmsNothing) {
  RunExport(WorkedLevels(), ShellTarget::kTi86, "OUT.ASM", "Bricks", "Hi");
  EXPECT_EQ(Row(1), "WARNING : TI-86 level support has not been thoroughly tested!");
  EXPECT_EQ(Row(2), "File name : OUT.ASM");
  EXPECT_EQ(Row(3), "Title (as it will appear in the AShell menu) : Bricks");
  EXPECT_EQ(Row(4), "Startup message (ENTER for none) : Hi");
  EXPECT_EQ(Row(5), "");
  EXPECT_EQ(Screens().text.row(), 5);

  // OUT.ASM exists by now, so these rounds also show that an existing file is replaced without a
  // question.
  for (ShellTarget target : {ShellTarget::kUsgard, ShellTarget::kRigel}) {
    // Clears the rows of the export before; the prompts are expected from row 1 again, as these
    // two shells show no warning.
    ResetScreens();
    RunExport(WorkedLevels(), target, "OUT.ASM", "Bricks", "");
    EXPECT_EQ(Row(1), "File name : OUT.ASM");
    EXPECT_EQ(Row(2), target == ShellTarget::kUsgard
                          ? "Title (as it will appear in the Usgard menu) : Bricks"
                          : "Title (as it will appear in the Rigel menu) : Bricks");
    EXPECT_EQ(Row(3), "Startup message (ENTER for none) :");
    EXPECT_EQ(Row(4), "");
  }
}

// The file is opened after the title and before the message: a bad name stops the export with
// the title asked and the message not, and the TI-86 warning is shown all the same.
struct BadFileName {
  const char* file_name;
  int error;
  bool script = false;  // typed in a script, where the PC's rules alone count
};

class BadFileNameTest : public SourceExportTest,
                        public ::testing::WithParamInterface<BadFileName> {};

TEST_P(BadFileNameTest, ABadFileNameStopsAfterTheTitle) {
  const BadFileName& c = GetParam();
  SetRedirection(Redirection{.input = c.script, .output = false});
  // The message is queued although it should not be asked for; the empty row 4 below shows that
  // Export stopped before that prompt.
  host.TypeText(std::string(c.file_name) + "\rBricks\rHi\r");
  const std::optional<RunTimeError> error =
      testing::ErrorRaisedBy([&] { Export(WorkedLevels(), ShellTarget::kTi86, editor); });
  ASSERT_TRUE(error) << "no error for '" << c.file_name << "'";
  EXPECT_EQ(error->number, c.error) << c.file_name;
  EXPECT_EQ(FormatLocation(error->where).substr(0, 5), "1040:");
  EXPECT_EQ(Row(1), "WARNING : TI-86 level support has not been thoroughly tested!");
  EXPECT_EQ(Row(3), "Title (as it will appear in the AShell menu) : Bricks");
  EXPECT_EQ(Row(4), "");
  // A refused name leaves no file behind, not even an empty one.
  EXPECT_TRUE(std::filesystem::is_empty(folder_));
}

// MYLEVELS1 has nine characters before the dot, one more than a DOS name allows, and is refused
// here because the case sets script. Without a name function the tests are numbered by their place
// in this list.
INSTANTIATE_TEST_SUITE_P(SourceExport, BadFileNameTest,
                         ::testing::Values(BadFileName{"", 52}, BadFileName{"NODIR/OUT.ASM", 76},
                                           BadFileName{"MYLEVELS1.ASM", 64, true},
                                           BadFileName{"no folder/castle-walls.asm", 76}));

}  // namespace
}  // namespace tabrxed
