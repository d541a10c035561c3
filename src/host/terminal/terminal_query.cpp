#include "host/terminal/terminal_query.h"

#include <unistd.h>

#include <chrono>

#include "host/terminal/fd_io.h"

namespace tabrxed {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The body of a status-string answer, "1$r" and the setting: for the cursor style "2 q".
std::optional<int> CursorStyleOf(std::string_view body) {
  if (!body.starts_with("1$r") || !body.ends_with(" q")) return std::nullopt;
  std::string_view digits = body.substr(3, body.size() - 5);
  if (digits.size() > 2) return std::nullopt;
  int style = 0;
  for (char c : digits) {
    if (!IsDigit(c)) return std::nullopt;
    style = style * 10 + (c - '0');
  }
  return style;
}

}  // namespace

std::string CursorStyleSequence(int style) { return "\x1b[" + std::to_string(style) + " q"; }

TerminalAnswers ReadTerminalAnswers(std::string_view bytes) {
  TerminalAnswers answers;
  std::size_t i = 0;
  while (i < bytes.size()) {
    std::string_view rest = bytes.substr(i);
    if (rest.starts_with("\x1bP")) {  // a status string, up to ESC backslash
      std::size_t end = rest.find("\x1b\\", 2);
      if (end == std::string_view::npos) break;
      if (auto style = CursorStyleOf(rest.substr(2, end - 2))) answers.cursor_style = style;
      i += end + 2;
      continue;
    }
    if (rest.starts_with("\x1b[?")) {  // the device attributes: digits and semicolons, then c
      std::size_t end = 3;
      while (end < rest.size() && (IsDigit(rest[end]) || rest[end] == ';')) ++end;
      if (end == rest.size()) break;
      if (rest[end] == 'c') {
        answers.complete = true;
        i += end + 1;
        continue;
      }
    }
    answers.typed += bytes[i];
    ++i;
  }
  // An answer cut short: its bytes are kept for the keys, which have no use for them.
  answers.typed.append(bytes.substr(i));
  return answers;
}

TerminalAnswers QueryCursorStyle(int input_fd, int output_fd, int timeout_ms) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  WriteAll(output_fd, kCursorStyleQuery);
  std::string bytes;
  for (;;) {
    TerminalAnswers answers = ReadTerminalAnswers(bytes);
    if (answers.complete) return answers;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0 || !WaitReadable(input_fd, static_cast<int>(left.count()))) {
      return answers;
    }
    char buffer[256];
    ssize_t n = ::read(input_fd, buffer, sizeof buffer);
    if (n <= 0) return answers;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
}

}  // namespace tabrxed
