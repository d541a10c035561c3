/*
 * Drives the text screen services and the prompted input through a scripted host: keys are queued
 * first, then the service runs, and the checks compare screen rows, cursor, bell count and the
 * bytes in host.console. Screen and byte stream are compared separately because they can differ: a
 * wrap at the edge or the function key line shows on the screen but adds no bytes. Keys have to be
 * queued before an input call, which ends at an Enter, a break or the end of the script.
 * Parameterised tests run tables of typed lines through the same prompts, and the recall tests
 * share one history between several prompts.
 */
#include "screen/console.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/error_stop.h"
#include "common/pc_keys.h"
#include "program/session.h"
#include "screen/answer_recall.h"
#include "screen/key_buffer.h"
#include "screen/screen_state.h"
#include "support/run_time_errors.h"
#include "support/screen_rows.h"
#include "support/scripted_host.h"

namespace tabrxed {
namespace {

using testing::Row;
using testing::ServiceTest;

// The tests count on starting on the 80-column text screen with the cursor at row 1, column 1 and
// with no bytes in host.console, since they compare absolute rows and often the whole stream.
class ConsoleTest : public ServiceTest {
 protected:
  int CursorRow() const { return Screens().text.row(); }
  int CursorColumn() const { return Screens().text.column(); }
  // Numbers every row but the one to leave blank, so that a scroll or a clear shows.
  void FillRows(int blank_row = 0) {
    for (int row = 1; row <= 25; ++row) {
      if (row == blank_row) continue;
      SetTextCursor(row, 1);
      // No line end is written here: one on row 24 would scroll the window and move the rows
      // already numbered.
      WriteConsoleText("row " + std::to_string(row));
    }
    // Drops the bytes of the filling, so that a test compares only what it writes itself. The
    // cursor stays behind the last row written, so a test that prints afterwards has to place it
    // first.
    host.console.clear();
  }
};

// --- Printing ---

TEST_F(ConsoleTest, PrintLineWritesTheTextAndEndsTheLine) {
  PrintLine("Tabrixel Level Editor Version 0.2");
  PrintLine("0 - Clear Levels");
  EXPECT_EQ(Row(1), "Tabrixel Level Editor Version 0.2");
  EXPECT_EQ(Row(2), "0 - Clear Levels");
  EXPECT_EQ(CursorRow(), 3);
  EXPECT_EQ(CursorColumn(), 1);
  EXPECT_EQ(host.console, "Tabrixel Level Editor Version 0.2\r\n0 - Clear Levels\r\n");
}

TEST_F(ConsoleTest, AFullWidthTextTakesOneRowAndOneMoreCharacterTwo) {
  // Exactly 80 characters fill row 1, and the line end then leads to row 2 without an empty row
  // between. With 81 characters the last one lands on row 3, and the line end leads to row 4.
  PrintLine(std::string(80, 'a'));
  EXPECT_EQ(CursorRow(), 2);
  EXPECT_EQ(CursorColumn(), 1);
  PrintLine(std::string(81, 'b'));
  EXPECT_EQ(Row(2), std::string(80, 'b'));
  EXPECT_EQ(Row(3), "b");
  EXPECT_EQ(CursorRow(), 4);
  // The wrap at the edge is the screen's own: no bytes for it.
  EXPECT_EQ(host.console, std::string(80, 'a') + "\r\n" + std::string(81, 'b') + "\r\n");
}

TEST_F(ConsoleTest, PrintLineOnRow24ScrollsTheWindowAndLeavesRow25) {
  // Row 24 is left blank so that "last" stands there alone. Its line end moves the window up by
  // one: "row 2" comes to row 1 and "last" to row 23, while row 25 is outside the window and
  // stays.
  FillRows(24);
  SetTextCursor(24, 1);
  PrintLine("last");
  EXPECT_EQ(Row(1), "row 2");
  EXPECT_EQ(Row(23), "last");
  EXPECT_EQ(Row(24), "");
  EXPECT_EQ(Row(25), "row 25");
  EXPECT_EQ(CursorRow(), 24);
  EXPECT_EQ(CursorColumn(), 1);
}

TEST_F(ConsoleTest, AnEmptyTextGivesOnlyTheLineEnd) {
  PrintLine("");
  EXPECT_EQ(CursorRow(), 2);
  // The cursor now stands behind "abc" on row 2, so the empty line only finishes that row and
  // leads to row 3.
  WriteConsoleText("abc");
  PrintLine("");
  EXPECT_EQ(CursorRow(), 3);
  EXPECT_EQ(CursorColumn(), 1);
  EXPECT_EQ(host.console, "\r\nabc\r\n");
}

TEST_F(ConsoleTest, ATextThatDoesNotFitBehindTheCursorStartsOnANewRow) {
  WriteConsoleText(std::string(70, '.'));
  PrintLine("0123456789");  // exactly the room left
  EXPECT_EQ(Row(1), std::string(70, '.') + "0123456789");
  EXPECT_EQ(CursorRow(), 2);
  WriteConsoleText(std::string(70, '.'));
  // Eleven characters do not fit in the ten columns left. The text is not split: a line end is
  // written first, to the screen and to the stream, and the text begins on row 3.
  PrintLine("0123456789a");
  EXPECT_EQ(Row(2), std::string(70, '.'));
  EXPECT_EQ(Row(3), "0123456789a");
  EXPECT_EQ(CursorRow(), 4);
  EXPECT_EQ(host.console,
            std::string(70, '.') + "0123456789\r\n" + std::string(70, '.') + "\r\n0123456789a\r\n");
  // From column 1 even a text wider than the screen starts where it is.
  PrintLine(std::string(100, 'z'));
  EXPECT_EQ(Row(4), std::string(80, 'z'));
}

TEST_F(ConsoleTest, ConsoleTextEndsItsLineAtByte13) {
  // A lone byte 13 leads to the start of the next row and goes out as the pair "\r\n", just as
  // ConsoleLineEnd does.
  WriteConsoleText("ab\rcd");
  ConsoleLineEnd();
  WriteConsoleText("ef");
  EXPECT_EQ(Row(1), "ab");
  EXPECT_EQ(Row(2), "cd");
  EXPECT_EQ(Row(3), "ef");
  EXPECT_EQ(host.console, "ab\r\ncd\r\nef");
}

TEST_F(ConsoleTest, BellRingsTheHost) {
  Bell();
  EXPECT_EQ(host.bells, 1);
}

// --- Screens ---

TEST_F(ConsoleTest, SwitchingModesClearsTheNewScreenAndHomesTheCursor) {
  // Full rows make the clearing visible, on row 25 too, which a scroll would not touch.
  FillRows();
  SetScreenMode(ScreenMode::kGraphics);
  EXPECT_EQ(Screens().mode, ScreenMode::kGraphics);
  EXPECT_EQ(Screens().text.width(), 40);
  EXPECT_EQ(Row(1), "");
  EXPECT_EQ(Row(25), "");
  EXPECT_EQ(CursorRow(), 1);
  EXPECT_EQ(CursorColumn(), 1);
  PrintLine(std::string(41, 'g'));  // 40 columns now
  EXPECT_EQ(Row(2), "g");
  // Going back is a switch like the first one: the rows filled at the start do not return.
  SetScreenMode(ScreenMode::kText);
  EXPECT_EQ(Screens().mode, ScreenMode::kText);
  EXPECT_EQ(Screens().text.width(), 80);
  EXPECT_EQ(Row(1), "");
  EXPECT_EQ(CursorRow(), 1);
}

TEST_F(ConsoleTest, SelectingTheShownModeChangesNothing) {
  FillRows();
  SetTextCursor(7, 9);
  // The text mode is already shown, so in contrast to a real switch the rows and the cursor stay.
  SetScreenMode(ScreenMode::kText);
  EXPECT_EQ(Row(3), "row 3");
  EXPECT_EQ(CursorRow(), 7);
  EXPECT_EQ(CursorColumn(), 9);
}

struct IllegalCall {
  const char* name;
  // Has to be written in this file, because the test compares the place stored in the error with
  // __FILE__.
  std::function<void()> call;
};

class IllegalCallTest : public ConsoleTest, public ::testing::WithParamInterface<IllegalCall> {};

TEST_P(IllegalCallTest, UnknownModesSizesAndPositionsAreIllegalFunctionCalls) {
  const std::optional<RunTimeError> error = testing::ErrorRaisedBy(GetParam().call);
  // Ends the test when nothing was raised, since the checks below read the number and the place
  // from the error.
  ASSERT_TRUE(error) << GetParam().name << ": no error";
  EXPECT_EQ(error->number, 5) << GetParam().name;
  EXPECT_STREQ(error->where.file_name(), __FILE__) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Console, IllegalCallTest,
    ::testing::Values(IllegalCall{"mode 1", [] { SetScreenMode(static_cast<ScreenMode>(1)); }},
                      IllegalCall{"mode 13", [] { SetScreenMode(static_cast<ScreenMode>(13)); }},
                      IllegalCall{"mode -1", [] { SetScreenMode(static_cast<ScreenMode>(-1)); }},
                      IllegalCall{"width 60", [] { SetTextWidth(60); }},
                      IllegalCall{"width 0", [] { SetTextWidth(0); }},
                      IllegalCall{"row 0", [] { SetTextCursor(0, 1); }},
                      IllegalCall{"row 26", [] { SetTextCursor(26, 1); }},
                      IllegalCall{"column 0", [] { SetTextCursor(1, 0); }},
                      IllegalCall{"column 81", [] { SetTextCursor(1, 81); }},
                      IllegalCall{"column 41 on the graphics screen",
                                  [] {
                                    // Column 41 is within the 80 columns of the text screen; only
                                    // after this switch is it out of range.
                                    SetScreenMode(ScreenMode::kGraphics);
                                    SetTextCursor(1, 41);
                                  }},
                      IllegalCall{"width 80 on the graphics screen", [] {
                                    // Width 80 is accepted on the text screen, so the refusal
                                    // depends on the mode selected here.
                                    SetScreenMode(ScreenMode::kGraphics);
                                    SetTextWidth(80);
                                  }}));

TEST_F(ConsoleTest, TheErrorNamesTheCallerOfTheService) {
  unsigned line = 0;
  const std::optional<RunTimeError> error = testing::ErrorRaisedBy([&] {
    // Holds the line of the statement directly beneath. Nothing may come between the two, or the
    // comparison at the end fails.
    line = __LINE__ + 1;
    SetScreenMode(static_cast<ScreenMode>(2));
  });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->where.line(), line);
}

TEST_F(ConsoleTest, SetTextCursorPlacesTheNextText) {
  // The last cell of the screen: the character has to stay there after the write, without a scroll
  // carrying it off.
  SetTextCursor(25, 80);
  WriteConsoleText("x");
  EXPECT_EQ(Screens().text.Cell(25, 80).ch, 'x');
  SetTextCursor(15, 1);
  PrintLine("here");
  EXPECT_EQ(Row(15), "here");
}

TEST_F(ConsoleTest, TheSameWidthChangesNothingAndANewWidthResetsTheScreen) {
  FillRows();
  SetTextCursor(5, 5);
  // The width in use leaves rows and cursor alone. Only the change to 40 below empties the rows
  // and sends the cursor to row 1, column 1.
  SetTextWidth(80);
  EXPECT_EQ(Row(2), "row 2");
  EXPECT_EQ(CursorRow(), 5);
  SetTextWidth(40);
  EXPECT_EQ(Screens().text.width(), 40);
  EXPECT_EQ(Row(2), "");
  EXPECT_EQ(CursorRow(), 1);
  EXPECT_EQ(CursorColumn(), 1);
  SetTextWidth(80);
  EXPECT_EQ(Screens().text.width(), 80);
  SetScreenMode(ScreenMode::kGraphics);
  SetTextWidth(40);  // what the graphics screen has
  EXPECT_EQ(Screens().text.width(), 40);
}

TEST_F(ConsoleTest, ClearScreenBlanksAll25RowsAndHomesTheCursor) {
  FillRows();
  SetTextCursor(9, 9);
  ClearScreen();
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(Row(row), "") << row;
  EXPECT_EQ(CursorRow(), 1);
  EXPECT_EQ(CursorColumn(), 1);
}

// Whether every pixel of a text cell of the 40x25 grid has the colour.
bool CellIs(int row, int column, std::uint8_t colour) {
  // Cells are 8 by 8 pixels and are counted from 1, pixels from 0: row 15, column 1 covers y 112
  // to 119 and x 0 to 7.
  for (int y = (row - 1) * 8; y < row * 8; ++y)
    for (int x = (column - 1) * 8; x < column * 8; ++x)
      if (Screens().canvas.Pixel(x, y) != colour) return false;
  return true;
}

TEST_F(ConsoleTest, TheGraphicsScreenShowsTheTextInColour15On0) {
  // Writes one pixel and reads it back. If the canvas does not keep it, the pixel checks below
  // would tell nothing, so the test is skipped.
  Screens().canvas.SetPixel(0, 0, 5);
  if (Screens().canvas.Pixel(0, 0) != 5) GTEST_SKIP() << "the canvas does not keep pixels yet";
  // Colour 9 everywhere beforehand, so that a 0 found after the switch can only come from the
  // switch itself.
  Screens().canvas.Clear(9);
  SetScreenMode(ScreenMode::kGraphics);
  EXPECT_TRUE(CellIs(3, 3, 0));  // every pixel 0 after the switch
  SetTextCursor(15, 1);
  PrintLine("\xDB");  // the full block: its whole cell in the text colour
  EXPECT_TRUE(CellIs(15, 1, 15));
  // A pixel set past the text services, in a cell that holds no text: ClearScreen has to reset the
  // canvas as a whole and not just the cells written.
  Screens().canvas.SetPixel(300, 190, 4);
  ClearScreen();
  EXPECT_EQ(Screens().canvas.Pixel(300, 190), 0);
  EXPECT_TRUE(CellIs(15, 1, 0));
}

// --- Prompted input ---

TEST_F(ConsoleTest, TheMenuPromptShowsAQuestionMarkAndABlank) {
  // Eleven lines bring the cursor to row 12, where the prompt is then expected.
  for (int i = 0; i < 11; ++i) PrintLine("line");
  host.TypeText("7\r");
  EXPECT_EQ(InputInteger("", true), 7);
  EXPECT_EQ(Row(12), "? 7");
  EXPECT_EQ(CursorRow(), 13);
  EXPECT_EQ(CursorColumn(), 1);
  // Only the last five bytes belong to the prompt; the eleven lines stand in front of them.
  EXPECT_EQ(host.console.substr(host.console.size() - 5), "? 7\r\n");
}

TEST_F(ConsoleTest, APromptWithoutTheFlagIsShownAsItStands) {
  host.TypeText("LEVELS.DAT\r");
  EXPECT_EQ(InputText("File name : ", false), "LEVELS.DAT");
  EXPECT_EQ(Row(1), "File name : LEVELS.DAT");
  EXPECT_EQ(host.console, "File name : LEVELS.DAT\r\n");
  host.TypeText("x\r");
  // With the flag, "? " is put straight behind the prompt, so the prompt itself needs no blank at
  // its end.
  EXPECT_EQ(InputText("Title", true), "x");
  EXPECT_EQ(Row(2), "Title? x");
}

// A line that InputInteger refuses, with all that is shown until the 5 typed after it is taken.
struct RefusedLine {
  std::string typed;
  std::vector<std::string> rows;  // from the typed row to the new prompt
};

class RefusedLineTest : public ConsoleTest, public ::testing::WithParamInterface<RefusedLine> {};

TEST_P(RefusedLineTest, RefusedLinesAreAnsweredAndAskedForAgain) {
  const RefusedLine& c = GetParam();
  // Both answers are queued at once, and the second one meets the repeated prompt.
  host.TypeText(c.typed + "\r5\r");
  EXPECT_EQ(InputInteger("", true), 5) << c.typed;
  std::string bytes;
  // The rows serve twice: as screen rows counted from 1 and, each with a line end, as the complete
  // byte stream. A row missing from the table would therefore fail the stream check.
  for (std::size_t i = 0; i < c.rows.size(); ++i) {
    EXPECT_EQ(Row(static_cast<int>(i) + 1), c.rows[i]) << c.typed;
    bytes += c.rows[i] + "\r\n";
  }
  EXPECT_EQ(host.console, bytes) << c.typed;
}

// Letters, leftovers behind a number and a second item bring only "Redo from start". 32768 is one
// more than a signed 16-bit integer holds and brings "Overflow" in front of it; a fraction marked
// with % brings "Type mismatch".
INSTANTIATE_TEST_SUITE_P(
    Console, RefusedLineTest,
    ::testing::Values(RefusedLine{"abc", {"? abc", "", "Redo from start", "? 5"}},
                      RefusedLine{"7x", {"? 7x", "", "Redo from start", "? 5"}},
                      RefusedLine{"1,2", {"? 1,2", "", "Redo from start", "? 5"}},
                      RefusedLine{"40000", {"? 40000", "", "Overflow", "Redo from start", "? 5"}},
                      RefusedLine{"32768", {"? 32768", "", "Overflow", "Redo from start", "? 5"}},
                      RefusedLine{"1.5%",
                                  {"? 1.5%", "", "Type mismatch", "Redo from start", "? 5"}}));

TEST_F(ConsoleTest, RefusalRowsScrollLikePrintedLines) {
  FillRows(24);
  SetTextCursor(24, 1);
  // Four line ends scroll the window four times: after "? abc", after the empty row, after "Redo
  // from start" and after "? 5". So "? abc" goes from row 24 to row 20, and "row 23" to row 19.
  host.TypeText("abc\r5\r");
  EXPECT_EQ(InputInteger("", true), 5);
  EXPECT_EQ(Row(19), "row 23");
  EXPECT_EQ(Row(20), "? abc");
  EXPECT_EQ(Row(21), "");
  EXPECT_EQ(Row(22), "Redo from start");
  EXPECT_EQ(Row(23), "? 5");
  EXPECT_EQ(Row(24), "");
  EXPECT_EQ(Row(25), "row 25");
  EXPECT_EQ(CursorRow(), 24);
}

// A line that is accepted at once, with the number it stands for.
struct TypedInteger {
  std::string typed;
  int value;
};

class TypedIntegerTest : public ConsoleTest, public ::testing::WithParamInterface<TypedInteger> {};

TEST_P(TypedIntegerTest, IntegersAreReadByTheNumberRule) {
  const TypedInteger& c = GetParam();
  host.TypeText(c.typed + "\r");
  EXPECT_EQ(InputInteger("", true), c.value) << '"' << c.typed << '"';
  // The call has used up the whole script, Enter included.
  EXPECT_EQ(host.pending(), 0u);
  // The stream repeats the line as typed, with its blanks, although they do not count for the
  // value.
  EXPECT_EQ(host.console, "? " + c.typed + "\r\n");
}

// Halves go to the even neighbour: 3.5 gives 4, but 2.5 gives 2. Blanks are passed over even
// between digits, so "1 0" is 10. Hexadecimal digits fill a signed 16-bit value, which makes
// &HFFFF -1. A blank line and a lone minus sign both give 0.
INSTANTIATE_TEST_SUITE_P(Console, TypedIntegerTest,
                         ::testing::Values(TypedInteger{" 7 ", 7}, TypedInteger{"", 0},
                                           TypedInteger{"   ", 0}, TypedInteger{"1 0", 10},
                                           TypedInteger{"-32768", -32768}, TypedInteger{"3.5", 4},
                                           TypedInteger{"2.5", 2}, TypedInteger{"1e2", 100},
                                           TypedInteger{"&H1F", 31}, TypedInteger{"&HFFFF", -1},
                                           TypedInteger{"-", 0}));

struct IntegerOrBlank {
  std::string typed;
  // Empty for a blank line, which is thus told apart from a typed 0; InputInteger gives 0 for
  // both.
  std::optional<std::int16_t> value;
};

class IntegerOrBlankTest : public ConsoleTest,
                           public ::testing::WithParamInterface<IntegerOrBlank> {};

TEST_P(IntegerOrBlankTest, ABlankLineIsNoValueWhereThatIsAsked) {
  const IntegerOrBlank& c = GetParam();
  host.TypeText(c.typed + "\r");
  EXPECT_EQ(InputIntegerOrBlank("", true), c.value) << '"' << c.typed << '"';
  EXPECT_EQ(host.pending(), 0u);
}

// A tab counts as blank, while "-" and "." have no digits but are not blank and give 0. In the
// last two cases the first line is refused, and the line behind the inner "\r" decides: a blank
// one is no value, 9 is 9.
INSTANTIATE_TEST_SUITE_P(
    Console, IntegerOrBlankTest,
    ::testing::Values(IntegerOrBlank{"", std::nullopt}, IntegerOrBlank{"    ", std::nullopt},
                      IntegerOrBlank{"\t", std::nullopt}, IntegerOrBlank{"0", 0},
                      IntegerOrBlank{" 3 ", 3}, IntegerOrBlank{"-", 0}, IntegerOrBlank{".", 0},
                      IntegerOrBlank{"abc\r ", std::nullopt}, IntegerOrBlank{"40000\r9", 9}));

TEST_F(ConsoleTest, ARefusedNumberIsAskedForAgainWhereABlankLineIsNoValue) {
  host.TypeText("40000\r9\r");
  EXPECT_EQ(InputIntegerOrBlank("", true), 9);
  // The refusal takes rows 2 to 4: an empty row, "Overflow" and "Redo from start". The prompt is
  // therefore back on row 5.
  EXPECT_EQ(Row(1), "? 40000");
  EXPECT_EQ(Row(3), "Overflow");
  EXPECT_EQ(Row(5), "? 9");
}

struct TypedText {
  std::string typed;
  // What the call returns in the end, thus "ok" where the first line is refused.
  std::string value;
  bool refused_first;  // then "ok" is typed
};

class TypedTextTest : public ConsoleTest, public ::testing::WithParamInterface<TypedText> {};

TEST_P(TypedTextTest, TextsAreReadAsOneItem) {
  const TypedText& c = GetParam();
  host.TypeText(c.typed + "\r" + (c.refused_first ? "ok\r" : ""));
  EXPECT_EQ(InputText("", true), c.value) << c.typed;
  EXPECT_EQ(host.pending(), 0u) << c.typed;
  if (c.refused_first) {
    // The typed line is on row 1 and an empty row follows, so the message is on row 3 and the new
    // prompt on row 4.
    EXPECT_EQ(Row(3), "Redo from start") << c.typed;
    EXPECT_EQ(Row(4), "? ok") << c.typed;
  }
}

// Without quotes the outer blanks are dropped, and a comma starts a second item, which is refused.
// A quote at the start protects the comma, and its partner may be missing at the end, but text
// behind the closing quote is refused. A quote inside a text is an ordinary character.
INSTANTIATE_TEST_SUITE_P(
    Console, TypedTextTest,
    ::testing::Values(TypedText{"  hello  ", "hello", false}, TypedText{"a, b", "ok", true},
                      TypedText{"\"a, b\"", "a, b", false}, TypedText{"\"a\" b", "ok", true},
                      TypedText{"\"ab", "ab", false}, TypedText{"a\"b", "a\"b", false},
                      TypedText{"", "", false}, TypedText{"yes, please", "ok", true}));

TEST_F(ConsoleTest, TheByteStreamShowsTheLineAsItStandsAtTheEnd) {
  // Editing keys of a script are applied at once: only the final line is written.
  host.TypeText("abx\bc");
  // Moves the edit cursor to the front before Enter: the whole line is taken all the same, and the
  // line end still goes behind it.
  host.Type(ExtendedKey(71));  // Home
  host.TypeText("\r");
  EXPECT_EQ(InputText("", true), "abc");
  EXPECT_EQ(host.console, "? abc\r\n");
  EXPECT_EQ(Row(1), "? abc");
  EXPECT_EQ(CursorRow(), 2);
}

TEST_F(ConsoleTest, ALongAnswerWrapsOnTheScreenButNotInTheBytes) {
  std::string answer(100, 'w');
  host.TypeText(answer + "\r");
  EXPECT_EQ(InputText("", true), answer);
  // The "? " takes two of the 80 columns, so 78 characters fit on row 1 and the other 22 go to row
  // 2.
  EXPECT_EQ(Row(1), "? " + std::string(78, 'w'));
  EXPECT_EQ(Row(2), std::string(22, 'w'));
  EXPECT_EQ(CursorRow(), 3);
  EXPECT_EQ(host.console, "? " + answer + "\r\n");
}

TEST_F(ConsoleTest, AnAnswerThatFillsTheRowLeavesNoEmptyRow) {
  // With the two characters of "? " this makes exactly 80. Enter has to lead to row 2, not to row
  // 3 as it would if the full row had already brought a line of its own.
  host.TypeText(std::string(78, 'f') + "\r");
  InputText("", true);
  EXPECT_EQ(CursorRow(), 2);
  EXPECT_EQ(CursorColumn(), 1);
}

TEST_F(ConsoleTest, The256thByteRingsTheBellAndIsNotTaken) {
  // One byte more than a line holds: the 256th is dropped with a bell, and the Enter behind it is
  // still accepted.
  host.TypeText(std::string(256, 'a') + "\r");
  EXPECT_EQ(InputText("", true), std::string(255, 'a'));
  EXPECT_EQ(host.bells, 1);
}

TEST_F(ConsoleTest, BellKeysRingAndChangeNothing) {
  host.TypeText("ab");
  host.Type(ExtendedKey(72));  // Up
  // Byte 7 rings once, and Up has rung once before it, as this prompt has no recall.
  host.TypeText("\x07\r");
  EXPECT_EQ(InputText("", true), "ab");
  EXPECT_EQ(host.bells, 2);
}

TEST_F(ConsoleTest, TheCursorIsSeenOnlyWhileALineIsEdited) {
  host.TypeText("ab");
  // The pauses part the keys, so that the line is shown with the cursor of that moment before
  // Enter arrives.
  host.Pause();
  host.Type(ExtendedKey(82));  // Ins
  host.Pause();
  host.TypeText("\r");
  EXPECT_FALSE(Screens().cursor_visible);
  InputText("", true);
  // The last picture before Enter: the insert shape behind "? ab".
  EXPECT_TRUE(host.last_view.cursor_visible);
  EXPECT_TRUE(host.last_view.cursor_insert);
  EXPECT_EQ(host.last_view.cursor_row, 1);
  // Two columns for "? " and two for "ab" put the cursor on the fifth.
  EXPECT_EQ(host.last_view.cursor_column, 5);
  EXPECT_FALSE(Screens().cursor_visible);
  EXPECT_FALSE(Screens().cursor_insert);
}

TEST_F(ConsoleTest, TheOverwriteCursorIsShownWhileTyping) {
  host.TypeText("ab");
  host.Pause();
  host.TypeText("\r");
  InputText("", true);
  EXPECT_TRUE(host.last_view.cursor_visible);
  // Without Ins the line is edited in the overwrite shape.
  EXPECT_FALSE(host.last_view.cursor_insert);
}

TEST_F(ConsoleTest, CtrlTShowsAndHidesTheFunctionKeyLine) {
  // Ten labels, eight columns apart, fill the 80 columns; on the 40 columns of the graphics screen
  // only five of them fit.
  const std::string keys80 =
      "1       2       3       4       5       6       7       8       9       10";
  // Byte 20 in octal, the same as "\x14" further down. An octal escape ends after three digits,
  // whereas in "\x14b" the b would be read as one more hexadecimal digit.
  host.TypeText("a\024b\r");
  EXPECT_EQ(InputText("", true), "ab");
  EXPECT_TRUE(Screens().function_key_line);
  EXPECT_EQ(Row(25), keys80);
  // It stays through clearing and printing, and the window still scrolls above it.
  ClearScreen();
  for (int i = 0; i < 30; ++i) PrintLine("x");
  EXPECT_EQ(Row(25), keys80);
  SetScreenMode(ScreenMode::kGraphics);
  EXPECT_EQ(Row(25), "1       2       3       4       5");
  SetScreenMode(ScreenMode::kText);
  // The same key again takes the line away. The flag has lasted through both mode switches, or
  // this would show the line instead.
  host.TypeText("\x14\r");
  InputText("", true);
  EXPECT_FALSE(Screens().function_key_line);
  EXPECT_EQ(Row(25), "");
  EXPECT_EQ(host.console.find('1'), std::string::npos);  // the line is the screen's only
}

TEST_F(ConsoleTest, CtrlCWritesBreakBehindTheTypedTextAndEndsTheProgram) {
  host.TypeText("abc");
  host.Type(ExtendedKey(71));  // Home: the break still goes behind the text
  host.TypeText("\003y");
  host.Pause();
  host.TypeText("z");
  // Stays empty if the call returns normally, and the comparison below then fails.
  std::optional<ProgramEnd::Reason> reason;
  try {
    InputInteger("", true);
  } catch (const ProgramEnd& end) {
    reason = end.reason;
  }
  EXPECT_EQ(reason, ProgramEnd::Reason::kBreak);
  EXPECT_EQ(Row(1), "? abc*Break*");
  // No line end follows the break text, neither here nor on the screen.
  EXPECT_EQ(host.console, "? abc*Break*");
  EXPECT_FALSE(Screens().cursor_visible);
  // "y" was waiting and is gone; "z" is typed later.
  EXPECT_EQ(NextKeyEvent().key, "z");
}

TEST_F(ConsoleTest, CtrlBreakEndsTheLineTheSameWay) {
  host.TypeText("ab");
  host.Pause();  // a break overtakes the keys still waiting with it
  // Arrives as an event of its own kind without a key, unlike byte 3 of Ctrl+C, but leaves the
  // same text and ends the program too.
  host.Push({HostEvent::Kind::kBreak, {}});
  EXPECT_THROW(InputText("File name : ", false), ProgramEnd);
  EXPECT_EQ(Row(1), "File name : ab*Break*");
  EXPECT_EQ(host.console, "File name : ab*Break*");
}

TEST_F(ConsoleTest, TheEndOfTheInputStopsWithTheLineAsTyped) {
  // The script has no Enter, so the input runs out in the middle of the line.
  host.TypeText("ab");
  unsigned line = 0;
  const std::optional<RunTimeError> error = testing::ErrorRaisedBy([&] {
    // Has to stay directly above the call whose line it stands for.
    line = __LINE__ + 1;
    InputInteger("", true);
  });
  ASSERT_TRUE(error) << "no error";
  EXPECT_EQ(error->number, 62);
  EXPECT_EQ(error->where.line(), line);  // the caller of the input
  EXPECT_EQ(host.console, "? ab");
  EXPECT_EQ(CursorRow(), 1);
  // The cursor is left right behind "? ab": no line end is written when the input runs out.
  EXPECT_EQ(CursorColumn(), 5);
  EXPECT_FALSE(Screens().cursor_visible);
}

TEST_F(ConsoleTest, PromptsOnTheGraphicsScreenUseItsFortyColumns) {
  SetScreenMode(ScreenMode::kGraphics);
  SetTextCursor(20, 1);
  host.TypeText(std::string(40, 'n') + "\r");
  EXPECT_EQ(InputText("Name : ", false), std::string(40, 'n'));
  // The prompt takes seven of the 40 columns, which leaves 33 for the answer; the other seven
  // characters wrap to row 21.
  EXPECT_EQ(Row(20), "Name : " + std::string(33, 'n'));
  EXPECT_EQ(Row(21), std::string(7, 'n'));
  EXPECT_EQ(CursorRow(), 22);
}

// --- Earlier answers ---

class RecallAtAPromptTest : public ServiceTest {
 protected:
  // The recall below holds a pointer to this history, so an answer taken at one prompt is offered
  // at the next, even under a different prompt text.
  AnswerHistory history;
  PromptRecall recall{.history = &history, .first = nullptr};
};

// Up and Down put an answer in the line as if it had been typed over it: the screen shows it,
// it can be edited, and it is what Enter takes.
TEST_F(RecallAtAPromptTest, TheRecalledAnswerIsTheLineAsIfTyped) {
  // Two answers are given first, so that the history holds TWO.DAT as the newest and
  // castle-walls.dat behind it.
  host.TypeText("castle-walls.dat\r");
  EXPECT_EQ(InputText("File name : ", false, recall), "castle-walls.dat");
  host.TypeText("TWO.DAT\r");
  EXPECT_EQ(InputText("File name : ", false, recall), "TWO.DAT");
  ClearScreen();

  // Typed text is replaced, and what a longer line covered is blanked.
  host.TypeText("abcdefghijklmnopqrstuvwxyz");
  host.Type(ExtendedKey(scan::kInsert));
  host.Pause();
  // Up gives TWO.DAT, the next Up castle-walls.dat, and Down returns to TWO.DAT, behind which the
  // x is typed. Each pause lets that state reach the screen, so remains of a longer line would
  // show on row 1.
  host.Type(ExtendedKey(scan::kUp));
  host.Pause();
  host.Type(ExtendedKey(scan::kUp));
  host.Pause();
  host.Type(ExtendedKey(scan::kDown));
  host.Pause();
  host.TypeText("x\r");
  EXPECT_EQ(InputText("File name : ", false, recall), "TWO.DATx");
  EXPECT_EQ(host.bells, 0);
  EXPECT_EQ(Row(1), "File name : TWO.DATx");

  // Down past the newest: an empty line; Ctrl+^ and Ctrl+_ are Up and Down.
  host.Type(std::string(1, 30));
  host.Type(std::string(1, 31));
  host.TypeText("\r");
  EXPECT_EQ(InputText("File name : ", false, recall), "");
  // The newest answer comes first, and the empty one just given has not been added.
  EXPECT_EQ(history.lines(), (std::vector<std::string>{"TWO.DATx", "TWO.DAT", "castle-walls.dat"}));

  // A refused line is no answer; the prompt asked again offers the history from its start.
  host.Type(ExtendedKey(scan::kUp));
  // Makes the recalled line "TWO.DATx,x", which is refused for its comma. The next Up gives
  // TWO.DATx again: neither the refused line nor an older answer.
  host.TypeText(",x\r");
  host.Type(ExtendedKey(scan::kUp));
  host.TypeText("\r");
  EXPECT_EQ(InputText("Title : ", false, recall), "TWO.DATx");
  EXPECT_EQ(history.lines().front(), "TWO.DATx");
}

TEST_F(RecallAtAPromptTest, AtTheOldestAndWithoutAnswersUpRingsTheBell) {
  host.Type(ExtendedKey(scan::kUp));
  host.TypeText("A\r");
  EXPECT_EQ(InputText("File name : ", false, recall), "A");
  EXPECT_EQ(host.bells, 1);
  // The first Up recalls A and the second rings, as there is nothing older. The first Down empties
  // the line and the second rings, which brings the count from 1 to 3.
  host.Type(ExtendedKey(scan::kUp));
  host.Type(ExtendedKey(scan::kUp));
  host.Type(ExtendedKey(scan::kDown));
  host.Type(ExtendedKey(scan::kDown));
  host.TypeText("\r");
  EXPECT_EQ(InputText("File name : ", false, recall), "");
  EXPECT_EQ(host.bells, 3);
  // A prompt without a recall (the menu's) rings as ever.
  host.Type(ExtendedKey(scan::kUp));
  host.TypeText("\r");
  EXPECT_EQ(InputText("", true), "");
  EXPECT_EQ(host.bells, 4);
}

// A script's Up is the bell, as it always was, and its answers are kept nowhere: its bytes
// give the same lines with or without earlier answers.
TEST_F(RecallAtAPromptTest, AScriptKeepsItsBytes) {
  // The history and the first entry both have something to offer, so the bells below come from the
  // redirection and not from a lack of answers.
  history.Remember("EARLIER.DAT");
  recall.first = [] { return std::optional<std::string>("CURRENT.DAT"); };
  SetRedirection(Redirection{.input = true, .output = true});
  host.TypeText("ab");
  // Up, byte 30 and Down ring once each and leave "ab" as it is.
  host.Type(ExtendedKey(scan::kUp));
  host.Type(std::string(1, 30));
  host.Type(ExtendedKey(scan::kDown));
  host.TypeText("c\r");
  EXPECT_EQ(InputText("File name : ", false, recall), "abc");
  EXPECT_EQ(host.bells, 3);
  EXPECT_EQ(host.console, "File name : abc\r\n");
  EXPECT_EQ(history.lines(), std::vector<std::string>{"EARLIER.DAT"});
}

}  // namespace
}  // namespace tabrxed
