#include "editor/level_file.h"

#include <gtest/gtest.h>

#include <string>

#include "common/error_stop.h"
#include "files/text_channel.h"
#include "screen/key_buffer.h"
#include "screen/screen_state.h"
#include "support/editor_test.h"
#include "support/run_time_errors.h"
#include "support/screen_rows.h"

namespace tabrxed {
namespace {

using testing::EditorTest;
using testing::ReadWholeFile;
using testing::Row;
using testing::WriteWholeFile;

// The line of one code: sign place, digits, a blank, CR LF.
std::string CodeLine(int code) {
  return (code < 0 ? "-" : " ") + std::to_string(code < 0 ? -code : code) + " \r\n";
}

// Every 16-bit value a cell can hold, spread over the three levels.
LevelSet VariedLevels() {
  LevelSet levels;
  int k = 0;
  const int codes[] = {0, 1, 2, 3, 7, -5, -1, 12, 32767, -32768, 255, -300};
  ForEachCellInFileOrder([&](int level, int column, int row) {
    levels.SetCell(level, column, row, static_cast<BrickCode>(codes[k++ % 12]));
  });
  return levels;
}

std::string FileOf(const LevelSet& levels) {
  std::string file;
  ForEachCellInFileOrder([&](int level, int column, int row) {
    file += CodeLine(levels.GetCell(level, column, row));
  });
  return file;
}

class LevelFileTest : public EditorTest {
 protected:
  void Save(const LevelSet& levels, const std::string& name) {
    host.TypeText(name + "\r");
    SaveLevels(levels, editor);
  }
  void Load(LevelSet& levels, const std::string& name) {
    host.TypeText(name + "\r");
    LoadLevels(levels, editor);
  }
};

TEST_F(LevelFileTest, SaveWritesEveryCodeInFileOrder) {
  LevelSet levels;
  levels.SetCell(1, 1, 1, kNormal);
  levels.SetCell(1, 2, 1, kDoubleHit);
  levels.SetCell(1, 3, 1, kSolid);
  levels.SetCell(2, 16, 1, -5);  // line 144
  levels.SetCell(3, 1, 8, 7);    // line 369
  Save(levels, "LEVELS.DAT");
  std::string expected;
  for (int line = 1; line <= 384; ++line) {
    const int code = line <= 3 ? line : line == 144 ? -5 : line == 369 ? 7 : 0;
    expected += CodeLine(code);
  }
  EXPECT_EQ(ReadWholeFile("LEVELS.DAT"), expected);
  EXPECT_EQ(Row(1), "File name : LEVELS.DAT");
  EXPECT_EQ(Row(2), "");
}

TEST_F(LevelFileTest, EverySixteenBitValueComesBackUnchanged) {
  const LevelSet varied = VariedLevels();
  Save(varied, "VARIED.DAT");
  EXPECT_EQ(ReadWholeFile("VARIED.DAT"), FileOf(varied));
  LevelSet loaded;
  Load(loaded, "varied.dat");
  EXPECT_TRUE(loaded == varied);
  // The channel was closed each time: the same file opens again for output and for input.
  Save(loaded, "VARIED.DAT");
  EXPECT_EQ(ReadWholeFile("VARIED.DAT"), FileOf(varied));
}

TEST_F(LevelFileTest, ASaveReplacesALongerFileWhole) {
  WriteWholeFile("LEVELS.DAT", std::string(5000, 'x'));
  Save(LevelSet(), "LEVELS.DAT");
  EXPECT_EQ(ReadWholeFile("LEVELS.DAT"), FileOf(LevelSet()));
}

TEST_F(LevelFileTest, NothingAfterTheLastNumberIsRead) {
  // A number out of range or a word behind the 384th number would stop a reader that went on.
  WriteWholeFile("EXTRA.DAT", FileOf(VariedLevels()) + " 40000 \r\n 1.5% \r\nmore text");
  LevelSet loaded;
  Load(loaded, "EXTRA.DAT");
  EXPECT_TRUE(loaded == VariedLevels());
  Load(loaded, "EXTRA.DAT");  // channel 1 is free again
}

// A load that fails leaves every cell as it was, even those before the failing number.
struct FailedLoad {
  const char* name;
  std::string bytes;  // none: no file
  int error;
};

class FailedLoadTest : public LevelFileTest, public ::testing::WithParamInterface<FailedLoad> {};

TEST_P(FailedLoadTest, AFailedLoadChangesNoCell) {
  const FailedLoad& c = GetParam();
  if (std::string(c.name) != "NOSUCH.DAT") WriteWholeFile(c.name, c.bytes);
  LevelSet levels = VariedLevels();
  const std::optional<RunTimeError> error = testing::ErrorRaisedBy([&] { Load(levels, c.name); });
  ASSERT_TRUE(error) << c.name << " loaded";
  EXPECT_EQ(error->number, c.error) << c.name;
  EXPECT_EQ(FormatLocation(error->where).substr(0, 5), "1020:") << c.name;
  EXPECT_TRUE(levels == VariedLevels()) << c.name;
  EXPECT_FALSE(std::filesystem::exists("NOSUCH.DAT"));
}

std::string Zeros() {
  std::string zeros;
  for (int i = 0; i < 383; ++i) zeros += " 0 \r\n";
  return zeros;
}

INSTANTIATE_TEST_SUITE_P(
    LevelFile, FailedLoadTest,
    ::testing::Values(FailedLoad{"SHORT.DAT", Zeros(), 62}, FailedLoad{"EMPTY.DAT", "", 62},
                      FailedLoad{"EOF.DAT", Zeros().substr(0, 100) + "\x1a" + Zeros(),
                                 62},  // byte 26 ends it
                      FailedLoad{"BIG.DAT", Zeros().substr(0, 1000) + " 40000 \r\n" + Zeros(), 6},
                      FailedLoad{"MARK.DAT", Zeros().substr(0, 1000) + " 1.5% \r\n" + Zeros(), 13},
                      FailedLoad{"NOSUCH.DAT", "", 53}));

}  // namespace
}  // namespace tabrxed
