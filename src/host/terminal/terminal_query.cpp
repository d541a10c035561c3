#include "host/terminal/terminal_query.h"

#include <unistd.h>

#include <vector>

#include "common/wait_deadline.h"
#include "host/tty/fd_io.h"

namespace tabrxed {
namespace {

// The kitty graphics question: a one-pixel image that is only checked, never stored (a=q).
constexpr std::string_view kKittyQuestion = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The numbers of "12;3;45", nothing when anything else is in it.
std::optional<std::vector<int>> Numbers(std::string_view text) {
  std::vector<int> numbers{0};
  for (char c : text) {
    if (c == ';') {
      numbers.push_back(0);
    } else if (IsDigit(c) && numbers.back() < 100000) {
      numbers.back() = numbers.back() * 10 + (c - '0');
    } else {
      return std::nullopt;
    }
  }
  return numbers;
}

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

// A status string (ESC P) or an application string (ESC _) at the start of rest, up to ESC
// backslash, read into answers: the bytes it takes; nothing while it is cut short.
std::optional<std::size_t> ReadStringAnswer(std::string_view rest, TerminalAnswers* answers) {
  const std::size_t end = rest.find("\x1b\\", 2);
  if (end == std::string_view::npos) return std::nullopt;
  const std::string_view body = rest.substr(2, end - 2);
  if (rest[1] == 'P') {
    if (auto style = CursorStyleOf(body)) answers->cursor_style = style;
  } else if (body.starts_with("Gi=31;")) {
    answers->kitty = body == "Gi=31;OK";
  }
  return end + 2;
}

// The numbers of a control answer, read into answers where they are one that was asked for
// (`private_mode`: after "ESC [ ?"); false for any other.
bool ReadNumbersAnswer(bool private_mode, char final_byte, const std::vector<int>& numbers,
                       TerminalAnswers* answers) {
  if (private_mode && final_byte == 'c') {  // the device attributes
    for (std::size_t i = 1; i < numbers.size(); ++i) answers->sixel |= numbers[i] == 4;
    answers->complete = true;
    return true;
  }
  if (private_mode && final_byte == 'S') {
    // The graphics attributes: for the size 2; 0; width; height, or a failure 2; 3; 0.
    if (numbers.size() == 4 && numbers[0] == 2 && numbers[1] == 0) {
      answers->graphic_width = numbers[2];
      answers->graphic_height = numbers[3];
    }
    return true;
  }
  if (!private_mode && final_byte == 't' && numbers.size() == 3 && numbers[0] == 6) {
    // The cell size: 6; height; width t
    answers->cell_height = numbers[1];
    answers->cell_width = numbers[2];
    return true;
  }
  return false;
}

// A control answer (ESC [, digits and semicolons, then the final byte) at the start of rest,
// read into answers: the bytes it takes, 0 for none that was asked for; nothing while it is
// cut short.
std::optional<std::size_t> ReadControlAnswer(std::string_view rest, TerminalAnswers* answers) {
  const std::size_t start = rest.starts_with("\x1b[?") ? 3 : 2;
  std::size_t end = start;
  while (end < rest.size() && (IsDigit(rest[end]) || rest[end] == ';')) ++end;
  if (end == rest.size()) return std::nullopt;
  const std::optional<std::vector<int>> numbers = Numbers(rest.substr(start, end - start));
  if (!numbers || !ReadNumbersAnswer(start == 3, rest[end], *numbers, answers)) return 0;
  return end + 1;
}

}  // namespace

std::string TerminalQuestions(bool ask_kitty) {
  std::string questions = "\x1bP$q q\x1b\\";
  if (ask_kitty) questions += kKittyQuestion;
  questions += "\x1b[16t";    // the cell size in pixels
  questions += "\x1b[?2;1S";  // the largest sixel graphic
  questions += "\x1b[c";
  return questions;
}

std::string CursorStyleSequence(int style) { return "\x1b[" + std::to_string(style) + " q"; }

TerminalAnswers ReadTerminalAnswers(std::string_view bytes) {
  TerminalAnswers answers;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const std::string_view rest = bytes.substr(i);
    std::optional<std::size_t> taken = 0;
    if (rest.starts_with("\x1bP") || rest.starts_with("\x1b_")) {
      taken = ReadStringAnswer(rest, &answers);
    } else if (rest.starts_with("\x1b[")) {
      taken = ReadControlAnswer(rest, &answers);
    }
    if (!taken) break;
    if (*taken > 0) {
      i += *taken;
      continue;
    }
    answers.typed += bytes[i];
    ++i;
  }
  // An answer cut short: its bytes are kept for the keys, which have no use for them.
  answers.typed.append(bytes.substr(i));
  return answers;
}

TerminalAnswers QueryTerminal(int input_fd, int output_fd, int timeout_ms, bool ask_kitty) {
  const WaitDeadline deadline(timeout_ms);
  WriteAll(output_fd, TerminalQuestions(ask_kitty));
  std::string bytes;
  for (;;) {
    TerminalAnswers answers = ReadTerminalAnswers(bytes);
    if (answers.complete) return answers;
    const int left = deadline.Left();
    if (left == 0 || !WaitReadable(input_fd, left)) return answers;
    char buffer[256];
    ssize_t n = ::read(input_fd, buffer, sizeof buffer);
    if (n <= 0) return answers;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
}

}  // namespace tabrxed
