#include "files/typed_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "common/cp437.h"
#include "common/number_reading.h"
#include "files/channel_devices.h"
#include "files/home_folder.h"
#include "files/name_lookup.h"

namespace tabrxed {
namespace {

using enum ErrorNumber;

std::string HomeWithoutSlash() {
  std::string home = HomeFolder();
  while (!home.empty() && home.back() == '/') home.pop_back();
  return home;
}

// The host path that a typed name reaches, or nothing for a device or a refused name.
std::optional<std::string> HostPathOf(std::string_view typed) {
  if (typed.empty() || RecognizeDevice(typed)) return std::nullopt;
  const TypedFile file = FileOfTypedName(typed, true);
  if (file.error != kNone) return std::nullopt;
  return file.pc_name ? FindOnHost(*file.pc_name).path : file.linux_path;
}

// One file: the same inode where both exist, else the same path from the root.
bool SameFile(const std::string& a, const std::string& b) {
  struct stat first, second;
  const bool first_exists = ::stat(a.c_str(), &first) == 0;
  const bool second_exists = ::stat(b.c_str(), &second) == 0;
  if (first_exists || second_exists) {
    return first_exists && second_exists && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
  }
  std::error_code error;
  const auto normal = [&error](const std::string& path) {
    return std::filesystem::absolute(path, error).lexically_normal();
  };
  return normal(a) == normal(b) && !error;
}

// The typed line for a name (its code page bytes): as it stands, or in double quotes, where
// the item rules give the name back; nothing where neither does or it is too long.
std::optional<std::string> LineFor(const std::string& name) {
  for (const std::string& line : {name, "\"" + name + "\""}) {
    if (line.size() > kMaxTypedLine) return std::nullopt;
    const TextItemReading reading = ReadTextItem(line, 0);
    if (reading.end == line.size() && reading.value == name) return line;
  }
  return std::nullopt;
}

// The same path without its empty and "." parts ("a//./b" is "a/b"), which Linux passes over;
// ".." stays, as only the file system can tell where it leads.
std::string WithoutEmptyParts(const std::string& path) {
  std::string result = path.starts_with('/') ? "/" : "";
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string_view part = std::string_view(path).substr(start, end - start);
    if (!part.empty() && part != ".") {
      if (!result.empty() && result.back() != '/') result += '/';
      result += part;
    }
    start = end + 1;
  }
  if (path.ends_with('/') && !result.empty() && result.back() != '/') result += '/';
  return result.empty() ? "." : result;
}

// "//" before the last part: a part that the PC's rules refuse, and one "/" to Linux.
std::string WithDoubledLastSlash(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".//" + path;
  return path.substr(0, slash + 1) + path.substr(slash);
}

}  // namespace

std::string LinuxPathOf(std::string_view typed) {
  std::string path = Cp437ToUtf8(typed);
  // "\" separates folders here too, as in the PC's names: a name typed with one means them.
  std::replace(path.begin(), path.end(), '\\', '/');
  const std::string home = HomeFolder();
  // Without a home to stand for, "~" is a name like any other.
  if (!home.empty() && path == "~") return home;
  if (!home.empty() && path.starts_with("~/")) path = HomeWithoutSlash() + path.substr(1);
  return WithoutEmptyParts(path);
}

TypedFile FileOfTypedName(std::string_view typed, bool linux_paths) {
  TypedFile file;
  FileNameRuling ruling = CompleteFileName(typed);
  const bool refused = ruling.error == kBadFileName;
  if (ruling.error != kNone && !(refused && linux_paths)) {
    file.error = ruling.error;
    return file;
  }
  if (!refused && (!linux_paths || FindOnHost(ruling.name).folders_found)) {
    file.pc_name = std::move(ruling.name);
  } else {
    file.linux_path = LinuxPathOf(typed);
  }
  return file;
}

std::optional<std::string> TypedLineFor(const std::string& host_path) {
  if (host_path.empty()) return std::nullopt;
  std::error_code error;
  const std::string absolute = std::filesystem::absolute(host_path, error).lexically_normal();
  // A relative path as it stands, else from the home folder, else from the root.
  std::vector<std::string> candidates;
  if (host_path.front() != '/') candidates.push_back(host_path);
  const std::string home = HomeWithoutSlash();
  if (!error && !home.empty() && absolute.starts_with(home + "/"))
    candidates.push_back("~" + absolute.substr(home.size()));
  candidates.push_back(error ? host_path : absolute);

  for (bool doubled : {false, true}) {
    for (const std::string& candidate : candidates) {
      const std::string path = doubled ? WithDoubledLastSlash(candidate) : candidate;
      const std::optional<std::string> name = Utf8ToCp437(path);
      // A control code would be a key at the prompt, not a byte of the line.
      if (!name || std::any_of(name->begin(), name->end(),
                               [](char c) { return static_cast<unsigned char>(c) < 32; }))
        continue;
      const std::optional<std::string> line = LineFor(*name);
      if (!line) continue;
      const std::optional<std::string> reached = HostPathOf(*name);
      if (reached && SameFile(*reached, host_path)) return line;
    }
  }
  return std::nullopt;
}

}  // namespace tabrxed
