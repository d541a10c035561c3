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
#include <optional>
#include <string_view>
#include <vector>

#include "cli/batch_commands.h"
#include "cli/command_line.h"
#include "cli/error_line.h"
#include "cli/recovery_commands.h"
#include "cli/usage_texts.h"
#include "common/error_numbers.h"
#include "common/error_stop.h"
#include "common/signal_guard.h"
#include "editor/editor_state.h"
#include "editor/level_set.h"
#include "editor/main_menu.h"
#include "editor/report_segments.h"
#include "files/byte_io.h"
#include "host/batch_host.h"
#include "host/host_choice.h"
#include "program/program_end.h"
#include "program/session.h"

namespace {

using namespace tabrxed;

// Standard input, output or error closed by whoever started us get /dev/null, before anything
// opens a file: otherwise the first file opened would take the place of one of them, and the
// console text or a report would be written into it. A command's output must not vanish
// unseen into it, though: a closed standard output is /dev/null opened for reading only
// there, whose writes fail as those to a gone output do. A menu session writes into nothing.
void FillClosedStandardDescriptors(bool output_refuses_writes) {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const bool read_only = fd == STDOUT_FILENO && output_refuses_writes;
    const int null = ::open("/dev/null", read_only ? O_RDONLY : O_RDWR);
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

int UsageError(const std::string& problem) {
  (void)WriteAllBytes(STDERR_FILENO, UsageErrorText(problem));
  return kUsageErrorStatus;
}

// Runs a command with no screen, keyboard or terminal modes: a run-time error is told in one
// line on standard error, naming the file that the command was working on, and its number is
// the exit status.
int RunWithoutScreen(const std::function<void(CommandSubject&)>& command) {
  BatchHost host;
  Session session(&host, Redirection{.input = true, .output = true});
  SetSourceSegments(EditorSourceSegments());
  CommandSubject subject;
  return RunProgram([&] { command(subject); },
                    [&](const RunTimeError& error) {
                      (void)WriteAllBytes(STDERR_FILENO, ErrorLine(subject, ErrorMessage(error)));
                    });
}

int RunMenu(LevelSet& levels, EditorState& editor, const PictureChoice& choice) {
  std::unique_ptr<Host> host;
  std::optional<Session> session;
  try {
    const Redirection redirection = DetectRedirection();
    host = ChooseHost(redirection, choice);
    session.emplace(host.get(), redirection);
  } catch (const std::bad_alloc&) {
    if (host) host->Restore();
    return StartFailure();
  }
  return RunProgram([&] { MainMenu(levels, editor); });
}

}  // namespace

int main(int argc, char** argv) {
  CommandLine line;
  try {
    // Reading the arguments opens nothing, so it may come before the descriptors are filled.
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    line = ParseCommandLine(arguments);
  } catch (const std::bad_alloc&) {
    FillClosedStandardDescriptors(false);
    return StartFailure();
  }
  FillClosedStandardDescriptors(line.command != Command::kMenu);
  InstallSignalGuard();
  switch (line.command) {
    case Command::kHelp:
      return RunWithoutScreen(
          [](CommandSubject& subject) { ShowTextCommand(HelpText(), subject); });
    case Command::kVersion:
      return RunWithoutScreen(
          [](CommandSubject& subject) { ShowTextCommand(VersionText(), subject); });
    case Command::kUsageError:
      return UsageError(line.problem);
    case Command::kExport:
      return RunWithoutScreen([&](CommandSubject& subject) { ExportCommand(line, subject); });
    case Command::kPicture:
      return RunWithoutScreen([&](CommandSubject& subject) { PictureCommand(line, subject); });
    case Command::kStats: {
      bool warns = false;
      const int status =
          RunWithoutScreen([&](CommandSubject& subject) { warns = StatsCommand(line, subject); });
      return status == 0 && warns ? kStatsWarningStatus : status;
    }
    case Command::kListRecovered:
      return RunWithoutScreen([](CommandSubject& subject) { ListRecoveredCommand(subject); });
    case Command::kRecover:
    case Command::kMenu:
      break;
  }
  LevelSet levels;
  EditorState editor;  // the current file and the stored set go from the command to the menu
  if (line.command == Command::kRecover) {
    const int status =
        RunWithoutScreen([&](CommandSubject& subject) { RecoverCommand(levels, editor, subject); });
    if (status != 0) return status;
  } else if (line.level_file) {
    // Before any screen opens, so that a file that cannot be read stops a plain run.
    const int status = RunWithoutScreen([&](CommandSubject& subject) {
      OpenFileCommand(levels, *line.level_file, editor, subject);
    });
    if (status != 0) return status;
  }
  return RunMenu(levels, editor, line.picture_choice);
}
