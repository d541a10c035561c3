/*
 * Pins down how a number or a text item is read out of a longer text, by the value found and the
 * index where reading stopped. Rows of cases go as parameters through one test body for numbers
 * and one for text items, so a further input rule needs just another row. Both readers take up the
 * blanks before an item but stop at a comma without passing it, which leaves the separator to the
 * caller.
 */
#include "common/number_reading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_time_errors.h"

namespace tabrxed {
namespace {

// One row: the input and what ReadNumber must report for it. For instance {"1.2.3", 1, 3, 0} takes
// 1.2, rounds it to 1 and stops at index 3, the second point, with no error.
struct NumberCase {
  std::string text;
  // Already rounded, and within -32768 to 32767. Halves go to the even neighbour, so 2.5 gives 2
  // and 3.5 gives 4. Based numbers are 16-bit patterns, so &HFFFF is 65535 - 65536 = -1. Rows that
  // expect an error hold 0 as a filler, which is not compared.
  int value;
  // Index of the first character not taken up. Blanks behind the number count as taken, so "7 x"
  // ends at 2. A type mark behind a blank does not: "7 %" also ends at 2 and leaves the mark.
  std::size_t end;
  // 0 for success, 6 for overflow, 13 for a type mismatch. The range is judged after rounding:
  // -32768.5 goes to the even -32768 and passes, while -32768.51 becomes -32769 and gives 6. The
  // type mark matters as well: 40000& gives 6 but 40000% gives 13, and so does 1.5% for its
  // fraction, while 2.0% passes.
  int error;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// NumberCase. Without it a failing case would be shown as raw bytes; the quotes make blanks at
// either end visible.
void PrintTo(const NumberCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ReadNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ReadNumberTest, ReadsFromTheStart) {
  const NumberCase& c = GetParam();
  NumberReading reading = ReadNumber(c.text, 0);
  EXPECT_EQ(reading.error, c.error);
  if (c.error == 0) {
    EXPECT_EQ(reading.value, c.value);
  }
  // Checked on errors too, as the reader takes up the whole number before it reports: 32768
  // overflows yet ends at 5, and "1.5%" ends at 4, behind its mark.
  EXPECT_EQ(reading.end, c.end);
}

// Whole numbers, blanks and signs.
INSTANTIATE_TEST_SUITE_P(Decimal, ReadNumberTest,
                         ::testing::Values(NumberCase{" 7 ", 7, 3, 0},          //
                                           NumberCase{"", 0, 0, 0},             //
                                           NumberCase{"   ", 0, 3, 0},          //
                                           NumberCase{"1 0", 10, 3, 0},         //
                                           NumberCase{"- 5", -5, 3, 0},         //
                                           NumberCase{"+12", 12, 3, 0},         //
                                           NumberCase{"1\t2\n3", 123, 5, 0},    //
                                           NumberCase{"1\r2", 12, 3, 0},        //
                                           NumberCase{"-32768", -32768, 6, 0},  //
                                           NumberCase{"32767", 32767, 5, 0},    //
                                           NumberCase{"32768", 0, 5, 6},        //
                                           NumberCase{"-32769", 0, 6, 6},       //
                                           NumberCase{"000000000000000000000012", 12, 24, 0},
                                           NumberCase{"12345678901234567890", 0, 20, 6},
                                           NumberCase{"7x", 7, 1, 0},   //
                                           NumberCase{"7 x", 7, 2, 0},  //
                                           NumberCase{"1,2", 1, 1, 0},  //
                                           NumberCase{"1.2.3", 1, 3, 0}));

// No digit: 0, with signs, points and blanks taken up.
INSTANTIATE_TEST_SUITE_P(NoDigit, ReadNumberTest,
                         ::testing::Values(NumberCase{"-", 0, 1, 0},      //
                                           NumberCase{".", 0, 1, 0},      //
                                           NumberCase{" + . ", 0, 5, 0},  //
                                           NumberCase{"abc", 0, 0, 0},    //
                                           NumberCase{"- x", 0, 2, 0},    //
                                           NumberCase{"E5", 0, 0, 0},     //
                                           NumberCase{"%", 0, 0, 0}));

// Points and exponents, rounded half to even on the exact decimal value.
INSTANTIATE_TEST_SUITE_P(Rounding, ReadNumberTest,
                         ::testing::Values(NumberCase{"3.5", 4, 3, 0},            //
                                           NumberCase{"2.5", 2, 3, 0},            //
                                           NumberCase{"-0.5", 0, 4, 0},           //
                                           NumberCase{"-1.5", -2, 4, 0},          //
                                           NumberCase{"0.5", 0, 3, 0},            //
                                           NumberCase{"1.5", 2, 3, 0},            //
                                           NumberCase{"2.51", 3, 4, 0},           //
                                           NumberCase{"2.49", 2, 4, 0},           //
                                           NumberCase{"-.5", 0, 3, 0},            //
                                           NumberCase{".7", 1, 2, 0},             //
                                           NumberCase{"0.05", 0, 4, 0},           //
                                           NumberCase{"1 . 5", 2, 5, 0},          //
                                           NumberCase{"32767.4", 32767, 7, 0},    //
                                           NumberCase{"32767.5", 0, 7, 6},        //
                                           NumberCase{"-32768.5", -32768, 8, 0},  //
                                           NumberCase{"-32768.51", 0, 9, 6},      //
                                           NumberCase{"1e2", 100, 3, 0},          //
                                           NumberCase{"1D2", 100, 3, 0},          //
                                           NumberCase{"1.5E1", 15, 5, 0},         //
                                           NumberCase{"25E-1", 2, 5, 0},          //
                                           NumberCase{"35d-1", 4, 5, 0},          //
                                           NumberCase{"1 E + 2", 100, 7, 0},      //
                                           NumberCase{"1E", 1, 2, 0},             //
                                           NumberCase{"3.2767E4", 32767, 8, 0},   //
                                           NumberCase{"1E400", 0, 5, 6},          //
                                           NumberCase{"1E-400", 0, 6, 0},         //
                                           NumberCase{"100000000000000000000E-19", 10, 25, 0},
                                           // 18 significant digits all count; a 19th does not.
                                           NumberCase{"2.50000000000000001", 3, 19, 0},
                                           NumberCase{"2.500000000000000001", 2, 20, 0},
                                           NumberCase{"0.500000000000000001", 1, 20, 0},
                                           NumberCase{"0.5000000000000000001", 0, 21, 0},
                                           NumberCase{"32767.4999999999999", 32767, 19, 0},
                                           NumberCase{"1234.50000000000001", 1235, 19, 0},
                                           NumberCase{"1234.500000000000001", 1234, 20, 0}));

// Type marks directly behind the number.
INSTANTIATE_TEST_SUITE_P(TypeMarks, ReadNumberTest,
                         ::testing::Values(NumberCase{"5%", 5, 2, 0},       //
                                           NumberCase{"1.5%", 0, 4, 13},    //
                                           NumberCase{"40000%", 0, 6, 13},  //
                                           NumberCase{"1E2%", 100, 4, 0},   //
                                           NumberCase{"2.0%", 2, 4, 0},     //
                                           NumberCase{"40000&", 0, 6, 6},   //
                                           NumberCase{"12&", 12, 3, 0},     //
                                           NumberCase{"1.5&", 0, 4, 13},    //
                                           NumberCase{"1E2&", 0, 4, 13},    //
                                           NumberCase{"2.5!", 2, 4, 0},     //
                                           NumberCase{"3.5# ", 4, 5, 0},    //
                                           NumberCase{"40000#", 0, 6, 6},   //
                                           NumberCase{"7 %", 7, 2, 0},      //
                                           NumberCase{"7%%", 7, 2, 0}));

// &H hexadecimal, &O and a bare & octal: 16-bit patterns.
INSTANTIATE_TEST_SUITE_P(Based, ReadNumberTest,
                         ::testing::Values(NumberCase{"&H1F", 31, 4, 0},         //
                                           NumberCase{"&h1f", 31, 4, 0},         //
                                           NumberCase{"&HFFFF", -1, 6, 0},       //
                                           NumberCase{"&H8000", -32768, 6, 0},   //
                                           NumberCase{"&H7FFF", 32767, 6, 0},    //
                                           NumberCase{"&H10000", 0, 7, 6},       //
                                           NumberCase{"&H0000FFFF", -1, 10, 0},  //
                                           NumberCase{"&O17", 15, 4, 0},         //
                                           NumberCase{"&o177777", -1, 8, 0},     //
                                           NumberCase{"&O777777", 0, 8, 6},      //
                                           NumberCase{"&17", 15, 3, 0},          //
                                           NumberCase{"&18", 1, 2, 0},           //
                                           NumberCase{"&", 0, 1, 0},             //
                                           NumberCase{"&H", 0, 2, 0},            //
                                           NumberCase{"&H1G", 1, 3, 0},          //
                                           NumberCase{"&H 1", 0, 3, 0},          //
                                           NumberCase{" &HFF ", 255, 6, 0},      //
                                           NumberCase{"&HFFFF%", -1, 7, 0},      //
                                           NumberCase{"&H10000%", 0, 8, 13},     //
                                           NumberCase{"&H10&", 16, 5, 0}));

// The end is an index into the whole text, not a count from the start. From index 3 the reader
// skips the blank, takes 34 at 4 and 5 and the blank at 6, and stops at the comma at 7; a count
// would give 4.
TEST(ReadNumberFromPosition, StartsWhereItIsTold) {
  NumberReading reading = ReadNumber("12, 34 ,x", 3);
  EXPECT_EQ(reading.value, 34);
  EXPECT_EQ(reading.end, 7u);
  EXPECT_EQ(reading.error, 0);
  // A start equal to the length is allowed: nothing is left to read, so the value is 0 and end
  // stays at 2.
  reading = ReadNumber("12", 2);
  EXPECT_EQ(reading.value, 0);
  EXPECT_EQ(reading.end, 2u);
}

// One row for ReadTextItem. It has no error field: even an opening quote that is never closed
// gives a text, made of what follows it.
struct TextCase {
  std::string text;
  // The item without leading blanks or enclosing quotes. Quotes protect commas and blanks inside
  // them, but a quote in the middle, as in a"b, is an ordinary character. Unquoted, spaces at the
  // end are dropped while a tab there stays part of the item.
  std::string value;
  // Index of the first character not taken up. Behind a closing quote only blanks are passed: "a"
  // b yields a and ends at 4, on the b.
  std::size_t end;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ReadTextItemTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(ReadTextItemTest, ReadsFromTheStart) {
  const TextCase& c = GetParam();
  TextItemReading reading = ReadTextItem(c.text, 0);
  EXPECT_EQ(reading.value, c.value);
  EXPECT_EQ(reading.end, c.end);
}

// In the row with a leading tab and newline, both are skipped, "a b" keeps its inner space, the
// space at index 5 is dropped and reading stops at the comma at 6. A lone comma gives an empty
// item with end still 0, so a caller that does not step over the comma would read the same empty
// item again.
INSTANTIATE_TEST_SUITE_P(Items, ReadTextItemTest,
                         ::testing::Values(TextCase{"  hello  ", "hello", 9},         //
                                           TextCase{"", "", 0},                       //
                                           TextCase{"   ", "", 3},                    //
                                           TextCase{"a, b", "a", 1},                  //
                                           TextCase{"\"a, b\"", "a, b", 6},           //
                                           TextCase{"\"a\" b", "a", 4},               //
                                           TextCase{"\"ab", "ab", 3},                 //
                                           TextCase{"a\"b", "a\"b", 3},               //
                                           TextCase{"\"\"", "", 2},                   //
                                           TextCase{" \"x\" \t", "x", 6},             //
                                           TextCase{"\t\na b ,c", "a b", 6},          //
                                           TextCase{"ab\t", "ab\t", 3},               //
                                           TextCase{"\" spaced \"", " spaced ", 10},  //
                                           TextCase{"\xE9t\xE9", "\xE9t\xE9", 3},     //
                                           TextCase{",", "", 0}));

// The blank at 4 is skipped and the item runs from 5 to the end of the text, so end is its length,
// 8.
TEST(ReadTextItemFromPosition, StartsWhereItIsTold) {
  TextItemReading reading = ReadTextItem("one, two", 4);
  EXPECT_EQ(reading.value, "two");
  EXPECT_EQ(reading.end, 8u);
}

}  // namespace
}  // namespace tabrxed
