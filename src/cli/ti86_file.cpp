/*
 * Turns one calculator variable into the bytes of a program file and back, using a C library that
 * is loaded at run time through a table of function pointers. Both directions first make sure of
 * that table, then set up a library content and a scratch file, because the library takes a path
 * and not a buffer. Writing fills the content, has the library write the file and reads its bytes
 * back; reading puts the bytes into the file, has the library parse it and checks the result. The
 * scratch file and the content are released by their destructors, also when an error is thrown.
 */
#include "cli/ti86_file.h"

#include <dlfcn.h>
#include <glib.h>
#include <stdlib.h>
#include <unistd.h>
// The library's headers are C: one of them uses C's restrict, which C++ spells so.
#define restrict __restrict
#include <tifiles.h>
#undef restrict

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include "common/error_stop.h"
#include "common/signal_guard.h"
#include "files/byte_io.h"
#include "files/host_errors.h"

namespace tabrxed {
namespace {

constexpr std::string_view kSignature = "**TI86**";
constexpr std::string_view kComment = "Tabrixel levels, written by tabrxed";
constexpr std::string_view kExpected = "a TI-86 program file that tabrxed wrote was expected";

// The functions of libtifiles that are used, and GLib's, through which it logs.
struct Tifiles {
  // The types come from the header's prototypes through decltype, which does not evaluate its
  // operand, so naming the functions here creates no link-time need for the library.
  decltype(&tifiles_content_create_regular) create_content;
  decltype(&tifiles_content_delete_regular) delete_content;
  decltype(&tifiles_ve_create_alloc_data) create_entry;
  decltype(&tifiles_content_add_entry) add_entry;
  decltype(&tifiles_file_write_regular) write;
  decltype(&tifiles_file_read_regular) read;
};

// Its warnings (a checksum that does not match, a file it cannot read) are the program's to
// tell, in its own words.
void Quiet(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

// Stores the symbol's address in function, cast to the type of the variable passed in; false when
// the symbol is missing, with function then null.
template <typename Function>
bool Find(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(::dlsym(library, name));
  return function != nullptr;
}

// libtifiles, loaded once and kept; nothing when it is not there.
const Tifiles* Library() {
  // The lambda runs on the first call only. A failure is kept too, so a library that was missing
  // once counts as missing for the rest of the run.
  static const std::optional<Tifiles> library = []() -> std::optional<Tifiles> {
    void* handle = ::dlopen(TABRXED_TIFILES_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return std::nullopt;
    Tifiles found;
    decltype(&tifiles_library_init) init;
    decltype(&g_log_set_default_handler) set_log_handler;
    // All the symbols must be there, or the library counts as missing; callers can then use each
    // pointer without a check. GLib's function is found through the same handle because dlsym also
    // searches the libraries that the handle depends on.
    if (!Find(handle, "tifiles_library_init", init) ||
        !Find(handle, "g_log_set_default_handler", set_log_handler) ||
        !Find(handle, "tifiles_content_create_regular", found.create_content) ||
        !Find(handle, "tifiles_content_delete_regular", found.delete_content) ||
        !Find(handle, "tifiles_ve_create_alloc_data", found.create_entry) ||
        !Find(handle, "tifiles_content_add_entry", found.add_entry) ||
        !Find(handle, "tifiles_file_write_regular", found.write) ||
        !Find(handle, "tifiles_file_read_regular", found.read))
      return std::nullopt;
    // Set before init, so that whatever init logs is silenced too.
    set_log_handler(&Quiet, nullptr);
    init();
    return found;
  }();
  return library ? &*library : nullptr;
}

const Tifiles& LoadedLibrary(const std::source_location& where) {
  const Tifiles* library = Library();
  if (library == nullptr)
    RaiseError(ErrorNumber::kAdvancedFeatureUnavailable,
               TABRXED_TIFILES_LIBRARY
               " (libtifiles), which writes and reads TI-86 program files, cannot be loaded",
               where);
  return *library;
}

// A temporary file named as libtifiles wants it, with the extension that tells the calculator,
// in TMPDIR (or /tmp); a signal does not leave it behind.
class ScratchFile {
 public:
  explicit ScratchFile(const std::source_location& where) : where_(where) {
    const char* folder = std::getenv("TMPDIR");
    path_ = std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") +
            "/tabrxed-XXXXXX" + std::string(kExtension);
    // Held across both the creation and the registration, so that no guarded signal falls between
    // them while the file exists but is not yet registered.
    GuardedSignalsHeld held;
    // mkstemps replaces the six X in place and needs the length of the suffix, here 4, to find
    // them in front of ".86p".
    fd_ = ::mkstemps(path_.data(), static_cast<int>(kExtension.size()));
    if (fd_ < 0) RaiseError(OutputOpenError(errno), where);
    RegisterTemporaryFile(path_.c_str());
  }
  // The signals are held again, so that the removal, the end of the registration and the close
  // happen as one step.
  ~ScratchFile() {
    GuardedSignalsHeld held;
    ::unlink(path_.c_str());
    UnregisterTemporaryFile(path_.c_str());
    ::close(fd_);
  }
  // Two objects with one path and descriptor would remove and close the same file twice.
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  const char* path() const { return path_.c_str(); }

  void Write(std::string_view bytes) {
    const ByteTransfer sent = WriteAllBytes(fd_, bytes);
    if (sent.count < bytes.size()) RaiseError(FileWriteError(sent.error), where_);
  }

  // What the file holds now, from its start.
  std::string Bytes() {
    std::string bytes;
    char block[4096];
    // Each pread names its own offset, so the descriptor's position, which Write moves, does not
    // matter. A file of 5000 bytes gives 4096 at 0, 904 at 4096 and 0 at 5000, which ends the
    // loop. An interrupted read is tried again at the same offset.
    for (off_t at = 0;;) {
      const ssize_t got = ::pread(fd_, block, sizeof block, at);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) RaiseError(FileReadError(errno), where_);
      if (got == 0) return bytes;
      bytes.append(block, static_cast<std::size_t>(got));
      at += got;
    }
  }

 private:
  static constexpr std::string_view kExtension = ".86p";
  std::source_location where_;
  std::string path_;
  int fd_ = -1;
};

// A content of libtifiles, deleted with it.
class Content {
 public:
  explicit Content(const Tifiles& library)
      : library_(library), content_(library.create_content(CALC_TI86)) {
    if (content_ == nullptr) throw std::bad_alloc();
  }
  ~Content() {
    if (content_ != nullptr) library_.delete_content(content_);
  }
  Content(const Content&) = delete;
  Content& operator=(const Content&) = delete;

  FileContent* get() { return content_; }
  // The library has released it.
  void Forget() { content_ = nullptr; }

 private:
  const Tifiles& library_;
  FileContent* content_;
};

// Gives every refusal the same opening, as in "a TI-86 program file that tabrxed wrote was
// expected: it holds 2 variables, not one".
[[noreturn]] void NotTabrxeds(const std::string& what, const std::source_location& where) {
  RaiseError(ErrorNumber::kInputPastEnd, std::string(kExpected) + ": " + what, where);
}

}  // namespace

std::string Ti86FileBytes(const Ti86Variable& variable, std::source_location where) {
  const Tifiles& library = LoadedLibrary(where);
  Content content(library);
  // Zeroed first, and filled at most up to the last byte but one, so the comment stays
  // zero-terminated.
  std::memset(content.get()->comment, 0, sizeof content.get()->comment);
  kComment.copy(content.get()->comment, sizeof content.get()->comment - 1);
  VarEntry* entry = library.create_entry(static_cast<std::uint32_t>(variable.data.size()));
  if (entry == nullptr) throw std::bad_alloc();
  // copy writes no terminator: the zero after the name must already be in the entry.
  variable.name.substr(0, VARNAME_MAX - 1).copy(entry->name, VARNAME_MAX - 1);
  entry->type = variable.type;
  entry->size = static_cast<std::uint32_t>(variable.data.size());
  std::copy(variable.data.begin(), variable.data.end(), entry->data);
  library.add_entry(content.get(), entry);
  ScratchFile file(where);
  if (library.write(file.path(), content.get(), nullptr) != 0)
    RaiseError(ErrorNumber::kDeviceIoError, "libtifiles could not write the program file", where);
  // The result is built before the destructors run, so the file is still there to be read.
  return file.Bytes();
}

Ti86Variable ReadTi86File(std::string_view bytes, std::source_location where) {
  const Tifiles& library = LoadedLibrary(where);
  ScratchFile file(where);
  file.Write(bytes);
  Content content(library);
  if (library.read(file.path(), content.get()) != 0) {
    content.Forget();  // a failed read releases the content, as libtifiles documents
    NotTabrxeds("the file is cut short or damaged", where);
  }
  const FileContent& read = *content.get();
  // Compared here as well, because a read that returns 0 is not taken as proof that the checksum
  // fits.
  if (read.checksum != read.stored_checksum)
    NotTabrxeds("its checksum does not match its data", where);
  // Must come before entries[0] is touched, which a file without variables would not have.
  if (read.num_entries != 1)
    NotTabrxeds("it holds " + std::to_string(read.num_entries) + " variables, not one", where);
  const VarEntry& entry = *read.entries[0];
  // The data is copied by its length, so zero bytes inside it survive, while the name ends at its
  // first zero. Both are copies, made before the content is deleted.
  return Ti86Variable{entry.name, entry.type,
                      std::string(reinterpret_cast<const char*>(entry.data), entry.size)};
}

bool IsTi86File(std::string_view bytes) { return bytes.starts_with(kSignature); }

}  // namespace tabrxed
