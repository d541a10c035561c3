#include "editor/ti86_program.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/map_bytes.h"
#include "support/example_levels.h"
#include "support/run_time_errors.h"

namespace tabrxed {
namespace {

using testing::ErrorRaisedBy;
using testing::WorkedLevels;

// The worked example's source, title Bricks and message Hi, assembled by hand: the program
// from _asm_exec_ram ($D748) on.
const std::string kWorkedCode = std::string(
                                    "\x00"              // nop
                                    "\xC3\x57\xD7"      // jp start ($D757)
                                    "\x01\x00"          // .dw 1
                                    "\x50\xD7"          // .dw title ($D750)
                                    "Bricks\x00"        // title: .db "Bricks", .db 0
                                    "\xCD\x7E\x4A"      // start: call _clrLCD
                                    "\xED\x53\x0F\xC0"  // ld (_curRow),de
                                    "\x21\xD9\xD7"      // ld hl,smsg ($D7D9)
                                    "\xCD\x37\x4A"      // call _puts
                                    "\xCD\xAA\x55"      // call _getkey
                                    "\x21\xD0\x4F"      // ld hl,$4FD0
                                    "\x22\x12\x80"      // ld ($8012),hl
                                    "\x11\x14\x80"      // ld de,$8014
                                    "\x21\x79\xD7"      // ld hl,map ($D779)
                                    "\x01\x60\x00"      // ld bc,96
                                    "\xED\xB0"          // ldir
                                    "\xC9"              // ret
                                    "\x5B",             // map: .db %01011011
                                    50) +
                                std::string(95, '\0') +    // the other 95 map bytes
                                std::string("Hi\x00", 3);  // smsg: .db 72, .db 105, .db 0

TEST(Ti86ProgramTest, TheWorkedExampleByteForByte) {
  EXPECT_EQ(Ti86ProgramCode(WorkedLevels(), "Bricks", "Hi"), kWorkedCode);
}

// Without a message the display lines and the message go, and the map's address moves with
// them; an empty title leaves its byte 0.
TEST(Ti86ProgramTest, WithoutAMessageOrATitle) {
  const std::string code = Ti86ProgramCode(WorkedLevels(), "", "");
  ASSERT_EQ(code.size(), 9u + 18 + 96);
  EXPECT_EQ(code.substr(0, 9), std::string("\x00\xC3\x51\xD7\x01\x00\x50\xD7\x00", 9));
  EXPECT_EQ(code.substr(9, 3), "\x21\xD0\x4F");
  EXPECT_EQ(code.substr(9 + 9, 3), "\x21\x63\xD7");  // ld hl,map: $D751 + 18
  EXPECT_EQ(code.substr(9 + 17, 2), "\xC9\x5B");
}

TEST(Ti86ProgramTest, ReadsBackWhatItWrites) {
  LevelSet every_code;
  ForEachCellInFileOrder([&](int level, int column, int row) {
    every_code.SetCell(level, column, row, static_cast<BrickCode>((level + column * row) % 4));
  });
  struct Case {
    const char* name;
    LevelSet levels;
    std::string title;
    std::string message;
  };
  for (const Case& c :
       {Case{"worked", WorkedLevels(), "Bricks", "Hi"}, Case{"empty texts", every_code, "", ""},
        Case{"long texts", every_code, std::string(255, 'T'), std::string(255, '\xE9')},
        Case{"control bytes in the message", LevelSet(), "x", "\x01\xFF\x1A\r\n"}}) {
    const std::optional<RunTimeError> error = ErrorRaisedBy([&] {
      const ExportedLevels read =
          ReadTi86ProgramCode(Ti86ProgramCode(c.levels, c.title, c.message));
      EXPECT_TRUE(read.levels == c.levels) << c.name;
      EXPECT_EQ(read.title, c.title) << c.name;
      EXPECT_EQ(read.message, c.message) << c.name;
    });
    EXPECT_FALSE(error) << c.name << ": " << error->detail;
  }
}

TEST(Ti86ProgramTest, RefusesOtherPrograms) {
  std::string changed_loader = kWorkedCode;
  changed_loader[44] = '\x61';  // ld bc,97
  struct Case {
    const char* name;
    std::string code;
  };
  for (const Case& c :
       {Case{"empty", ""}, Case{"the header only", kWorkedCode.substr(0, 8)},
        Case{"no end of the title", kWorkedCode.substr(0, 12)},
        Case{"cut in the map", kWorkedCode.substr(0, 100)},
        Case{"without the message's 0", kWorkedCode.substr(0, kWorkedCode.size() - 1)},
        Case{"a byte more", kWorkedCode + "x"}, Case{"another loader", changed_loader}}) {
    const std::optional<RunTimeError> error =
        ErrorRaisedBy([&] { (void)ReadTi86ProgramCode(c.code); });
    ASSERT_TRUE(error) << c.name;
    EXPECT_EQ(error->number, 62) << c.name;
    EXPECT_TRUE(error->detail.starts_with("a TI-86 program file that tabrxed wrote was expected"))
        << c.name << ": " << error->detail;
  }
}

// The variable's data: the length of what follows, low byte first, the mark of an assembly
// program, the code.
TEST(Ti86ProgramTest, TheVariableDataAroundTheCode) {
  const std::string code(300, '\x77');
  const std::string data = Ti86ProgramVariable(code);
  EXPECT_EQ(data.substr(0, 4), std::string("\x2E\x01\x8E\x28", 4));
  EXPECT_EQ(data.substr(4), code);
  EXPECT_EQ(Ti86ProgramVariableCode(data), code);
  struct Case {
    const char* name;
    std::string data;
  };
  for (const Case& c : {Case{"too short", std::string("\x02\x00\x8E", 3)},
                        Case{"a wrong length", std::string("\x05\x00\x8E\x28\x00", 5)},
                        Case{"no mark", std::string("\x03\x00\x8E\x29\x00", 5)}}) {
    const std::optional<RunTimeError> error =
        ErrorRaisedBy([&] { (void)Ti86ProgramVariableCode(c.data); });
    ASSERT_TRUE(error) << c.name;
    EXPECT_EQ(error->number, 62) << c.name;
  }
}

TEST(Ti86ProgramTest, ProgramNames) {
  for (const char* name : {"A", "LEVELS", "levels86", "Tabrixel", "x1"})
    EXPECT_TRUE(IsTi86ProgramName(name)) << name;
  for (const char* name : {"", "TABRIXEL9", "1LEVEL", "MY-LEVEL", "LEV ELS", "caf\xC3\xA9"})
    EXPECT_FALSE(IsTi86ProgramName(name)) << name;
}

}  // namespace
}  // namespace tabrxed
