#include "common/number_reading.h"

#include <cstdint>
#include <string>

#include "common/ascii.h"

namespace tabrxed {
namespace {

using enum ErrorNumber;
// Digits beyond this many significant ones do not change the value.
constexpr std::size_t kSignificantDigits = 18;

// Blanks around a number or a text item.
bool IsOuterBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
// Inside a decimal number a carriage return is skipped as well.
bool IsInnerBlank(char c) { return IsOuterBlank(c) || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsTypeMark(char c) { return c == '%' || c == '&' || c == '!' || c == '#'; }

std::size_t SkipOuterBlanks(std::string_view text, std::size_t pos) {
  while (pos < text.size() && IsOuterBlank(text[pos])) ++pos;
  return pos;
}

std::size_t SkipInnerBlanks(std::string_view text, std::size_t pos) {
  while (pos < text.size() && IsInnerBlank(text[pos])) ++pos;
  return pos;
}

int DigitIn(char c, int base) {
  int value = -1;
  c = AsciiUpper(c);
  if (IsDigit(c)) value = c - '0';
  if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  return value < base ? value : -1;
}

// &H (hexadecimal), &O or a bare & (octal): no blanks inside, a 16-bit pattern.
NumberReading ReadBasedNumber(std::string_view text, std::size_t pos) {
  ++pos;  // the "&"
  int base = 8;
  if (pos < text.size() && AsciiUpper(text[pos]) == 'H') {
    base = 16;
    ++pos;
  } else if (pos < text.size() && AsciiUpper(text[pos]) == 'O') {
    ++pos;
  }
  std::uint32_t value = 0;
  bool too_big = false;
  for (int digit; pos < text.size() && (digit = DigitIn(text[pos], base)) >= 0; ++pos) {
    if (too_big) continue;
    value = value * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(digit);
    too_big = value > 0xFFFF;
  }
  NumberReading reading;
  if (pos < text.size() && IsTypeMark(text[pos])) {
    // A pattern of 16 bits is a whole number in range; only a larger one fails "%".
    if (text[pos] == '%' && too_big) reading.error = kTypeMismatch;
    ++pos;
  }
  if (reading.error == kNone && too_big) reading.error = kOverflow;
  if (reading.error == kNone)
    reading.value = static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
  reading.end = SkipOuterBlanks(text, pos);
  return reading;
}

// The exact decimal value digits x 10^exponent, digits without leading zeros.
struct DecimalValue {
  std::string digits;
  std::int64_t exponent = 0;
};

// Rounds half to even on the decimal digits themselves, so that no binary fraction creeps in.
// Sets *whole when the value has no fractional part; returns false when the magnitude is far
// too large for 16 bits.
bool RoundToWhole(const DecimalValue& number, std::int64_t* rounded, bool* whole) {
  *rounded = 0;
  *whole = true;
  if (number.digits.empty()) return true;
  const std::int64_t digit_count = static_cast<std::int64_t>(number.digits.size());
  const std::int64_t integer_digits = digit_count + number.exponent;
  if (integer_digits > 6) return false;  // 1000000 or more: no 16-bit value either way
  if (integer_digits < 0) {              // below 0.1: nearer to 0 than to 1
    *whole = false;
    return true;
  }
  std::int64_t integer = 0;
  for (std::int64_t i = 0; i < integer_digits; ++i)
    integer =
        integer * 10 + (i < digit_count ? number.digits[static_cast<std::size_t>(i)] - '0' : 0);
  std::string_view fraction;
  if (integer_digits < digit_count)
    fraction = std::string_view(number.digits).substr(static_cast<std::size_t>(integer_digits));
  *whole = fraction.find_first_not_of('0') == std::string_view::npos;
  if (!fraction.empty()) {
    bool up = fraction[0] > '5';
    if (fraction[0] == '5') {
      bool beyond_half = fraction.find_first_not_of('0', 1) != std::string_view::npos;
      up = beyond_half || integer % 2 == 1;
    }
    if (up) ++integer;
  }
  *rounded = integer;
  return true;
}

// The bytes of a decimal number, taken one at a time: blanks (a carriage return too) may stand
// between them. end is just past the last byte taken, next the byte to look at.
struct DecimalCursor {
  DecimalCursor(std::string_view text, std::size_t start)
      : text(text), end(start), next(SkipInnerBlanks(text, start)) {}
  bool Sees(char c) const { return next < text.size() && text[next] == c; }
  bool SeesDigit() const { return next < text.size() && IsDigit(text[next]); }
  bool SeesExponentLetter() const {
    return next < text.size() && (AsciiUpper(text[next]) == 'E' || AsciiUpper(text[next]) == 'D');
  }
  char Current() const { return text[next]; }
  void Take() {
    end = next + 1;
    next = SkipInnerBlanks(text, end);
  }

  std::string_view text;
  std::size_t end;
  std::size_t next;
};

// A + or -; whether it was a minus.
bool ReadSign(DecimalCursor& cursor) {
  if (!cursor.Sees('+') && !cursor.Sees('-')) return false;
  const bool negative = cursor.Sees('-');
  cursor.Take();
  return negative;
}

struct Mantissa {
  DecimalValue value;
  bool any_digit = false;
  bool has_point = false;
};

// Digits, a point and more digits. Digits beyond the significant ones still count for the
// magnitude.
Mantissa ReadMantissa(DecimalCursor& cursor) {
  Mantissa mantissa;
  DecimalValue& number = mantissa.value;
  auto add_digit = [&](char c, bool after_point) {
    mantissa.any_digit = true;
    if (number.digits.empty() && c == '0') {
      if (after_point) --number.exponent;
    } else if (number.digits.size() < kSignificantDigits) {
      number.digits += c;
      if (after_point) --number.exponent;
    } else if (!after_point) {
      ++number.exponent;
    }
  };
  while (cursor.SeesDigit()) {
    add_digit(cursor.Current(), false);
    cursor.Take();
  }
  if (cursor.Sees('.')) {
    mantissa.has_point = true;
    cursor.Take();
    while (cursor.SeesDigit()) {
      add_digit(cursor.Current(), true);
      cursor.Take();
    }
  }
  return mantissa;
}

// E or D, a sign and digits, added to the exponent of number; whether there was one.
bool ReadExponent(DecimalCursor& cursor, DecimalValue* number) {
  if (!cursor.SeesExponentLetter()) return false;
  cursor.Take();
  const bool negative = ReadSign(cursor);
  std::int64_t exponent = 0;
  while (cursor.SeesDigit()) {
    // Far beyond any 16-bit value either way; the cap keeps the sum in range.
    if (exponent < 1'000'000) exponent = exponent * 10 + (cursor.Current() - '0');
    cursor.Take();
  }
  number->exponent += negative ? -exponent : exponent;
  return true;
}

// The type mark right behind the number, if any, taken at *end: % wants a whole number in
// range, & one written without a point or an exponent; ! and # take any.
ErrorNumber ReadTypeMark(std::string_view text, std::size_t* end, bool whole_in_range,
                         bool written_whole) {
  if (*end >= text.size() || !IsTypeMark(text[*end])) return kNone;
  const char mark = text[(*end)++];
  if (mark == '%' && !whole_in_range) return kTypeMismatch;
  if (mark == '&' && !written_whole) return kTypeMismatch;
  return kNone;
}

// No digit at all: blanks, signs and points are taken up and the value is 0.
NumberReading NoNumber(std::string_view text, std::size_t start) {
  std::size_t pos = start;
  while (pos < text.size() &&
         (IsInnerBlank(text[pos]) || text[pos] == '+' || text[pos] == '-' || text[pos] == '.'))
    ++pos;
  return NumberReading{0, SkipOuterBlanks(text, pos), kNone};
}

NumberReading ReadDecimalNumber(std::string_view text, std::size_t start) {
  DecimalCursor cursor(text, start);
  const bool negative = ReadSign(cursor);
  Mantissa mantissa = ReadMantissa(cursor);
  if (!mantissa.any_digit) return NoNumber(text, start);
  const bool has_exponent = ReadExponent(cursor, &mantissa.value);

  std::int64_t magnitude = 0;
  bool whole = true;
  const bool in_reach = RoundToWhole(mantissa.value, &magnitude, &whole);
  const std::int64_t value = negative ? -magnitude : magnitude;
  const bool in_range = in_reach && value >= -32768 && value <= 32767;

  NumberReading reading;
  std::size_t end = cursor.end;
  reading.error = ReadTypeMark(text, &end, whole && in_range, !mantissa.has_point && !has_exponent);
  if (reading.error == kNone && !in_range) reading.error = kOverflow;
  if (reading.error == kNone) reading.value = static_cast<std::int16_t>(value);
  reading.end = SkipOuterBlanks(text, end);
  return reading;
}

}  // namespace

NumberReading ReadNumber(std::string_view text, std::size_t start) {
  std::size_t pos = SkipOuterBlanks(text, start);
  if (pos < text.size() && text[pos] == '&') return ReadBasedNumber(text, pos);
  return ReadDecimalNumber(text, pos);
}

TextItemReading ReadTextItem(std::string_view text, std::size_t start) {
  std::size_t pos = SkipOuterBlanks(text, start);
  TextItemReading reading;
  if (pos < text.size() && text[pos] == '"') {
    std::size_t close = text.find('"', pos + 1);
    if (close == std::string_view::npos) close = text.size();
    reading.value = std::string(text.substr(pos + 1, close - pos - 1));
    pos = close < text.size() ? close + 1 : close;
  } else {
    std::size_t comma = text.find(',', pos);
    if (comma == std::string_view::npos) comma = text.size();
    std::string_view item = text.substr(pos, comma - pos);
    std::size_t last = item.find_last_not_of(' ');
    item = last == std::string_view::npos ? std::string_view() : item.substr(0, last + 1);
    reading.value = std::string(item);
    pos = comma;
  }
  reading.end = SkipOuterBlanks(text, pos);
  return reading;
}

}  // namespace tabrxed
