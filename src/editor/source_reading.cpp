#include "editor/source_reading.h"

#include <algorithm>
#include <array>
#include <climits>
#include <span>
#include <vector>

#include "common/error_stop.h"
#include "editor/map_bytes.h"
#include "editor/shell_templates.h"

namespace tabrxed {
namespace {

constexpr char kEndOfDosText = 26;
constexpr std::size_t kShownBytes = 40;  // of a line that a detail quotes

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

constexpr char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// A line as the assembler compares it: blanks dropped and letters in lower case, both outside
// double quotes only.
std::string Normalized(std::string_view text) {
  std::string normal;
  bool quoted = false;
  for (char c : text) {
    if (c == '"') quoted = !quoted;
    if (quoted || c == '"') {
      normal += c;
    } else if (!IsBlank(c)) {
      normal += AsciiLower(c);
    }
  }
  return normal;
}

struct Line {
  int number;            // counted from 1, empty lines included
  std::string_view raw;  // without its line end
  std::string normal;
};

// The lines that hold more than blanks, up to a byte 26.
std::vector<Line> SourceLines(std::string_view bytes) {
  bytes = bytes.substr(0, bytes.find(kEndOfDosText));
  std::vector<Line> lines;
  int number = 0;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    std::string_view raw = bytes.substr(0, end);
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    if (raw.ends_with('\r')) raw.remove_suffix(1);
    ++number;
    if (std::string normal = Normalized(raw); !normal.empty())
      lines.push_back({number, raw, std::move(normal)});
  }
  return lines;
}

// A line as a detail quotes it: its start, its bytes outside printable ASCII as "?".
std::string Shown(std::string_view raw) {
  while (!raw.empty() && IsBlank(raw.front())) raw.remove_prefix(1);
  std::string shown = "'";
  for (char c : raw.substr(0, kShownBytes)) shown += c >= ' ' && c <= '~' ? c : '?';
  shown += raw.size() > kShownBytes ? "...'" : "'";
  return shown;
}

// Walks the lines of one source against its shell's fixed lines.
class SourceReader {
 public:
  SourceReader(std::string_view bytes, ShellTarget target)
      : lines_(SourceLines(bytes)), target_(target), shell_(TemplateFor(target)) {}

  ExportedLevels Read() {
    ExportedLevels read;
    ExpectLines(shell_.lines_before_title);
    read.title = Title();
    ExpectLines(shell_.lines_after_title);
    const bool has_message = Looking(shell_.display_lines.front());
    if (has_message) ExpectLines(shell_.display_lines);
    ExpectLines(shell_.loader_lines);
    read.levels = Map();
    if (has_message) {
      Expect("smsg:");
      read.message = Message();
    }
    Expect(".end");
    return read;
  }

 private:
  [[noreturn]] void Refuse(const std::string& detail) {
    RaiseError(ErrorNumber::kInputPastEnd, detail);
  }

  // "where a Usgard source has ' ld bc,96'" for the fixed line expected.
  std::string WhereASourceHas(std::string_view expected) const {
    return "where a " + std::string(SourceName(target_)) + " has " + Shown(expected);
  }

  const Line& Current(std::string_view expected) {
    if (next_ == lines_.size()) Refuse("the file ends " + WhereASourceHas(expected));
    return lines_[next_];
  }

  bool Looking(std::string_view expected) const {
    return next_ < lines_.size() && lines_[next_].normal == Normalized(expected);
  }

  void Expect(std::string_view expected) {
    const Line& line = Current(expected);
    if (line.normal != Normalized(expected))
      Refuse("line " + std::to_string(line.number) + " holds " + Shown(line.raw) + " " +
             WhereASourceHas(expected));
    ++next_;
  }

  void ExpectLines(std::span<const std::string_view> expected) {
    for (std::string_view line : expected)
      if (!Normalized(line).empty()) Expect(line);
  }

  // The title between the opening and the closing byte of the title line's fixed texts (the
  // last of the prefix, the first of the suffix), taken as it stands.
  std::string Title() {
    const std::string_view prefix = shell_.title_prefix;
    const std::string_view suffix = shell_.title_suffix;
    const std::string example = std::string(prefix) + "..." + std::string(suffix);
    const Line& line = Current(example);
    const std::size_t open = line.raw.find(prefix.back());
    const std::size_t close = line.raw.rfind(suffix.front());
    if (open == std::string_view::npos || close == std::string_view::npos || close <= open ||
        Normalized(line.raw.substr(0, open)) != Normalized(prefix.substr(0, prefix.size() - 1)) ||
        Normalized(line.raw.substr(close + 1)) != Normalized(suffix.substr(1)))
      Refuse("line " + std::to_string(line.number) + " holds " + Shown(line.raw) + " " +
             WhereASourceHas(example));
    ++next_;
    return std::string(line.raw.substr(open + 1, close - open - 1));
  }

  // The values of the ".db" lines from here on, up to the first line of another kind.
  std::vector<int> ByteValues() {
    std::vector<int> values;
    for (; next_ < lines_.size() && lines_[next_].normal.starts_with(".db"); ++next_) {
      const Line& line = lines_[next_];
      std::string_view list = std::string_view(line.normal).substr(3);
      for (;;) {
        const std::size_t comma = list.find(',');
        const std::string_view item = list.substr(0, comma);
        const std::optional<int> value = AssemblerNumber(item);
        const std::string where = " on line " + std::to_string(line.number);
        if (!value) Refuse(Shown(item) + where + " is not a byte value");
        if (*value < 0 || *value > 255)
          RaiseError(ErrorNumber::kOverflow,
                     "the value " + Shown(item) + where + " is no byte, which holds 0 to 255");
        values.push_back(*value);
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
      }
    }
    return values;
  }

  LevelSet Map() {
    const std::vector<int> values = ByteValues();
    if (values.size() != kMapByteCount)
      Refuse("the map holds " + std::to_string(values.size()) +
             " bytes, where a source's map has " + std::to_string(kMapByteCount));
    MapBytes map;
    for (std::size_t i = 0; i < map.size(); ++i) map[i] = static_cast<std::uint8_t>(values[i]);
    return UnpackMap(map);
  }

  // The message's bytes, ended by the 0 of the terminator line.
  std::string Message() {
    const std::vector<int> values = ByteValues();
    if (values.empty() || values.back() != 0)
      Refuse("the message does not end with " + Shown(shell_.message_terminator));
    return std::string(values.begin(), values.end() - 1);
  }

  std::vector<Line> lines_;
  std::size_t next_ = 0;
  ShellTarget target_;
  const ShellTemplate& shell_;
};

constexpr std::array kTargets{ShellTarget::kUsgard, ShellTarget::kRigel, ShellTarget::kTi86};

// The value of digits in a base, or nothing when one is not a digit of it.
std::optional<int> Digits(std::string_view digits, int base) {
  if (digits.empty()) return std::nullopt;
  // 64 bits wherever long has only 32 (the browser build): INT_MAX times 16 must not overflow.
  long long value = 0;
  for (char c : digits) {
    c = AsciiLower(c);
    const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : 99;
    if (digit >= base) return std::nullopt;
    value = std::min<long long>(value * base + digit, INT_MAX);
  }
  return static_cast<int>(value);
}

}  // namespace

std::string_view SourceName(ShellTarget target) {
  switch (target) {
    case ShellTarget::kUsgard:
      return "Usgard source";
    case ShellTarget::kRigel:
      return "Rigel source";
    case ShellTarget::kTi86:
      break;
  }
  return "TI-86 source";
}

std::optional<ShellTarget> SourceTarget(std::string_view bytes) {
  const std::vector<Line> lines = SourceLines(bytes);
  if (lines.empty()) return std::nullopt;
  for (ShellTarget target : kTargets) {
    if (lines.front().normal == Normalized(TemplateFor(target).lines_before_title.front()))
      return target;
  }
  return std::nullopt;
}

ExportedLevels ReadSource(std::string_view bytes, ShellTarget target) {
  return SourceReader(bytes, target).Read();
}

std::optional<int> AssemblerNumber(std::string_view text) {
  const bool negative = text.starts_with('-');
  if (negative) text.remove_prefix(1);
  std::optional<int> value;
  if (text.starts_with('$')) {
    value = Digits(text.substr(1), 16);
  } else if (text.starts_with("0x") || text.starts_with("0X")) {
    value = Digits(text.substr(2), 16);
  } else if (text.starts_with('%')) {
    value = Digits(text.substr(1), 2);
  } else if (text.ends_with('h') || text.ends_with('H')) {
    value = Digits(text.substr(0, text.size() - 1), 16);
  } else {
    value = Digits(text, 10);
  }
  if (value && negative) value = -*value;
  return value;
}

}  // namespace tabrxed
