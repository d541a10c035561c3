#include "files/name_lookup.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <memory>
#include <optional>
#include <string_view>

#include "common/cp437.h"

namespace tabrxed {
namespace {

// A host name in upper-case code-page bytes, for comparing without regard to case; nothing
// when it has no code-page form.
std::optional<std::string> UpperCodePageForm(std::string_view host) {
  std::optional<std::string> bytes = Utf8ToCp437(host);
  if (bytes)
    for (char& c : *bytes) c = UpperCaseByte(c);
  return bytes;
}

bool Exists(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0;
}

struct DirCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};

// The entry of folder that the part names: the name as typed, else in upper case, else the
// first (in byte order) that matches without regard to case. Nothing when none does; missing
// is set when the folder itself cannot be found.
std::optional<std::string> MatchPart(const std::string& folder, const NamePart& part,
                                     bool* missing) {
  const std::string as_typed = HostBytes(part.typed);
  const std::string in_upper = HostBytes(part.upper);
  const std::string prefix = folder.empty() ? std::string() : folder + "/";
  std::unique_ptr<DIR, DirCloser> dir(::opendir(folder.empty() ? "." : folder.c_str()));
  if (!dir) {
    *missing = errno == ENOENT || errno == ENOTDIR;
    // A folder that may be searched but not listed: only the exact forms can be tried.
    if (!*missing) {
      if (Exists(prefix + as_typed)) return as_typed;
      if (Exists(prefix + in_upper)) return in_upper;
    }
    return std::nullopt;
  }
  bool upper_seen = false;
  std::optional<std::string> other;
  while (const dirent* entry = ::readdir(dir.get())) {
    std::string_view entry_name = entry->d_name;
    if (entry_name == as_typed) return as_typed;
    if (entry_name == in_upper) {
      upper_seen = true;
      continue;
    }
    if (std::optional<std::string> form = UpperCodePageForm(entry_name);
        form && *form == part.upper && (!other || entry_name < *other)) {
      other = std::string(entry_name);
    }
  }
  if (upper_seen) return in_upper;
  return other;
}

}  // namespace

std::string HostBytes(const std::string& part) { return Cp437ToUtf8(part); }

HostName FindOnHost(const FileName& name) {
  HostName found;
  std::string path = name.absolute ? "/" : "";
  auto append = [&path](const std::string& piece) {
    if (!path.empty() && path.back() != '/') path += '/';
    path += piece;
  };
  for (const NamePart& part : name.parts) {
    if (part.typed == "." || part.typed == "..") {
      append(part.typed);
      continue;
    }
    std::optional<std::string> entry;
    if (found.folders_found) {
      bool missing = false;
      entry = MatchPart(path, part, &missing);
      if (missing) found.folders_found = false;
    }
    append(entry ? *entry : HostBytes(part.typed));
  }
  found.path = path;
  return found;
}

}  // namespace tabrxed
