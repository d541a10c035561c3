/*
 * Checks how LineEditor edits one input line on a TextScreen, by its own state and by what stands
 * on the grid afterwards. One part is a table: each case gets a fresh screen and editor, applies a
 * single key and compares outcome, line, position, insert mode and row 3. The other part types
 * whole lines to follow the wrap at the right edge, the scrolling and the cursor. An editor starts
 * where the screen's cursor is, so the prompt has to be written and the cursor set before the
 * editor is made.
 */
#include "screen/line_editor.h"

#include <gtest/gtest.h>

#include <string>

#include "common/pc_keys.h"
#include "support/screen_rows.h"

namespace tabrxed {
namespace {

using testing::Row;

using Outcome = LineEditor::Outcome;

constexpr bool kInsert = true;
constexpr bool kOverwrite = false;

// Leaves the cursor behind the text, where the editor is to start. The cast keeps a byte above 127
// from arriving as a negative number where char is signed.
void Write(TextScreen& screen, const std::string& text) {
  for (char c : text) screen.PutCharacter(static_cast<std::uint8_t>(c));
}

// Makes the one-byte key for control codes and high bytes, so Key(13) is Enter; keys such as the
// arrows come from ExtendedKey instead.
std::string Key(int byte) { return std::string(1, static_cast<char>(byte)); }

// The fields up to key set the editor up, the want_ fields are its state afterwards. Positions
// count bytes from 0, so for abc position 3 is the end, where a character is appended.
struct KeyCase {
  const char* name;
  std::string line;
  std::size_t position;
  bool insert;
  std::string key;
  std::string want_line;
  std::size_t want_position;
  bool want_insert;
  Outcome want_outcome;
  std::string want_row;  // row 3, behind the prompt "? ", trailing blanks dropped
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of KeyCase. The suites below pass no name generator, so their tests are only numbered and this
// printed name tells which case failed.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class LineEditorKeyTest : public ::testing::TestWithParam<KeyCase> {};

// The line is edited on row 3 after the prompt "? "; row 3 showed "? " and the start line.
TEST_P(LineEditorKeyTest, AppliesTheKey) {
  const KeyCase& c = GetParam();
  TextScreen screen;
  screen.Reset(80, 0x07);
  screen.SetCursor(3, 1);
  Write(screen, "? ");
  LineEditor editor(screen, c.line, c.position, c.insert);
  // The prompt leaves 78 of the 80 columns, so only a start line up to that length stands whole on
  // row 3. Offset 2 of the row text is column 3.
  if (c.line.size() <= 78) {
    ASSERT_EQ(screen.RowText(3).substr(2, c.line.size()), c.line);
  }
  Outcome outcome = editor.Apply(c.key);
  EXPECT_EQ(outcome, c.want_outcome);
  EXPECT_EQ(editor.line(), c.want_line);
  EXPECT_EQ(editor.position(), c.want_position);
  EXPECT_EQ(editor.insert_mode(), c.want_insert);
  EXPECT_EQ(Row(screen, 3), c.want_row);
  // Here the cursor is a plain sum: column 3 plus the position, so position 2 is column 5. From 78
  // bytes on the line reaches the edge, and the cursor may wait there or stand on a later row.
  if (outcome == Outcome::kEditing && c.want_line.size() < 78) {
    EXPECT_EQ(screen.row(), 3);
    EXPECT_EQ(screen.column(), 3 + static_cast<int>(c.want_position));
  }
}

const std::string k255(255, 'a');
// Five bytes short of the limit of 255. The next tab stop after position 250 would be 256, six
// blanks away, so a tab from here runs into the limit.
const std::string k250(250, 'a');

// Control codes 4 and 26, byte 127 and the upper half are entered like letters. On a full line it
// matters whether the key would make it grow: appending or inserting is refused with the bell and
// changes nothing, while overwriting at position 0 keeps 255 bytes and is accepted. Row 3 shows
// only the first 78 of them.
INSTANTIATE_TEST_SUITE_P(
    Characters, LineEditorKeyTest,
    ::testing::Values(
        KeyCase{"first", "", 0, kOverwrite, "a", "a", 1, kOverwrite, Outcome::kEditing, "? a"},
        KeyCase{"overwrite", "abc", 1, kOverwrite, "X", "aXc", 2, kOverwrite, Outcome::kEditing,
                "? aXc"},
        KeyCase{"overwrite_at_end", "abc", 3, kOverwrite, "X", "abcX", 4, kOverwrite,
                Outcome::kEditing, "? abcX"},
        KeyCase{"insert", "abc", 1, kInsert, "X", "aXbc", 2, kInsert, Outcome::kEditing, "? aXbc"},
        KeyCase{"control_4", "abc", 0, kOverwrite, Key(4), "\004bc", 1, kOverwrite,
                Outcome::kEditing, "? \004bc"},
        KeyCase{"control_26", "", 0, kOverwrite, Key(26), "\x1A", 1, kOverwrite, Outcome::kEditing,
                "? \x1A"},
        KeyCase{"upper_half", "", 0, kOverwrite, Key(0xFF), "\xFF", 1, kOverwrite,
                Outcome::kEditing, "? \xFF"},
        KeyCase{"delete_byte_127", "", 0, kOverwrite, Key(127), "\x7F", 1, kOverwrite,
                Outcome::kEditing, "? \x7F"},
        KeyCase{"full_line_refuses", k255, 255, kOverwrite, "b", k255, 255, kOverwrite,
                Outcome::kBell, "? " + std::string(78, 'a')},
        KeyCase{"full_line_overwrites", k255, 0, kOverwrite, "b", "b" + k255.substr(1), 1,
                kOverwrite, Outcome::kEditing, "? b" + std::string(77, 'a')},
        KeyCase{"full_line_no_insert", k255, 0, kInsert, "b", k255, 0, kInsert, Outcome::kBell,
                "? " + std::string(78, 'a')}));

// A tab goes to the next multiple of 8: from 3 to 8, and from 8 on to 16. Overwriting from
// position 2, its blanks replace c to h and leave ij; inserting from position 1, seven blanks push
// bc along. From 250 the five blanks that fit are entered and the bell rings as well. Backspace at
// the start removes the byte under the cursor. Enter, Ctrl+End and Esc switch insert mode off;
// Backspace, Del and Tab keep it.
INSTANTIATE_TEST_SUITE_P(
    Editing, LineEditorKeyTest,
    ::testing::Values(
        KeyCase{"enter", "abc", 1, kInsert, Key(13), "abc", 1, kOverwrite, Outcome::kEntered,
                "? abc"},
        KeyCase{"backspace", "abc", 2, kOverwrite, Key(8), "ac", 1, kOverwrite, Outcome::kEditing,
                "? ac"},
        KeyCase{"backspace_keeps_insert", "abc", 3, kInsert, Key(8), "ab", 2, kInsert,
                Outcome::kEditing, "? ab"},
        KeyCase{"backspace_at_start", "abc", 0, kOverwrite, Key(8), "bc", 0, kOverwrite,
                Outcome::kEditing, "? bc"},
        KeyCase{"backspace_empty", "", 0, kOverwrite, Key(8), "", 0, kOverwrite, Outcome::kEditing,
                "?"},
        KeyCase{"del", "abc", 1, kInsert, ExtendedKey(83), "ac", 1, kInsert, Outcome::kEditing,
                "? ac"},
        KeyCase{"del_at_end", "abc", 3, kOverwrite, ExtendedKey(83), "abc", 3, kOverwrite,
                Outcome::kEditing, "? abc"},
        KeyCase{"ctrl_end", "abcdef", 2, kInsert, ExtendedKey(117), "ab", 2, kOverwrite,
                Outcome::kEditing, "? ab"},
        KeyCase{"ctrl_e", "abcdef", 0, kOverwrite, Key(5), "", 0, kOverwrite, Outcome::kEditing,
                "?"},
        KeyCase{"esc", "abc", 2, kInsert, Key(27), "", 0, kOverwrite, Outcome::kEditing, "?"},
        KeyCase{"ctrl_u", "abc", 1, kOverwrite, Key(21), "", 0, kOverwrite, Outcome::kEditing, "?"},
        KeyCase{"tab_from_start", "", 0, kOverwrite, Key(9), "        ", 8, kOverwrite,
                Outcome::kEditing, "?"},
        KeyCase{"tab_to_multiple_of_8", "abc", 3, kOverwrite, Key(9), "abc     ", 8, kOverwrite,
                Outcome::kEditing, "? abc"},
        KeyCase{"tab_from_multiple_of_8", "abcdefgh", 8, kOverwrite, Key(9), "abcdefgh        ", 16,
                kOverwrite, Outcome::kEditing, "? abcdefgh"},
        KeyCase{"tab_overwrites", "abcdefghij", 2, kOverwrite, Key(9), "ab      ij", 8, kOverwrite,
                Outcome::kEditing, "? ab      ij"},
        KeyCase{"tab_inserts", "abc", 1, kInsert, Key(9), "a       bc", 8, kInsert,
                Outcome::kEditing, "? a       bc"},
        KeyCase{"tab_fills_up", k250, 250, kOverwrite, Key(9), k250 + "     ", 255, kOverwrite,
                Outcome::kBell, "? " + std::string(78, 'a')}));

// The moves that begin in insert mode end in overwrite mode. Blanks and punctuation both part
// words: going left from 14 in "one two  three" stops at 9, and from 2 in "a-b" it passes the
// hyphen and stops at 0. Going right stops at the start of the next word or, without one, at the
// end of the line. Right at the end of abc appends a blank, which the wanted row does not show; a
// full line cannot grow and gives the bell.
INSTANTIATE_TEST_SUITE_P(
    Moving, LineEditorKeyTest,
    ::testing::Values(KeyCase{"left", "abc", 2, kInsert, ExtendedKey(75), "abc", 1, kOverwrite,
                              Outcome::kEditing, "? abc"},
                      KeyCase{"left_at_start", "abc", 0, kOverwrite, Key(29), "abc", 0, kOverwrite,
                              Outcome::kEditing, "? abc"},
                      KeyCase{"right", "abc", 1, kInsert, ExtendedKey(77), "abc", 2, kOverwrite,
                              Outcome::kEditing, "? abc"},
                      KeyCase{"right_at_end_enters_a_blank", "abc", 3, kInsert, Key(28), "abc ", 4,
                              kOverwrite, Outcome::kEditing, "? abc"},
                      KeyCase{"right_on_a_full_line", k255, 255, kOverwrite, ExtendedKey(77), k255,
                              255, kOverwrite, Outcome::kBell, "? " + std::string(78, 'a')},
                      KeyCase{"home", "abc", 2, kInsert, ExtendedKey(71), "abc", 0, kOverwrite,
                              Outcome::kEditing, "? abc"},
                      KeyCase{"ctrl_k", "abc", 3, kOverwrite, Key(11), "abc", 0, kOverwrite,
                              Outcome::kEditing, "? abc"},
                      KeyCase{"end", "abc", 1, kInsert, ExtendedKey(79), "abc", 3, kOverwrite,
                              Outcome::kEditing, "? abc"},
                      KeyCase{"ctrl_n", "abc", 0, kOverwrite, Key(14), "abc", 3, kOverwrite,
                              Outcome::kEditing, "? abc"},
                      KeyCase{"word_left", "one two  three", 14, kInsert, ExtendedKey(115),
                              "one two  three", 9, kOverwrite, Outcome::kEditing,
                              "? one two  three"},
                      KeyCase{"word_left_from_a_blank", "one two", 4, kOverwrite, Key(2), "one two",
                              0, kOverwrite, Outcome::kEditing, "? one two"},
                      KeyCase{"word_left_inside_a_word", "one two", 6, kOverwrite, Key(2),
                              "one two", 4, kOverwrite, Outcome::kEditing, "? one two"},
                      KeyCase{"word_left_over_punctuation", "a-b", 2, kOverwrite, Key(2), "a-b", 0,
                              kOverwrite, Outcome::kEditing, "? a-b"},
                      KeyCase{"word_right", "one two", 0, kInsert, ExtendedKey(116), "one two", 4,
                              kOverwrite, Outcome::kEditing, "? one two"},
                      KeyCase{"word_right_to_the_end", "one two", 4, kOverwrite, Key(6), "one two",
                              7, kOverwrite, Outcome::kEditing, "? one two"},
                      KeyCase{"word_right_over_blanks", "one  two", 3, kOverwrite, Key(6),
                              "one  two", 5, kOverwrite, Outcome::kEditing, "? one  two"},
                      KeyCase{"word_right_over_punctuation", "a.b", 0, kOverwrite, Key(6), "a.b", 2,
                              kOverwrite, Outcome::kEditing, "? a.b"}));

// Ins flips the mode both ways and leaves line and position alone. Ctrl+T and Ctrl+C show only in
// the outcome, which leaves the reaction to the caller.
INSTANTIATE_TEST_SUITE_P(Modes, LineEditorKeyTest,
                         ::testing::Values(KeyCase{"ins_on", "abc", 1, kOverwrite, ExtendedKey(82),
                                                   "abc", 1, kInsert, Outcome::kEditing, "? abc"},
                                           KeyCase{"ins_off", "abc", 1, kInsert, ExtendedKey(82),
                                                   "abc", 1, kOverwrite, Outcome::kEditing,
                                                   "? abc"},
                                           KeyCase{"ctrl_r", "abc", 1, kOverwrite, Key(18), "abc",
                                                   1, kInsert, Outcome::kEditing, "? abc"},
                                           KeyCase{"ctrl_t", "abc", 1, kInsert, Key(20), "abc", 1,
                                                   kInsert, Outcome::kFunctionKeyLine, "? abc"},
                                           KeyCase{"ctrl_c", "abc", 1, kOverwrite, Key(3), "abc", 1,
                                                   kOverwrite, Outcome::kBreak, "? abc"}));

// Keys that do nothing, keys that only ring the bell, and Up and Down, which ask the prompt for
// an earlier answer (the console rings the bell where there is none); none changes the line or
// the mode.
INSTANTIATE_TEST_SUITE_P(
    Inert, LineEditorKeyTest,
    ::testing::Values(KeyCase{"ctrl_j", "abc", 1, kInsert, Key(10), "abc", 1, kInsert,
                              Outcome::kEditing, "? abc"},
                      KeyCase{"f1", "abc", 1, kInsert, ExtendedKey(59), "abc", 1, kInsert,
                              Outcome::kEditing, "? abc"},
                      KeyCase{"f10", "abc", 1, kOverwrite, ExtendedKey(68), "abc", 1, kOverwrite,
                              Outcome::kEditing, "? abc"},
                      KeyCase{"f11", "abc", 1, kOverwrite, ExtendedKey(133), "abc", 1, kOverwrite,
                              Outcome::kEditing, "? abc"},
                      KeyCase{"f12", "abc", 1, kOverwrite, ExtendedKey(134), "abc", 1, kOverwrite,
                              Outcome::kEditing, "? abc"},
                      KeyCase{"up", "abc", 1, kInsert, ExtendedKey(72), "abc", 1, kInsert,
                              Outcome::kOlder, "? abc"},
                      KeyCase{"down", "abc", 1, kOverwrite, ExtendedKey(80), "abc", 1, kOverwrite,
                              Outcome::kNewer, "? abc"},
                      KeyCase{"ctrl_caret", "abc", 1, kOverwrite, Key(30), "abc", 1, kOverwrite,
                              Outcome::kOlder, "? abc"},
                      KeyCase{"ctrl_underscore", "abc", 1, kOverwrite, Key(31), "abc", 1,
                              kOverwrite, Outcome::kNewer, "? abc"},
                      KeyCase{"ctrl_g", "abc", 1, kOverwrite, Key(7), "abc", 1, kOverwrite,
                              Outcome::kBell, "? abc"},
                      KeyCase{"ctrl_l", "abc", 1, kOverwrite, Key(12), "abc", 1, kOverwrite,
                              Outcome::kBell, "? abc"},
                      KeyCase{"alt_a", "abc", 1, kOverwrite, ExtendedKey(30), "abc", 1, kOverwrite,
                              Outcome::kBell, "? abc"},
                      KeyCase{"shift_f1", "abc", 1, kOverwrite, ExtendedKey(84), "abc", 1,
                              kOverwrite, Outcome::kBell, "? abc"},
                      KeyCase{"page_up", "abc", 1, kOverwrite, ExtendedKey(73), "abc", 1,
                              kOverwrite, Outcome::kBell, "? abc"},
                      KeyCase{"ctrl_home", "abc", 1, kOverwrite, ExtendedKey(119), "abc", 1,
                              kOverwrite, Outcome::kBell, "? abc"}));

class LineEditorScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { screen.Reset(80, 0x07); }
  // Requires each byte to be accepted, so it does not suit one that should ring the bell. A failed
  // assertion leaves only this helper, not the calling test.
  void Type(LineEditor& editor, const std::string& text) {
    for (char c : text) ASSERT_EQ(editor.Apply(std::string(1, c)), Outcome::kEditing);
  }
  // Numbers the rows of the window, so that a scroll shows.
  void FillRows(int last_row) {
    // Setting the cursor for each row avoids line ends, which would scroll. It is left behind the
    // last number, so a test has to place it again before making an editor.
    for (int row = 1; row <= last_row; ++row) {
      screen.SetCursor(row, 1);
      Write(screen, "row " + std::to_string(row));
    }
  }
  TextScreen screen;
};

TEST_F(LineEditorScreenTest, ALongLineContinuesOnTheNextRow) {
  screen.SetCursor(3, 1);
  Write(screen, "? ");
  LineEditor editor(screen);
  Type(editor, std::string(78, 'x') + "yz");
  EXPECT_EQ(Row(screen, 3), "? " + std::string(78, 'x'));
  EXPECT_EQ(Row(screen, 4), "yz");
  EXPECT_EQ(editor.CursorRow(), 4);
  EXPECT_EQ(editor.CursorColumn(), 3);
  // Inserting at the start moves the byte at the edge over to the next row.
  editor.Apply(ExtendedKey(71));
  // Home leaves the editor in overwrite mode; without Ins the a would replace the first x and
  // nothing would move to row 4.
  editor.Apply(ExtendedKey(82));
  editor.Apply("a");
  EXPECT_EQ(Row(screen, 3), "? a" + std::string(77, 'x'));
  EXPECT_EQ(Row(screen, 4), "xyz");
  EXPECT_EQ(editor.CursorRow(), 3);
  EXPECT_EQ(editor.CursorColumn(), 4);
}

// The wrap is taken only when another byte needs the next row. Until then the cursor waits at
// column 81, one past the edge, so a line that just fits costs no extra row and no scroll.
TEST_F(LineEditorScreenTest, ALineThatFillsItsRowWaitsAtTheEdge) {
  screen.SetCursor(3, 1);
  Write(screen, "? ");
  LineEditor editor(screen);
  Type(editor, std::string(78, 'x'));
  EXPECT_EQ(editor.CursorRow(), 3);
  EXPECT_EQ(editor.CursorColumn(), 81);
  editor.Apply(ExtendedKey(75));
  EXPECT_EQ(editor.CursorColumn(), 80);
  // The editing position is one before the end here; the screen's cursor still has to go behind
  // the last byte.
  editor.PlaceCursorAtEnd();
  EXPECT_EQ(screen.row(), 3);
  EXPECT_EQ(screen.column(), 81);
  EXPECT_EQ(Row(screen, 4), "");
}

// Blanking stops at the last cell the line has reached, not at the end of the row, so text further
// right survives.
TEST_F(LineEditorScreenTest, AShorterLineBlanksOnlyWhatItCovered) {
  screen.SetCursor(3, 1);
  Write(screen, "? ");
  screen.SetCursor(3, 20);
  Write(screen, "old text");
  screen.SetCursor(3, 3);
  LineEditor editor(screen);
  // The 21 letters cover columns 3 to 23. The old text stands in columns 20 to 27, so its last
  // word, from column 24, is left.
  Type(editor, "abcdefghijklmnopqrstu");  // over "old" and the blank
  EXPECT_EQ(Row(screen, 3), "? abcdefghijklmnopqrstutext");
  editor.Apply(Key(27));
  // One blank belongs to the prompt, the other 21 are the cells the line had covered.
  EXPECT_EQ(Row(screen, 3), "?" + std::string(22, ' ') + "text");
  EXPECT_EQ(screen.column(), 3);
}

// Row 25 does not scroll, so a line that needs a row below 24 gets it by moving rows 1 to 24 up.
// Its own first row moves too, and start_row has to follow, or later keys would be drawn one row
// too low.
TEST_F(LineEditorScreenTest, GrowingPastRow24ScrollsTheWindowAndMovesTheStartUp) {
  FillRows(25);
  screen.SetCursor(24, 1);
  Write(screen, "? ");
  LineEditor editor(screen);
  Type(editor, std::string(78, 'x'));
  EXPECT_EQ(Row(screen, 1), "row 1");  // the pending wrap does not scroll yet
  Type(editor, "y");
  EXPECT_EQ(editor.start_row(), 23);
  EXPECT_EQ(Row(screen, 1), "row 2");
  EXPECT_EQ(Row(screen, 23), "? " + std::string(78, 'x'));
  EXPECT_EQ(Row(screen, 24), "y");
  EXPECT_EQ(Row(screen, 25), "row 25");
  EXPECT_EQ(editor.CursorRow(), 24);
  EXPECT_EQ(editor.CursorColumn(), 2);
  // Erasing blanks the rows but does not scroll back.
  editor.Apply(Key(27));
  EXPECT_EQ(Row(screen, 23), "?");
  EXPECT_EQ(Row(screen, 24), "");
  EXPECT_EQ(Row(screen, 22), "row 23");
  EXPECT_EQ(editor.CursorRow(), 23);
  EXPECT_EQ(editor.CursorColumn(), 3);
  // Growing again reuses the rows it has.
  Type(editor, std::string(79, 'z'));
  // The first 78 bytes fill row 23 and the last one goes to row 24, which the line already had, so
  // nothing scrolls a second time.
  EXPECT_EQ(editor.start_row(), 23);
  EXPECT_EQ(Row(screen, 1), "row 2");
}

// The eight bytes of the prompt put the start at column 9 of row 20. Rows 20 to 24 are used up
// before the window has to scroll.
TEST_F(LineEditorScreenTest, AFullLineOnTheNarrowScreenTakesSevenRows) {
  screen.Reset(40, 0x0F);
  FillRows(25);
  screen.SetCursor(20, 1);
  Write(screen, "Title : ");
  LineEditor editor(screen);
  Type(editor, std::string(255, 'q'));
  // 8 + 255 bytes need 7 rows of 40: rows 18 to 24 after two scrolls.
  EXPECT_EQ(editor.start_row(), 18);
  EXPECT_EQ(Row(screen, 1), "row 3");
  EXPECT_EQ(Row(screen, 18), "Title : " + std::string(32, 'q'));
  for (int row = 19; row <= 23; ++row) EXPECT_EQ(Row(screen, row), std::string(40, 'q'));
  // Rows 18 to 23 hold 6 * 40 = 240 of the 263 bytes, which leaves 23 here.
  EXPECT_EQ(Row(screen, 24), std::string(23, 'q'));
  EXPECT_EQ(Row(screen, 25), "row 25");
  // Row 24 still has 17 free columns; the refusal comes from the length limit, not from the
  // screen.
  EXPECT_EQ(editor.Apply("q"), Outcome::kBell);
}

// Nothing lies below row 25, so the window scrolls once and the rest goes to its last row, above
// the start of the line. Columns 70 to 80 take 11 of the 20 bytes, row 24 the other nine.
TEST_F(LineEditorScreenTest, ALineFromRow25GoesOnInRow24) {
  FillRows(25);
  screen.SetCursor(25, 70);
  LineEditor editor(screen);
  Type(editor, "0123456789abcdefghij");
  EXPECT_EQ(Row(screen, 25), "row 25" + std::string(63, ' ') + "0123456789a");
  EXPECT_EQ(Row(screen, 24), "bcdefghij");
  EXPECT_EQ(Row(screen, 23), "row 24");
  EXPECT_EQ(Row(screen, 1), "row 2");
  EXPECT_EQ(editor.CursorRow(), 24);
  EXPECT_EQ(editor.CursorColumn(), 10);
}

// An editor made at column 81 leaves the wrap pending; the first byte typed takes it, not the
// making of the editor.
TEST_F(LineEditorScreenTest, APendingWrapAtTheStartBeginsOnTheNextRow) {
  screen.SetCursor(5, 1);
  Write(screen, std::string(80, '-'));  // the prompt filled its row
  LineEditor editor(screen);
  EXPECT_EQ(editor.CursorRow(), 5);
  EXPECT_EQ(editor.CursorColumn(), 81);
  Type(editor, "ab");
  EXPECT_EQ(Row(screen, 5), std::string(80, '-'));
  EXPECT_EQ(Row(screen, 6), "ab");
  EXPECT_EQ(editor.CursorRow(), 6);
  EXPECT_EQ(editor.CursorColumn(), 3);
}

}  // namespace
}  // namespace tabrxed
