#include "files/file_names.h"

#include <unistd.h>

#include <array>
#include <cstddef>
#include <optional>
#include <utility>

#include "common/ascii.h"

namespace tabrxed {
namespace {

using enum ErrorNumber;
constexpr std::size_t kNameBytes = 8;
constexpr std::size_t kExtensionBytes = 3;
constexpr std::size_t kCompleteNameBytes = 128;

// Lower-case accented letters of code page 437 and their capitals.
constexpr std::array<std::pair<unsigned char, unsigned char>, 8> kAccentedCapitals{{
    {0x87, 0x80},  // c cedilla
    {0x81, 0x9A},  // u diaeresis
    {0x82, 0x90},  // e acute
    {0x84, 0x8E},  // a diaeresis
    {0x86, 0x8F},  // a ring
    {0x91, 0x92},  // ae
    {0x94, 0x99},  // o diaeresis
    {0xA4, 0xA5},  // n tilde
}};

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsForbidden(char c) {
  if (static_cast<unsigned char>(c) < 32) return true;
  switch (c) {
    case '"':
    case '+':
    case ',':
    case ':':
    case ';':
    case '<':
    case '=':
    case '>':
    case '[':
    case ']':
    case '|':
    case '*':
    case '?':
      return true;
    default:
      return false;
  }
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string Upper(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = UpperCaseByte(c);
  return result;
}

// Blanks at the end of a name or an extension are the padding of a directory entry, not part
// of the name.
void DropTrailingBlanks(std::string& text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
}

// Cuts one part to 8 + 3; nothing when it breaks a rule.
std::optional<std::string> ShapePart(std::string_view part) {
  if (part == "." || part == "..") return std::string(part);
  if (part.empty() || part.front() == '.') return std::nullopt;
  const std::size_t point = part.find('.');
  std::string name(part.substr(0, point));
  std::string extension;
  if (name.size() > kNameBytes) {
    // The ninth byte starts the extension; a point typed later would be a second one.
    if (point != std::string_view::npos) return std::nullopt;
    extension = name.substr(kNameBytes);
    name.resize(kNameBytes);
  } else if (point != std::string_view::npos) {
    extension = std::string(part.substr(point + 1));
    if (extension.find('.') != std::string::npos) return std::nullopt;
  }
  if (extension.size() > kExtensionBytes) extension.resize(kExtensionBytes);
  DropTrailingBlanks(name);
  DropTrailingBlanks(extension);
  if (name.empty()) return std::nullopt;
  return extension.empty() ? name : name + "." + extension;
}

// The current directory as folders below the root, in upper case; empty when the host cannot
// tell it (the name then still opens relative to it).
std::vector<std::string> CurrentFolders() {
  std::vector<std::string> folders;
  std::string path(4096, '\0');
  if (::getcwd(path.data(), path.size()) == nullptr) return folders;
  path.resize(path.find('\0'));
  std::size_t start = 0;
  while (start < path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (end > start) {
      // The host's own names are UTF-8: only their ASCII letters are raised.
      std::string folder = path.substr(start, end - start);
      for (char& c : folder) c = AsciiUpper(c);
      folders.push_back(std::move(folder));
    }
    start = end + 1;
  }
  return folders;
}

std::string CompleteForm(const FileName& name) {
  std::vector<std::string> folders;
  if (!name.absolute) folders = CurrentFolders();
  for (const NamePart& part : name.parts) {
    if (part.upper == ".") continue;
    if (part.upper == "..") {
      if (!folders.empty()) folders.pop_back();  // the root is its own parent
      continue;
    }
    folders.push_back(part.upper);
  }
  std::string complete = "C:";
  if (folders.empty()) complete += '\\';
  for (const std::string& folder : folders) complete += '\\' + folder;
  return complete;
}

}  // namespace

char UpperCaseByte(char c) {
  if (c >= 'a' && c <= 'z') return AsciiUpper(c);
  for (auto [lower, capital] : kAccentedCapitals)
    if (static_cast<unsigned char>(c) == lower) return static_cast<char>(capital);
  return c;
}

FileNameRuling CompleteFileName(std::string_view typed) {
  FileNameRuling ruling;
  // Blanks in front of a name are not part of it.
  while (!typed.empty() && typed.front() == ' ') typed.remove_prefix(1);

  char drive = 'C';
  if (typed.size() >= 2 && typed[1] == ':' && IsLetter(typed[0])) {
    drive = UpperCaseByte(typed[0]);
    typed.remove_prefix(2);
  }
  for (char c : typed) {
    if (IsForbidden(c)) {
      ruling.error = kBadFileName;
      return ruling;
    }
  }

  FileName& name = ruling.name;
  name.absolute = !typed.empty() && IsSeparator(typed.front());
  if (name.absolute) typed.remove_prefix(1);
  for (;;) {
    std::size_t end = 0;
    while (end < typed.size() && !IsSeparator(typed[end])) ++end;
    std::optional<std::string> part = ShapePart(typed.substr(0, end));
    if (!part) {
      ruling.error = kBadFileName;
      return ruling;
    }
    name.parts.push_back(NamePart{*part, Upper(*part)});
    if (end == typed.size()) break;
    typed.remove_prefix(end + 1);
  }

  name.complete = CompleteForm(name);
  if (name.complete.size() > kCompleteNameBytes) {
    ruling.error = kBadFileName;
  } else if (drive != 'C') {
    ruling.error = kDeviceUnavailable;
  }
  return ruling;
}

}  // namespace tabrxed
