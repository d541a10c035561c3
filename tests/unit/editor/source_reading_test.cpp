/*
 * Checks that ReadSource takes an exported source back to its levels, title and message, and
 * refuses a source that does not fit its shell's form. The sources start as fixtures under
 * exports/, which the export tests compare with Export's output, so the two sides are tied
 * together by the same files. Replaced then reshapes them, harmlessly for the reading tests and
 * harmfully for the refusal tests, and Read turns a raised error into a value to look at.
 * SourceTarget and AssemblerNumber are also tested alone.
 */
#include "editor/source_reading.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <regex>
#include <string>

#include "editor/map_bytes.h"
#include "support/example_levels.h"
#include "support/folder_test.h"
#include "support/run_time_errors.h"

namespace tabrxed {
namespace {

using testing::ErrorRaisedBy;
using testing::Fixture;
using testing::MixedLevels;
using testing::WorkedLevels;

// What CODES.ASM keeps of its set: the code 5 was written as an empty cell.
LevelSet KeptMixedLevels() { return UnpackMap(PackMap(MixedLevels())); }

// Replaces every match, not just the first. The pattern is an ECMAScript regex, so a literal dot,
// dollar or bracket needs a backslash; in the replacement $1 and $2 stand for the pattern's
// groups. Text without a match comes back unchanged, which is why the callers compare the result
// with the original.
std::string Replaced(std::string text, const std::string& pattern, const std::string& with) {
  return std::regex_replace(text, std::regex(pattern), with);
}

// What reading the source gives, or raises.
struct Outcome {
  // Set when ReadSource returns; if it raises, the assignment is not reached and this stays empty
  // while error is filled. Check error before using it.
  std::optional<ExportedLevels> read;
  std::optional<RunTimeError> error;
};

Outcome Read(const std::string& bytes, ShellTarget target) {
  Outcome outcome;
  outcome.error = ErrorRaisedBy([&] { outcome.read = ReadSource(bytes, target); });
  return outcome;
}

struct ReadCase {
  const char* name;
  const char* fixture;
  ShellTarget target;
  // Builds the set that reading should give, which need not be the one exported: CODES.ASM uses
  // KeptMixedLevels, as a 5 cannot be told from an empty cell once written.
  LevelSet (*levels)();
  const char* title;
  const char* message;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class SourceReadingTest : public ::testing::TestWithParam<ReadCase> {};

// Every export reads back as written, and as an assembler would still take it with its blanks,
// letter case, line ends and number forms changed.
TEST_P(SourceReadingTest, ReadsTheExportBack) {
  const ReadCase& c = GetParam();
  const std::string exported = Fixture(std::string("exports/") + c.fixture);
  ASSERT_FALSE(exported.empty());
  EXPECT_EQ(SourceTarget(exported), c.target);
  const std::string with_lf = Replaced(exported, "\r\n", "\n");
  // Each fixed line indented by a tab and blanks, its case swapped, blanks after commas.
  const std::string reshaped =
      Replaced(Replaced(Replaced(exported, "\r\n ld ", "\r\n\t  LD  "), ",", " ,\t"),
               "\r\nmap:", "\r\n MAP:");
  // The map bytes in the four other forms, in turn, and two values to a line.
  std::string forms;
  // Walks through the map lines: each round copies the text before the next one, writes its value
  // in the next form and goes on with what follows it.
  std::string rest = exported;
  const char* kForms[] = {"$%02X", "0x%02x", "0%02Xh", "%d"};
  int line = 0;
  std::smatch match;
  while (std::regex_search(rest, match, std::regex(" \\.db %([01]{8})\r\n"))) {
    char value[16];
    // The form goes by the line's place modulo 4. The binary 01011011 is 91, so it would be
    // written as $5B, 0x5b, 05Bh or 91.
    std::snprintf(value, sizeof value, kForms[line++ % 4], std::stoi(match[1].str(), nullptr, 2));
    // The match points into rest, so the prefix has to be copied before rest is assigned anew
    // below.
    forms += match.prefix().str() + " .db " + value + "\r\n";
    rest = match.suffix().str();
  }
  // What follows the last map line: the message, if there is one, and the end.
  forms += rest;
  // Shows that the pattern met the whole map, 96 bytes at one to a line, so each of the four forms
  // stands in 24 places.
  ASSERT_EQ(line, 96);
  // A line is joined to the next when that one has the 0x form, so it is the $ line that takes it
  // in: "$5B" and "0x00" become " .db $5B, 0x00". The other two forms keep a line each, and the
  // file mixes both layouts.
  const std::string paired =
      Replaced(forms, " \\.db (\\S+)\r\n \\.db (0x\\S+)\r\n", " .db $1, $2\r\n");
  // The DOS editor's file: a byte 26 at its end; and text after ".end", which is not read.
  const std::string dos = exported + "\x1a" + "junk";
  const std::string trailing = exported + "; not read\r\n";

  for (const auto& [variant, bytes] : {std::pair{"as written", exported},
                                       {"LF", with_lf},
                                       {"reshaped", reshaped},
                                       {"number forms", forms},
                                       {"two a line", paired},
                                       {"DOS end", dos},
                                       {"after .end", trailing}}) {
    SCOPED_TRACE(variant);
    // A pattern that no longer matched the fixture would leave the variant equal to the export,
    // and the case would pass without testing anything.
    if (std::string_view(variant) != "as written") {
      EXPECT_NE(bytes, exported);
    }
    const Outcome outcome = Read(bytes, c.target);
    // Fatal, since read is empty after an error. The detail is fetched just when the assertion
    // fails, and then error is set.
    ASSERT_FALSE(outcome.error) << outcome.error->detail;
    EXPECT_TRUE(outcome.read->levels == c.levels());
    EXPECT_EQ(outcome.read->title, c.title);
    EXPECT_EQ(outcome.read->message, c.message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Exports, SourceReadingTest,
    ::testing::Values(
        ReadCase{"Usgard", "USGARD.ASM", ShellTarget::kUsgard, WorkedLevels, "Bricks", ""},
        ReadCase{"UsgardHi", "USGARD_HI.ASM", ShellTarget::kUsgard, WorkedLevels, "Bricks", "Hi"},
        ReadCase{"Rigel", "RIGEL.ASM", ShellTarget::kRigel, WorkedLevels, "Bricks", ""},
        ReadCase{"RigelHi", "RIGEL_HI.ASM", ShellTarget::kRigel, WorkedLevels, "Bricks", "Hi"},
        ReadCase{"Ti86", "TI86.ASM", ShellTarget::kTi86, WorkedLevels, "Bricks", ""},
        ReadCase{"Ti86Hi", "TI86_HI.ASM", ShellTarget::kTi86, WorkedLevels, "Bricks", "Hi"},
        // A title with quotes inside, as the menu writes it: from the first quote to the last.
        ReadCase{"QuotesInTheTitle", "QUOTES.ASM", ShellTarget::kUsgard, WorkedLevels,
                 "Tom's \"Best\" Bricks\x82", "Hi, d\x04\xE1"},
        ReadCase{"EmptyTitle", "CODES.ASM", ShellTarget::kRigel, KeptMixedLevels, "", ""}),
    [](const auto& info) { return info.param.name; });

// The DOS editor wrote the TI-86 return in the first column; it reads as tabrxed's " ret".
TEST(SourceReadingOldFormsTest, TheTi86ReturnInTheFirstColumn) {
  // The blank before ret is all that changes; the line ends in the pattern keep it to a line that
  // holds nothing else.
  const std::string old = Replaced(Fixture("exports/TI86_HI.ASM"), "\r\n ret\r\n", "\r\nret\r\n");
  ASSERT_NE(old.find("\r\nret\r\n"), std::string::npos);
  const Outcome outcome = Read(old, ShellTarget::kTi86);
  ASSERT_FALSE(outcome.error) << outcome.error->detail;
  EXPECT_EQ(outcome.read->message, "Hi");
}

// One change to a good fixture and the error it must lead to. The change should break a single
// thing, or another error may be met first.
struct RefusalCase {
  const char* name;
  const char* fixture;
  ShellTarget target;
  const char* pattern;  // replaced in the fixture
  const char* with;
  int error;
  const char* detail;  // a part of the error's detail
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class SourceRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(SourceRefusalTest, RefusesWithWhatWasExpected) {
  const RefusalCase& c = GetParam();
  const std::string original = Fixture(std::string("exports/") + c.fixture);
  const std::string bytes = Replaced(original, c.pattern, c.with);
  // Without this a pattern that matched nothing would leave a good source, and the missing error
  // would be blamed on ReadSource.
  ASSERT_NE(bytes, original) << "the case changes nothing";
  const Outcome outcome = Read(bytes, c.target);
  ASSERT_TRUE(outcome.error);
  // Number and detail are both checked, as many cases share a number and differ in what the detail
  // says was found or expected.
  EXPECT_EQ(outcome.error->number, c.error);
  EXPECT_NE(outcome.error->detail.find(c.detail), std::string::npos) << outcome.error->detail;
}

// A number outside 0 to 255 gives error 6, as 256, -1 and the nine binary digits, which make 511;
// text that is no number, or a line out of place, gives 62. The pattern %01011011 meets the first
// map byte alone, the other 95 of the worked levels being 0. In CutAfterTheHeader, [^]* matches
// line ends too, which a dot would not, and so takes the rest of the file.
INSTANTIATE_TEST_SUITE_P(
    Hostile, SourceRefusalTest,
    ::testing::Values(
        RefusalCase{"NinetyFiveMapLines", "RIGEL.ASM", ShellTarget::kRigel,
                    "map:\r\n\r\n \\.db %01011011\r\n", "map:\r\n\r\n", 62,
                    "the map holds 95 bytes, where a source's map has 96"},
        RefusalCase{"NinetySevenMapLines", "RIGEL.ASM", ShellTarget::kRigel, "\r\n\\.end",
                    "\r\n .db 0\r\n.end", 62, "the map holds 97 bytes"},
        RefusalCase{"AMapValueOf256", "USGARD.ASM", ShellTarget::kUsgard, "%01011011", "256", 6,
                    "the value '256' on line 17 is no byte, which holds 0 to 255"},
        RefusalCase{"ANegativeMapValue", "USGARD.ASM", ShellTarget::kUsgard, "%01011011", "-1", 6,
                    "'-1'"},
        RefusalCase{"AHugeMapValue", "TI86.ASM", ShellTarget::kTi86, "%01011011",
                    "99999999999999999999", 6, "is no byte"},
        RefusalCase{"AWordForAValue", "TI86.ASM", ShellTarget::kTi86, "%01011011", "map", 62,
                    "'map' on line 21 is not a byte value"},
        RefusalCase{"NineBinaryDigitsTooMany", "TI86.ASM", ShellTarget::kTi86, "%01011011",
                    "%111111111", 6, "is no byte"},
        RefusalCase{"AnEmptyValue", "TI86.ASM", ShellTarget::kTi86, "%01011011", "1,", 62,
                    "'' on line 21 is not a byte value"},
        RefusalCase{"AChangedFixedLine", "TI86.ASM", ShellTarget::kTi86, "ld bc,96", "ld bc,97", 62,
                    "line 16 holds 'ld bc,97' where a TI-86 source has 'ld bc,96'"},
        RefusalCase{"AnotherShellsLine", "RIGEL.ASM", ShellTarget::kRigel, " ld de,\\$8011",
                    " ld de,$8014", 62, "where a Rigel source has 'ld de,$8011'"},
        RefusalCase{"NoEnd", "USGARD_HI.ASM", ShellTarget::kUsgard, "\\.end\r\n", "", 62,
                    "the file ends where a Usgard source has '.end'"},
        RefusalCase{"CutAfterTheHeader", "TI86.ASM", ShellTarget::kTi86, "start:\r\n[^]*",
                    "start:\r\n", 62, "the file ends where a TI-86 source has 'ld hl,$4FD0'"},
        RefusalCase{"NoTerminatorAfterTheMessage", "RIGEL_HI.ASM", ShellTarget::kRigel,
                    " \\.db 0\r\n\\.end", ".end", 62, "the message does not end with '.db 0'"},
        RefusalCase{"AMessageWithoutItsDisplayLines", "RIGEL.ASM", ShellTarget::kRigel,
                    "\r\n\\.end", "\r\nsmsg: \r\n .db 72 \r\n .db 0\r\n.end", 62,
                    "holds 'smsg: ' where a Rigel source has '.end'"},
        RefusalCase{"ATitleWithoutItsClosingQuote", "USGARD.ASM", ShellTarget::kUsgard,
                    "\"Bricks\"", "\"Bricks", 62, "where a Usgard source has '.db \"...\"'"},
        RefusalCase{"TextAfterTheTitle", "RIGEL.ASM", ShellTarget::kRigel, "@title\\(Bricks\\)",
                    "@title(Bricks) x", 62, "holds '@title(Bricks) x'"}),
    [](const auto& info) { return info.param.name; });

// The first line that is not blank decides. Letter case and the number of blanks do not count, and
// the line may lack its line end.
TEST(SourceTargetTest, TellsTheFormFromTheFirstLine) {
  EXPECT_EQ(SourceTarget(" .org 0\r\n"), ShellTarget::kUsgard);
  EXPECT_EQ(SourceTarget("\r\n\t\r\n .INCLUDE  RIGEL.H\n"), ShellTarget::kRigel);
  EXPECT_EQ(SourceTarget(".include asm86.h"), ShellTarget::kTi86);
  EXPECT_EQ(SourceTarget(" 0 \r\n 1 \r\n"), std::nullopt);             // a level file
  EXPECT_EQ(SourceTarget(" .include ti86asm.inc\r\n"), std::nullopt);  // not the first line
  EXPECT_EQ(SourceTarget(""), std::nullopt);
}

// The value is not held to a byte here: -1 and 256 come back as they are and a huge number as
// INT_MAX, so a caller can tell a number out of range from text that is no number, which gives
// nullopt. A form needs at least one digit of its own base: "$", "h" and "%2" are refused, and
// "12a" too, as hexadecimal digits need a mark.
TEST(AssemblerNumberTest, ReadsEveryFormOfAByte) {
  struct Case {
    const char* text;
    std::optional<int> value;
  };
  for (const Case& c : {Case{"255", 255},
                        Case{"$ff", 255},
                        Case{"$FF", 255},
                        Case{"0xff", 255},
                        Case{"0XFF", 255},
                        Case{"0ffh", 255},
                        Case{"FFH", 255},
                        Case{"%11111111", 255},
                        Case{"%0", 0},
                        Case{"0", 0},
                        Case{"-1", -1},
                        Case{"256", 256},
                        Case{"99999999999999", INT_MAX},
                        Case{"", std::nullopt},
                        Case{"$", std::nullopt},
                        Case{"%2", std::nullopt},
                        Case{"12a", std::nullopt},
                        Case{"0xg", std::nullopt},
                        Case{"h", std::nullopt},
                        Case{"'a'", std::nullopt}}) {
    EXPECT_EQ(AssemblerNumber(c.text), c.value) << c.text;
  }
}

}  // namespace
}  // namespace tabrxed
