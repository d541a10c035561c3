#include "fuzz_support.h"

#include <dirent.h>
#include <fcntl.h>
#include <sanitizer/common_interface_defs.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "files/channel_devices.h"

namespace tabrxed::fuzzing {
namespace {

std::string folder;
bool skip_pauses = false;

}  // namespace

void Require(bool holds, const char* rule) {
  if (holds) return;
  // Standard error may be closed for the target (libFuzzer's -close_fd_mask); the sanitizer's
  // report goes where libFuzzer's own output goes.
  const std::string message = std::string("rule broken: ") + rule;
  std::fprintf(stderr, "%s\n", message.c_str());
  __sanitizer_report_error_summary(message.c_str());
  std::abort();
}

FuzzHost::FuzzHost(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\0') {
      script_.Push({HostEvent::Kind::kKey, std::string(1, bytes[i])});
      continue;
    }
    if (++i == bytes.size()) break;  // a NUL as the last byte names no key
    const auto second = static_cast<unsigned char>(bytes[i]);
    if (second == 255) {
      script_.Push({HostEvent::Kind::kBreak, {}});
    } else if (second == 254) {
      script_.Pause();
    } else if (second == 253) {
      if (i + 3 >= bytes.size()) break;
      // Around the canvas and a little beyond each edge.
      const auto x = static_cast<unsigned char>(bytes[i + 1]);
      const auto y = static_cast<unsigned char>(bytes[i + 2]);
      const auto buttons = static_cast<unsigned char>(bytes[i + 3]);
      script_.Push(
          HostEvent(PointerState{2 * x - 96, y - 28, (buttons & 1) != 0, (buttons & 2) != 0}));
      i += 3;
    } else {
      script_.Push({HostEvent::Kind::kKey, std::string{'\0', static_cast<char>(second)}});
    }
  }
}

HostEvent FuzzHost::WaitEvent(int timeout_ms) { return script_.Next(timeout_ms); }

void FuzzHost::WriteConsole(std::string_view bytes) {
  if (console_written_ >= console_limit || bytes.size() > console_limit - console_written_) {
    console_written_ = console_limit;
    throw ConsoleOutputFailure{EPIPE};
  }
  console_written_ += bytes.size();
}

void EnterFuzzFolder() {
  if (!folder.empty()) return;
  // In memory where the machine has it: saves sync their files, which a disk makes slow.
  for (const char* base : {"/dev/shm", "/tmp"}) {
    std::string name = std::string(base) + "/FZXXXXXX";
    if (::mkdtemp(name.data()) == nullptr) continue;
    folder = name;
    break;
  }
  Require(!folder.empty(), "a folder to work in");
  Require(::chdir(folder.c_str()) == 0, "the folder as the current directory");
  // No such folder exists, and no run can make one: these ports are all missing.
  DevicePaths& paths = HostDevicePaths();
  for (std::size_t i = 0; i < paths.printers.size(); ++i)
    paths.printers[i] = folder + "/no-devices/lp" + std::to_string(i);
  for (std::size_t i = 0; i < paths.serial_ports.size(); ++i)
    paths.serial_ports[i] = folder + "/no-devices/ttyS" + std::to_string(i);
  paths.console_fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  Require(paths.console_fd >= 0, "/dev/null for CONS:");
  // The program writes last words to standard output when it ends; they are not wanted here.
  const int null_output = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  Require(null_output >= 0 && ::dup2(null_output, STDOUT_FILENO) == STDOUT_FILENO,
          "/dev/null as standard output");
  ::close(null_output);
  // Levels that a run keeps for recovery stay in the folder too, never in a home.
  Require(::setenv("XDG_STATE_HOME", (folder + "/state").c_str(), 1) == 0, "a state folder");
  skip_pauses = true;
  std::atexit([] {
    ClearFuzzFolder();
    (void)::rmdir(folder.c_str());
  });
}

void ClearFuzzFolder() {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    (void)::unlink((folder + "/" + name).c_str());
  }
  ::closedir(dir);
  std::error_code ignored;
  std::filesystem::remove_all(folder + "/state", ignored);
}

void WriteFuzzFile(const std::string& name, std::string_view bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  Require(static_cast<bool>(out), "a file written for the run");
}

std::string ReadFuzzFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace tabrxed::fuzzing

// The program waits a quarter of a second before "Hit any key" so that keys typed while a report
// was written are not taken as the answer. The fuzz targets skip that pause on their own thread;
// every other thread (libFuzzer's) sleeps as asked.
extern "C" int nanosleep(const timespec* request, timespec* remaining) {
  if (tabrxed::fuzzing::skip_pauses && ::gettid() == ::getpid()) return 0;
  return static_cast<int>(::syscall(SYS_nanosleep, request, remaining));
}
