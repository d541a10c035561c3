/*
 * Runs ParseCommandLine over tables of argument lists and compares what it returns with an
 * expected CommandLine. Small builders make the expected values, each setting the fields that
 * matter to one kind of command and leaving the others at their defaults. One parameterized test
 * serves all the tables: it compares the command first, then either looks for a piece of the
 * problem text, for a refusal, or compares the parsed fields one by one. The tables are grouped by
 * subject, and each instantiation names its tests after its rows.
 */
#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tabrxed {
namespace {

// The command stays at its default, which is what a run with no option, or with a level file
// alone, must parse to. Without an argument the level file is absent, which is not the same as an
// empty name.
CommandLine Menu(std::optional<std::string> file = std::nullopt) {
  CommandLine line;
  line.level_file = std::move(file);
  return line;
}

// All fields but the command stay at their defaults, so a row built with this also demands that
// nothing is left over from other arguments. For {"a.dat", "--export", "usgard", "--version"} the
// expected line has neither the level file nor the title, target or output of an export.
CommandLine Only(Command command) {
  CommandLine line;
  line.command = command;
  return line;
}

// An absent output stands for standard output: the row that gives "--output -" expects
// std::nullopt here, not the text "-". The level and the scale stay at their defaults, as they
// belong to pictures.
CommandLine Export(ShellTarget target, std::string title, std::string message,
                   std::optional<std::string> output, std::string file) {
  CommandLine line;
  line.command = Command::kExport;
  line.target = target;
  line.title = std::move(title);
  line.message = std::move(message);
  line.output = std::move(output);
  line.level_file = std::move(file);
  return line;
}

// The output is absent for "--picture=-", as it is for an export to standard output. An absent
// level means that no --level was given, so the picture is of all levels. The scale has to be
// passed each time; a row without --scale passes kDefaultScale.
CommandLine Picture(std::optional<std::string> output, std::optional<int> level, int scale,
                    std::string file) {
  CommandLine line;
  line.command = Command::kPicture;
  line.output = std::move(output);
  line.level = level;
  line.scale = scale;
  line.level_file = std::move(file);
  return line;
}

// A TI-86 program file of the export.
CommandLine Program(std::string name, CommandLine line) {
  // Adds to a finished export the two fields that tell a program file from a source. The name is
  // the one for the calculator, apart from the output path, which stays as typed:
  // "dir.x/Levels.86P" is kept whole while the name is "Levels".
  line.program_file = true;
  line.program_name = std::move(name);
  return line;
}

// Only the command and the file are set, so a stats run must come back with the output, level and
// scale untouched.
CommandLine Stats(std::string file) {
  CommandLine line;
  line.command = Command::kStats;
  line.level_file = std::move(file);
  return line;
}

// A usage error; its problem holds the text given.
CommandLine Refused(std::string problem_part) {
  // Setting the command and the problem is enough, as the test returns before it compares other
  // fields of a refused line.
  CommandLine line;
  line.command = Command::kUsageError;
  line.problem = std::move(problem_part);
  return line;
}

// One row: the arguments as the shell would pass them, without the program's own name, and what
// they must parse to. The name has to be unique within its instantiation only; "Shortened" occurs
// in several, told apart by the prefix of each.
struct ParseCase {
  const char* name;
  std::vector<std::string> arguments;
  CommandLine expected;  // for a usage error, a part of the problem
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ParseCase. Without it a failing row would be printed as the raw bytes of the struct instead of
// its name.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class CommandLineTest : public ::testing::TestWithParam<ParseCase> {};

// The order of the checks matters: the command decides which of the later comparisons have a
// meaning, and a refusal ends the test early.
TEST_P(CommandLineTest, ParsesAsExpected) {
  const ParseCase& c = GetParam();
  // The views point into the strings of the parameter, which outlives this test body, so they stay
  // valid for the whole parse and for the messages after it.
  const std::vector<std::string_view> arguments(c.arguments.begin(), c.arguments.end());
  const CommandLine got = ParseCommandLine(arguments);
  const CommandLine& want = c.expected;
  // An assertion that stops the test, since with the wrong command each field below would fail as
  // well and hide the cause. The problem is printed because an unexpected refusal explains itself
  // there.
  ASSERT_EQ(got.command, want.command) << "problem: " << got.problem;
  if (want.command == Command::kUsageError) {
    // A search for a part, so that a row can give just the words that matter. The part must not be
    // empty: an empty string is found in any text, and the row would then accept every problem.
    EXPECT_NE(got.problem.find(want.problem), std::string::npos) << got.problem;
    return;
  }
  // A line that was accepted must carry no problem, or a caller could not tell a complaint from a
  // leftover.
  EXPECT_TRUE(got.problem.empty()) << got.problem;
  // From here on fields are compared even where the command makes no use of them, so an option
  // that leaks into the wrong command shows up as a difference from the default.
  EXPECT_EQ(got.level_file, want.level_file);
  EXPECT_EQ(got.output, want.output);
  EXPECT_EQ(got.target, want.target);
  EXPECT_EQ(got.title, want.title);
  EXPECT_EQ(got.message, want.message);
  // False and an empty name for every row not built with Program, which is how "--format source"
  // with "-o x.86p" is shown to give a source despite the extension.
  EXPECT_EQ(got.program_file, want.program_file);
  EXPECT_EQ(got.program_name, want.program_name);
  EXPECT_EQ(got.level, want.level);
  EXPECT_EQ(got.scale, want.scale);
}

constexpr ShellTarget kUsgard = ShellTarget::kUsgard;
constexpr ShellTarget kRigel = ShellTarget::kRigel;
constexpr ShellTarget kTi86 = ShellTarget::kTi86;
// These stand on either side of the limit for a title or a message: 255 bytes are taken for both
// at once, 256 are refused for each in a row of its own.
const std::string k255(255, 'T');
const std::string k256(256, 'T');

// Runs without a command option. What does not begin with a dash is the level file, and so is a
// dash alone, or "--help" once "--" has ended the options; a second file is refused. Options that
// only refine an export or a picture are refused without it, and the problem names the option that
// was given and the one it belongs to.
INSTANTIATE_TEST_SUITE_P(
    Menu, CommandLineTest,
    ::testing::Values(
        ParseCase{"NoArguments", {}, Menu()},
        ParseCase{"AFile", {"levels.dat"}, Menu("levels.dat")},
        // A host path as the shell gives it: any length, blanks, commas, quotes, bytes above 127.
        ParseCase{"AnyBytesInTheFile",
                  {"my levels, \"new\"\xE9.level.txt"},
                  Menu("my levels, \"new\"\xE9.level.txt")},
        ParseCase{"ALongFile", {std::string(600, 'a')}, Menu(std::string(600, 'a'))},
        ParseCase{"DashAloneIsAFile", {"-"}, Menu("-")},
        ParseCase{"DoubleDashEndsTheOptions", {"--", "--help"}, Menu("--help")},
        ParseCase{"TwoFiles", {"a.dat", "b.dat"}, Refused("one level file only")},
        ParseCase{
            "ExportOptionsAlone", {"--title", "x", "a.dat"}, Refused("--title goes with --export")},
        ParseCase{"OutputAlone", {"-o", "x", "a.dat"}, Refused("-o goes with --export")},
        ParseCase{"PictureOptionsAlone",
                  {"--scale", "3", "a.dat"},
                  Refused("--scale goes with --picture")}),
    [](const auto& info) { return info.param.name; });

// A long name may be cut short as long as a single option begins that way: "--v" is enough for
// --version. Help and version end the reading at once, so "--bogus" after "--help" does no harm,
// while "--bogus" before it is refused. They also win over an export that is still incomplete: the
// row with --version has no title, and is not refused for it.
INSTANTIATE_TEST_SUITE_P(
    HelpAndVersion, CommandLineTest,
    ::testing::Values(
        ParseCase{"Help", {"--help"}, Only(Command::kHelp)},
        ParseCase{"Version", {"--version"}, Only(Command::kVersion)},
        ParseCase{"Shortened", {"--he"}, Only(Command::kHelp)},
        ParseCase{"ShortenedToOneLetter", {"--v"}, Only(Command::kVersion)},
        // The first that comes decides, as each option is read in turn.
        ParseCase{"HelpBeforeAnError", {"--help", "--bogus"}, Only(Command::kHelp)},
        ParseCase{"ErrorBeforeHelp", {"--bogus", "--help"}, Refused("unknown option '--bogus'")},
        ParseCase{"HelpAmongOthers",
                  {"a.dat", "--export", "usgard", "--version"},
                  Only(Command::kVersion)},
        ParseCase{"HelpTakesNoValue", {"--help=all"}, Refused("takes no value")}),
    [](const auto& info) { return info.param.name; });

// Unlike help, --recover does not end the reading: a later --help still wins, and a later or
// earlier option of another kind makes the line a usage error. "--l" could be --level or
// --list-recovered, so it is ambiguous, and "--li" is the shortest form that is not. In the row
// WithAnExport both the options and the file W are out of place, and the options are the ones
// reported. Giving --recover twice is the same as giving it once.
INSTANTIATE_TEST_SUITE_P(
    RecoveryFiles, CommandLineTest,
    ::testing::Values(
        ParseCase{"Recover", {"--recover"}, Only(Command::kRecover)},
        ParseCase{"ListRecovered", {"--list-recovered"}, Only(Command::kListRecovered)},
        ParseCase{"Shortened", {"--rec"}, Only(Command::kRecover)},
        ParseCase{"ListShortened", {"--li"}, Only(Command::kListRecovered)},
        ParseCase{"GivenTwice", {"--recover", "--recover"}, Only(Command::kRecover)},
        ParseCase{"HelpWins", {"--recover", "--help"}, Only(Command::kHelp)},
        ParseCase{"LevelOrList", {"--l", "1"}, Refused("ambiguous option '--l'")},
        ParseCase{"ALevelFile", {"--recover", "a.dat"}, Refused("--recover takes no level file")},
        ParseCase{"ListWithAPictureOption",
                  {"--scale", "2", "--list-recovered"},
                  Refused("--list-recovered goes with no other option")},
        ParseCase{"WithAnExport",
                  {"--export", "usgard", "--title", "t", "--recover", "W"},
                  Refused("--recover goes with no other option")},
        ParseCase{"Both", {"--list-recovered", "--recover"}, Refused("goes with no other option")},
        ParseCase{"NoValue", {"--recover=newest"}, Refused("option '--recover' takes no value")}),
    [](const auto& info) { return info.param.name; });

// A value may follow as the next argument or be joined, with "=" for long names and directly for
// -o. It is split at the first "=" only: "--message=a=b, \"c\"" gives the message a=b, "c". An
// empty title is accepted but a missing one is refused, so the two must be kept apart while
// parsing. Conflicts come before gaps: --export with --picture and no title is refused for the
// pair, not for the title. "--=x" has an empty name before its "=", so the problem quotes "--".
INSTANTIATE_TEST_SUITE_P(
    Export, CommandLineTest,
    ::testing::Values(
        ParseCase{"SeparateValues",
                  {"--export", "usgard", "--title", "Bricks", "W.DAT"},
                  Export(kUsgard, "Bricks", "", std::nullopt, "W.DAT")},
        ParseCase{"JoinedValues",
                  {"--export=rigel", "--title=Bricks", "--message=Hi", "-o", "OUT.ASM", "W.DAT"},
                  Export(kRigel, "Bricks", "Hi", "OUT.ASM", "W.DAT")},
        ParseCase{"FileFirstTargetInCapitalsOutputJoined",
                  {"W.DAT", "--export", "TI86", "--title", "", "-oOUT"},
                  Export(kTi86, "", "", "OUT", "W.DAT")},
        ParseCase{"ShortenedNamesAndDashForStandardOutput",
                  {"--exp", "ti86", "--ti", "x", "--mess", "", "--output", "-", "W"},
                  Export(kTi86, "x", "", std::nullopt, "W")},
        ParseCase{"ALaterOptionWins",
                  {"--export", "usgard", "-o", "A", "--export", "rigel", "-o", "B", "--title", "1",
                   "--title", "2", "W"},
                  Export(kRigel, "2", "", "B", "W")},
        // A value is taken whole: one that starts with a dash, holds "=", or is blank.
        ParseCase{"ValuesAsGiven",
                  {"--export", "usgard", "--title", "-x", "--message=a=b, \"c\"", "W"},
                  Export(kUsgard, "-x", "a=b, \"c\"", std::nullopt, "W")},
        ParseCase{"BlanksAreKept",
                  {"--export", "usgard", "--title", "  ", "--message", " ", "W"},
                  Export(kUsgard, "  ", " ", std::nullopt, "W")},
        ParseCase{"TextsOf255Bytes",
                  {"--export", "usgard", "--title", k255, "--message", k255, "W"},
                  Export(kUsgard, k255, k255, std::nullopt, "W")},
        ParseCase{"FileAfterDoubleDash",
                  {"--export", "usgard", "--title", "t", "--", "-o"},
                  Export(kUsgard, "t", "", std::nullopt, "-o")},
        ParseCase{"NoTitle", {"--export", "usgard", "W"}, Refused("--export needs --title")},
        ParseCase{"NoFile",
                  {"--export", "usgard", "--title", "t"},
                  Refused("--export needs a level file")},
        ParseCase{"UnknownTarget",
                  {"--export", "ti85", "--title", "t", "W"},
                  Refused("usgard, rigel or ti86, not 'ti85'")},
        ParseCase{"NoValueAtTheEnd",
                  {"W", "--export", "usgard", "--title"},
                  Refused("option '--title' needs a value")},
        ParseCase{"NoOutputValue",
                  {"--export", "usgard", "--title", "t", "W", "-o"},
                  Refused("option '-o' needs a value")},
        ParseCase{"WithPicture",
                  {"--export", "usgard", "--picture", "p.png", "W"},
                  Refused("--export and --picture cannot be given together")},
        ParseCase{"WithALevel",
                  {"--export", "usgard", "--title", "t", "--level", "1", "W"},
                  Refused("--level goes with --picture")},
        ParseCase{"UnknownShortOption", {"-x", "W"}, Refused("unknown option '-x'")},
        ParseCase{"EmptyLongName", {"--=x"}, Refused("unknown option '--'")}),
    [](const auto& info) { return info.param.name; });

// The bytes a source cannot carry in its title, by target; a message is written as byte codes,
// so it carries every byte.
INSTANTIATE_TEST_SUITE_P(
    Texts, CommandLineTest,
    ::testing::Values(ParseCase{"QuoteInAQuotedTitle",
                                {"--export", "usgard", "--title", "a\"b", "W"},
                                Refused("double quote")},
                      ParseCase{"QuoteInTheTi86Title",
                                {"--export", "ti86", "--title", "\"", "W"},
                                Refused("double quote")},
                      ParseCase{"QuoteInTheRigelTitle",
                                {"--export", "rigel", "--title", "a\"b", "W"},
                                Export(kRigel, "a\"b", "", std::nullopt, "W")},
                      ParseCase{"BackslashInAQuotedTitle",
                                {"--export", "ti86", "--title", "a\\b", "W"},
                                Refused("a backslash")},
                      ParseCase{"BackslashInTheRigelTitle",
                                {"--export", "rigel", "--title", "a\\b", "W"},
                                Export(kRigel, "a\\b", "", std::nullopt, "W")},
                      ParseCase{"ParenthesisInTheRigelTitle",
                                {"--export", "rigel", "--title", "a (b)", "W"},
                                Refused("closing parenthesis")},
                      ParseCase{"ParenthesisInAQuotedTitle",
                                {"--export", "usgard", "--title", "a (b)", "W"},
                                Export(kUsgard, "a (b)", "", std::nullopt, "W")},
                      ParseCase{"LineFeedInTheTitle",
                                {"--export", "rigel", "--title", "a\nb", "W"},
                                Refused("line end")},
                      ParseCase{"CarriageReturnInTheTitle",
                                {"--export", "ti86", "--title", "a\rb", "W"},
                                Refused("line end")},
                      ParseCase{"EndOfFileByteInTheTitle",
                                {"--export", "usgard", "--title", "a\x1a", "W"},
                                Refused("byte 26")},
                      ParseCase{"EveryByteInTheMessage",
                                {"--export", "usgard", "--title", "t", "--message",
                                 "\"()\r\n\x1a\xff", "W"},
                                Export(kUsgard, "t", "\"()\r\n\x1a\xff", std::nullopt, "W")},
                      ParseCase{"TitleOf256Bytes",
                                {"--export", "usgard", "--title", k256, "W"},
                                Refused("the title has 256 bytes; at most 255 fit")},
                      ParseCase{"MessageOf256Bytes",
                                {"--export", "usgard", "--title", "t", "--message", k256, "W"},
                                Refused("the message has 256 bytes")}),
    [](const auto& info) { return info.param.name; });

// A name made from the output path drops the folder, the extension and all bytes but letters and
// digits, then keeps eight: "my-levels_2 (new).86p" gives "mylevels2new" and so "mylevels". "2048"
// fails as no letter comes first, and ".86p" leaves nothing. A name given with --name is never
// trimmed to fit; "TABRIXEL9" has nine characters and is refused. Without an output path there is
// nothing to make a name from, so standard output needs --name. An explicit --format goes before
// the extension, in both directions.
INSTANTIATE_TEST_SUITE_P(
    ProgramFile, CommandLineTest,
    ::testing::Values(
        ParseCase{"ByTheExtension",
                  {"--export", "ti86", "--title", "t", "-o", "LEVELS.86p", "W"},
                  Program("LEVELS", Export(kTi86, "t", "", "LEVELS.86p", "W"))},
        ParseCase{"TheExtensionInCapitals",
                  {"--export", "ti86", "--title", "t", "-o", "dir.x/Levels.86P", "W"},
                  Program("Levels", Export(kTi86, "t", "", "dir.x/Levels.86P", "W"))},
        // Letters and digits alone, the first eight.
        ParseCase{"ANameMadeOfTheBaseName",
                  {"--export", "ti86", "--title", "t", "-o", "my-levels_2 (new).86p", "W"},
                  Program("mylevels", Export(kTi86, "t", "", "my-levels_2 (new).86p", "W"))},
        ParseCase{"ByTheFormat",
                  {"--export", "ti86", "--title", "t", "--format", "86P", "-o", "out.bin", "W"},
                  Program("out", Export(kTi86, "t", "", "out.bin", "W"))},
        ParseCase{"ANameGiven",
                  {"--export", "ti86", "--title", "t", "--name", "Bricks2", "-o", "x.86p", "W"},
                  Program("Bricks2", Export(kTi86, "t", "", "x.86p", "W"))},
        ParseCase{"OnStandardOutputWithAName",
                  {"--export", "ti86", "--title", "t", "--format=86p", "--name=ABC", "W"},
                  Program("ABC", Export(kTi86, "t", "", std::nullopt, "W"))},
        ParseCase{"TheSourceFormatWins",
                  {"--export", "ti86", "--title", "t", "--format", "source", "-o", "x.86p", "W"},
                  Export(kTi86, "t", "", "x.86p", "W")},
        ParseCase{"OnStandardOutputWithoutAName",
                  {"--export", "ti86", "--title", "t", "--format", "86p", "W"},
                  Refused("a TI-86 program file on standard output needs --name")},
        ParseCase{"NoNameCanBeMade",
                  {"--export", "ti86", "--title", "t", "-o", "dir/2048.86p", "W"},
                  Refused("no TI-86 program name (1 to 8 letters and digits, a letter first) can "
                          "be made of '2048.86p'; give one with --name")},
        ParseCase{"NothingButTheExtension",
                  {"--export", "ti86", "--title", "t", "-o", ".86p", "W"},
                  Refused("can be made of '.86p'")},
        ParseCase{"ANameTooLong",
                  {"--export", "ti86", "--title", "t", "--name", "TABRIXEL9", "-o", "x.86p", "W"},
                  Refused("--name takes 1 to 8 letters and digits, a letter first, not "
                          "'TABRIXEL9'")},
        ParseCase{"ANameOfOtherBytes",
                  {"--export", "ti86", "--title", "t", "--name", "A-B", "-o", "x.86p", "W"},
                  Refused("not 'A-B'")},
        ParseCase{"ForATi85Shell",
                  {"--export", "usgard", "--title", "t", "-o", "x.86p", "W"},
                  Refused("a program file is written for --export ti86 only")},
        ParseCase{"AnUnknownFormat",
                  {"--export", "ti86", "--title", "t", "--format", "85p", "W"},
                  Refused("--format takes source or 86p, not '85p'")},
        ParseCase{"ANameForASource",
                  {"--export", "ti86", "--title", "t", "--name", "A", "-o", "x.asm", "W"},
                  Refused("--name goes with a TI-86 program file (.86p) only")},
        // The title is refused as the source would refuse it.
        ParseCase{"AQuoteInTheTitle",
                  {"--export", "ti86", "--title", "a\"b", "-o", "x.86p", "W"},
                  Refused("double quote")},
        ParseCase{
            "ANameWithoutAnExport", {"--name", "A", "W"}, Refused("--name goes with --export")}),
    [](const auto& info) { return info.param.name; });

// --stats stands alone with its level file: an export, a picture, an output or a level beside it
// is refused. "--s" begins both --stats and --scale and is ambiguous, so "--st" is the shortest
// form. With --picture the order is turned round, --stats coming second, and the problem is the
// same, so the check cannot depend on which was read first.
INSTANTIATE_TEST_SUITE_P(
    Stats, CommandLineTest,
    ::testing::Values(
        ParseCase{"AfterTheFile", {"W.DAT", "--stats"}, Stats("W.DAT")},
        ParseCase{"Shortened", {"--st", "W.DAT"}, Stats("W.DAT")},
        ParseCase{"SharesItsFirstLetterWithScale", {"--s", "W"}, Refused("ambiguous option '--s'")},
        ParseCase{"TakesNoValue", {"--stats=all", "W"}, Refused("takes no value")},
        ParseCase{"NoFile", {"--stats"}, Refused("--stats needs a level file")},
        ParseCase{"WithAnExport",
                  {"--stats", "--export", "usgard", "--title", "t", "W"},
                  Refused("--stats cannot be given with --export or --picture")},
        ParseCase{"WithAPicture",
                  {"--picture", "p.png", "--stats", "W"},
                  Refused("--stats cannot be given with --export or --picture")},
        ParseCase{"WithAnOutput", {"--stats", "-o", "x", "W"}, Refused("-o goes with --export")},
        ParseCase{"WithALevel", {"--stats", "--level", "1", "W"}, Refused("--level goes with")}),
    [](const auto& info) { return info.param.name; });

// Both ends of the scale, 1 and 16, are accepted and their neighbours 0 and 17 refused; levels run
// from 1 to 3, with 0 and 4 refused. A number must be digits from end to end: "2x", "+2" and an
// empty value are refused, not read as far as they go. The value of twenty nines does not fit in
// an int, and has to end as a refusal rather than wrap to a number that might lie in the range.
INSTANTIATE_TEST_SUITE_P(
    Picture, CommandLineTest,
    ::testing::Values(
        ParseCase{"AllLevelsAtTheDefaultScale",
                  {"--picture", "p.png", "W"},
                  Picture("p.png", std::nullopt, kDefaultScale, "W")},
        ParseCase{"ALevelAndTheLargestScale",
                  {"--picture=-", "--level=3", "--scale", "16", "W"},
                  Picture(std::nullopt, 3, 16, "W")},
        ParseCase{"TheSmallestScale",
                  {"W", "--scale=1", "--level", "1", "--picture", "x"},
                  Picture("x", 1, 1, "W")},
        ParseCase{"ScaleZero",
                  {"--picture", "p", "--scale", "0", "W"},
                  Refused("--scale takes a whole number from 1 to 16, not '0'")},
        ParseCase{"ScaleTooLarge", {"--picture", "p", "--scale", "17", "W"}, Refused("not '17'")},
        ParseCase{"ScaleNotANumber", {"--picture", "p", "--scale", "2x", "W"}, Refused("not '2x'")},
        ParseCase{"ScaleWithASign", {"--picture", "p", "--scale=+2", "W"}, Refused("not '+2'")},
        ParseCase{"ScaleEmpty", {"--picture", "p", "--scale=", "W"}, Refused("not ''")},
        ParseCase{"ScaleHuge",
                  {"--picture", "p", "--scale", "99999999999999999999", "W"},
                  Refused("--scale takes")},
        ParseCase{"LevelZero",
                  {"--picture", "p", "--level", "0", "W"},
                  Refused("--level takes a whole number from 1 to 3, not '0'")},
        ParseCase{"LevelFour", {"--picture", "p", "--level", "4", "W"}, Refused("not '4'")},
        ParseCase{"NoFile", {"--picture", "p"}, Refused("--picture needs a level file")},
        ParseCase{"WithATitle",
                  {"--picture", "p", "--title", "t", "W"},
                  Refused("--title goes with --export")},
        ParseCase{
            "WithAnOutput", {"--picture", "p", "-o", "q", "W"}, Refused("-o goes with --export")}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace tabrxed
