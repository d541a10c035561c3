// tabrxed: the level editor of Tabrixel. Reads the command line; without options it picks the
// host, creates the level set (from the level file named, if any, or the newest recovery file)
// and runs the main menu until the program ends; an export, a picture or the list of recovery
// files runs without any screen.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <new>
#include <string_view>
#include <vector>

#include "cli/batch_commands.h"
#include "cli/command_line.h"
#include "cli/recovery_commands.h"
#include "cli/usage_texts.h"
#include "common/error_numbers.h"
#include "common/signal_guard.h"
#include "editor/level_set.h"
#include "editor/main_menu.h"
#include "editor/report_segments.h"
#include "host/batch_host.h"
#include "host/host_choice.h"
#include "services/byte_io.h"
#include "services/error_stop.h"
#include "services/program_end.h"
#include "services/session.h"

namespace {

using namespace tabrxed;

// Standard input, output or error closed by whoever started us get /dev/null, before anything
// opens a file: otherwise the first file opened would take the place of one of them, and the
// console text or a report would be written into it.
void FillClosedStandardDescriptors() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int null = ::open("/dev/null", O_RDWR);
    if (null >= 0 && null != fd) {
      ::dup2(null, fd);
      ::close(null);
    }
  }
}

// Too little memory to start: the message alone, the screen untouched. The status says it
// failed.
int StartFailure() {
  static const char kText[] = "\r\nOut of memory\r\n";
  (void)!::write(STDOUT_FILENO, kText, sizeof kText - 1);
  return NumberOf(ErrorNumber::kOutOfMemory);
}

// The help or the version on standard output; an output that does not take it all is the
// error a gone standard output is everywhere.
int ShowOnStandardOutput(const std::string& text) {
  if (WriteAllBytes(STDOUT_FILENO, text).count == text.size()) return 0;
  return NumberOf(ErrorNumber::kDeviceIoError);
}

int UsageError(const std::string& problem) {
  (void)WriteAllBytes(STDERR_FILENO, UsageErrorText(problem));
  return kUsageErrorStatus;
}

// Runs a command with no screen, keyboard or terminal modes: a run-time error is reported on
// standard error and its number is the exit status.
int RunWithoutScreen(const std::function<void()>& command) {
  BatchHost host;
  ResetSession(&host, Redirection{.input = true, .output = true});
  SetSourceSegments(EditorSourceSegments());
  return RunProgram(command);
}

int RunMenu(LevelSet& levels) {
  std::unique_ptr<Host> host;
  Redirection redirection;
  try {
    redirection = DetectRedirection();
    host = ChooseHost(redirection);
    ResetSession(host.get(), redirection);
  } catch (const std::bad_alloc&) {
    if (host) host->Restore();
    return StartFailure();
  }
  return RunProgram([&] { MainMenu(levels); });
}

}  // namespace

int main(int argc, char** argv) {
  FillClosedStandardDescriptors();
  CommandLine line;
  try {
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    line = ParseCommandLine(arguments);
  } catch (const std::bad_alloc&) {
    return StartFailure();
  }
  InstallSignalGuard();
  switch (line.command) {
    case Command::kHelp:
      return ShowOnStandardOutput(HelpText());
    case Command::kVersion:
      return ShowOnStandardOutput(VersionText());
    case Command::kUsageError:
      return UsageError(line.problem);
    case Command::kExport:
      return RunWithoutScreen([&] { ExportCommand(line); });
    case Command::kPicture:
      return RunWithoutScreen([&] { PictureCommand(line); });
    case Command::kListRecovered:
      return RunWithoutScreen([] { ListRecoveredCommand(); });
    case Command::kRecover:
    case Command::kMenu:
      break;
  }
  LevelSet levels;
  if (line.command == Command::kRecover) {
    const int status = RunWithoutScreen([&] { RecoverCommand(levels); });
    if (status != 0) return status;
  } else if (line.level_file) {
    // Before any screen opens, so that a file that cannot be read stops a plain run.
    const int status = RunWithoutScreen([&] { LoadLevelFile(levels, *line.level_file); });
    if (status != 0) return status;
  }
  return RunMenu(levels);
}
