#include "host/terminal/text_layout.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tabrxed {
namespace {

// A text screen with lines from row 1 and the cursor after the last one's text.
struct TextScreen {
  explicit TextScreen(const std::vector<std::string_view>& lines) {
    for (std::size_t r = 0; r < lines.size(); ++r) Print(static_cast<int>(r) + 1, lines[r]);
    view.cells = cells.data();
    view.cursor_visible = true;
    view.cursor_row = static_cast<int>(lines.size());
    view.cursor_column = static_cast<int>(lines.back().size()) + 1;
  }
  void Print(int row, std::string_view text) {
    for (std::size_t c = 0; c < text.size(); ++c) {
      cells[static_cast<std::size_t>((row - 1) * kMaxTextColumns) + c].ch =
          static_cast<std::uint8_t>(text[c]);
    }
  }
  std::array<TextCell, kTextRows * kMaxTextColumns> cells{};
  DisplayView view;
};

// The menu: eleven lines and the prompt, at most 33 columns wide.
TextScreen Menu() {
  return TextScreen({"Tabrixel Level Editor Version 0.2", "0 - Clear Levels",
                     "1 - Edit first level", "2 - Edit second level", "3 - Edit third level",
                     "4 - Load levels from disk", "5 - Save levels to disk",
                     "6 - Save Usgard level source file", "7 - Save Rigel level source file",
                     "8 - Save TI-86 level source file", "9 - Exit this brilliant editor", "? "});
}

TEST(TextLayoutTest, ANoticeOnlyWhereTheScreenDoesNotFit) {
  struct Case {
    int columns, rows;
    int top, left, shown_rows, shown_columns;
    std::vector<std::string> notice;
  };
  const Case cases[] = {
      {80, 25, 0, 0, 25, 80, {}},
      // The 25th row is only the function-key line: nothing is missing.
      {80, 24, 0, 0, 24, 80, {}},
      {60, 20, 0, 0, 20, 60, {}},
      {33, 12, 0, 0, 12, 33, {}},
      // One row or column too few: the rows around the cursor, the notice below them.
      {80, 11, 2, 0, 10, 80, {"This terminal is 80x11; tabrxed needs 33x12 and shows what fits"}},
      {32,
       20,
       0,
       0,
       18,
       32,
       {"This terminal is 32x20; tabrxed", "needs 33x12 and shows what fits"}},
      {24,
       8,
       7,
       0,
       5,
       24,
       {"This terminal is 24x8;", "tabrxed needs 33x12 and", "shows what fits"}},
      // A word longer than the width is cut; the screen keeps a row.
      {5, 3, 11, 0, 1, 5, {"This", "termi"}},
  };
  TextScreen menu = Menu();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.columns) + "x" + std::to_string(c.rows));
    const TextLayout layout = LayOutText(menu.view, c.columns, c.rows);
    EXPECT_EQ(layout.notice, c.notice);
    EXPECT_EQ(layout.top, c.top);
    EXPECT_EQ(layout.left, c.left);
    EXPECT_EQ(layout.rows, c.shown_rows);
    EXPECT_EQ(layout.columns, c.shown_columns);
  }
}

TEST(TextLayoutTest, WhatTheScreenHoldsDecidesTheNotice) {
  // The function-key line counts only where there is a row for it.
  TextScreen keys = Menu();
  keys.Print(25, std::string(79, 'F'));
  EXPECT_TRUE(LayOutText(keys.view, 80, 24).notice.empty());
  EXPECT_TRUE(LayOutText(keys.view, 60, 24).notice.empty());
  EXPECT_EQ(LayOutText(keys.view, 60, 25).notice.size(), 2u);

  // A line typed past the width: the notice, and the columns around the cursor.
  TextScreen typed({"File name : " + std::string(60, 'A')});
  TextLayout layout = LayOutText(typed.view, 70, 20);
  EXPECT_EQ(layout.notice, std::vector<std::string>{
                               "This terminal is 70x20; tabrxed needs 73x1 and shows what fits"});
  EXPECT_EQ(layout.left, 73 - 70);

  // A blank in a colour shows; one without does not.
  TextScreen coloured({"?"});
  coloured.cells[70].attr = 0x70;
  EXPECT_EQ(LayOutText(coloured.view, 70, 20).notice.size(), 1u);
  coloured.cells[70].attr = 0x07;
  EXPECT_TRUE(LayOutText(coloured.view, 70, 20).notice.empty());
}

TEST(TextLayoutTest, WordsWrapAtBlanks) {
  EXPECT_EQ(WrapWords("one two three", 7), (std::vector<std::string>{"one two", "three"}));
  EXPECT_EQ(WrapWords("one two three", 80), (std::vector<std::string>{"one two three"}));
  EXPECT_EQ(WrapWords("abcdefgh ij", 3), (std::vector<std::string>{"abc", "def", "gh", "ij"}));
  EXPECT_TRUE(WrapWords("anything", 0).empty());
}

}  // namespace
}  // namespace tabrxed
