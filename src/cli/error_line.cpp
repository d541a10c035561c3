#include "cli/error_line.h"

#include <cstdio>

namespace tabrxed {
namespace {

// Bytes that mean nothing to a shell anywhere in a word; '~' and '#' only after its start.
// Bytes from 128 on are the parts of UTF-8 characters and are shown as they are.
bool TakenLiterally(unsigned char byte, bool first) {
  if (byte >= 0x80) return true;
  if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9'))
    return true;
  if (byte == '~' || byte == '#') return !first;
  return std::string_view("%+,-./:=@_").find(static_cast<char>(byte)) != std::string_view::npos;
}

bool IsControl(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

// $'...' for a control byte, in the escapes that bash and GNU tools use.
std::string DollarQuoted(unsigned char byte) {
  switch (byte) {
    case '\a':
      return "$'\\a'";
    case '\b':
      return "$'\\b'";
    case '\t':
      return "$'\\t'";
    case '\n':
      return "$'\\n'";
    case '\v':
      return "$'\\v'";
    case '\f':
      return "$'\\f'";
    case '\r':
      return "$'\\r'";
    default: {
      char text[8];
      std::snprintf(text, sizeof text, "$'\\%03o'", byte);
      return text;
    }
  }
}

}  // namespace

std::string QuotedName(std::string_view path) {
  bool literal = !path.empty();
  for (std::size_t i = 0; i < path.size() && literal; ++i)
    literal = TakenLiterally(static_cast<unsigned char>(path[i]), i == 0);
  if (literal) return std::string(path);
  std::string quoted;
  bool inside = false;  // within single quotes
  for (char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    if (IsControl(byte)) {
      if (inside) quoted += '\'';
      inside = false;
      quoted += DollarQuoted(byte);
    } else if (c == '\'') {
      quoted += inside ? "'\\'" : "\\'";
      inside = false;
    } else {
      if (!inside) quoted += '\'';
      inside = true;
      quoted += c;
    }
  }
  if (inside) quoted += '\'';
  return quoted.empty() ? "''" : quoted;
}

std::string ErrorLine(std::string_view subject, std::string_view message) {
  std::string line = "tabrxed: ";
  if (!subject.empty()) {
    line += subject;
    line += ": ";
  }
  line += message;
  line += '\n';
  return line;
}

}  // namespace tabrxed
