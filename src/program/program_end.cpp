#include "program/program_end.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <new>
#include <string>
#include <thread>

#include "common/error_stop.h"
#include "common/signal_guard.h"
#include "files/byte_io.h"
#include "files/text_channel.h"
#include "program/session.h"
#include "program/unsaved_work.h"
#include "screen/console.h"
#include "screen/key_buffer.h"
#include "screen/screen_state.h"

namespace tabrxed {
namespace {

// What the user must still be able to read once the screen has been given back.
std::string& LastWords() { return CurrentSession().last_words; }

// Standard output, or standard error when standard output takes the bytes no more.
void WriteToStandardOutput(const std::string& bytes) {
  ByteTransfer sent = WriteAllBytes(STDOUT_FILENO, bytes);
  if (sent.count < bytes.size())
    (void)WriteAllBytes(STDERR_FILENO, std::string_view(bytes).substr(sent.count));
}

// The line that tells where the unsaved levels are kept, once the screen has been given back:
// on standard output, and on standard error too when standard output is not a terminal (the
// console text of the keyboard host going to a file, a window whose output goes elsewhere),
// so that the person at the keyboard still reads it. Standard error gets it with a Linux line
// end, and not twice when both streams are the same file.
void TellWhereKept(const std::string& line, bool within_line) {
  WriteToStandardOutput((within_line ? "\r\n" : "") + line);
  if (::isatty(STDOUT_FILENO)) return;
  struct stat output, error;
  if (::fstat(STDOUT_FILENO, &output) == 0 && ::fstat(STDERR_FILENO, &error) == 0 &&
      output.st_dev == error.st_dev && output.st_ino == error.st_ino)
    return;
  std::string_view text = line;
  if (text.ends_with("\r\n")) text.remove_suffix(2);
  (void)WriteAllBytes(STDERR_FILENO, std::string(text) + "\n");
}

// The report line on the console; when the console can no longer be written (standard output
// gone), on standard error instead, so that the failure is still told.
void ShowReportLine(const std::string& line) {
  try {
    ConsoleLineEnd();
    WriteConsoleText(line);
    ConsoleLineEnd();
  } catch (const RunTimeError&) {
    (void)WriteAllBytes(STDERR_FILENO, "\r\n" + line + "\r\n");
  }
}

void WriteReport(const RunTimeError& error) {
  std::string line = ReportLine(error);
  ShowReportLine(line);
  LastWords() += "\r\n" + line + "\r\n";
}

// Keys typed while the report was written must not answer the prompt: a short sleep lets them
// arrive, then they are dropped.
// Returns whether the key was Ctrl+Break.
bool AwaitFreshKey() {
  std::this_thread::sleep_for(std::chrono::milliseconds(250));
  DiscardKeys();
  return NextKeyEvent().is_break;
}

// The program's last chance when its host is lost beyond return: the work is kept and the
// line that says where goes out; the host then ends the process.
void LastChance() {
  const std::string line = KeepUnsavedWork();
  if (!line.empty()) TellWhereKept(line, false);
}

// How the body of the program ended, and what that leaves to do.
struct Ending {
  int status = 0;
  bool message_pending = false;  // a report or "*Break*" for the user to read
  bool gone = false;             // the window or the terminal: no key can be waited for
  bool keep_work = true;         // no window closed by the user's own choice
  bool confirmed = false;        // the user confirmed leaving
  int end_signal = 0;
};

void TellError(Ending& ending, const ErrorReporter& tell, const RunTimeError& error) {
  ending.status = NumberOf(error.number);
  ending.message_pending = true;
  tell(error);
}

// Runs the body and catches every way it can end.
Ending RunBody(const std::function<void()>& body, const ErrorReporter& tell) {
  Ending ending;
  try {
    body();
    // A body ends by returning as the user chose: the menu on a confirmed exit (no exception,
    // whose first throw costs a batch session a tenth of its time), a command when it is done.
    ending.confirmed = true;
  } catch (const RunTimeError& error) {
    TellError(ending, tell, error);
  } catch (const std::bad_alloc&) {
    TellError(ending, tell,
              RunTimeError{ErrorNumber::kOutOfMemory, std::source_location::current()});
  } catch (const ProgramEnd& end) {
    using enum ProgramEnd::Reason;
    if (end.reason == kBreak) {
      ending.message_pending = true;
      LastWords() += "*Break*\r\n";
    }
    ending.gone = end.reason == kClosed || end.reason == kLost;
    ending.keep_work = end.reason != kClosed;
    ending.confirmed = end.reason == kConfirmed;
    if (end.reason == kSignal) ending.end_signal = end.signal_number;
  }
  return ending;
}

// The closing actions. A failure while closing is reported like any other; the failed channel
// is gone by then, so the next round ends.
void RunClosing(Ending& ending, const ErrorReporter& tell) {
  for (int round = 0; round < 4; ++round) {
    try {
      RunClosingActions();
      return;
    } catch (const RunTimeError& error) {
      TellError(ending, tell, error);
    }
  }
}

// A report or "*Break*" stays on the screen until a key is pressed.
void AwaitLastKey() {
  try {
    ConsoleLineEnd();
    WriteConsoleText("Hit any key to return to system");
    AwaitFreshKey();
    ConsoleLineEnd();
  } catch (...) {
    // The key wait ends with the input, the window or a signal: the program ends either way.
  }
}

// The screen goes back to the terminal or the desktop; then the user reads what must not be
// lost with it: the last words, and where the unsaved work is kept.
void GiveBackScreen(const std::string& kept) {
  CurrentHost().Restore();
  if (CurrentHost().ShowsScreen() && !LastWords().empty()) WriteToStandardOutput(LastWords());
  if (!kept.empty()) {
    // Console text on standard output may have stopped within a line ("*Break*").
    const bool within_line = !CurrentHost().ShowsScreen() && Screens().text.column() > 1;
    TellWhereKept(kept, within_line);
  }
}

}  // namespace

int RunProgram(const std::function<void()>& body, const ErrorReporter& report) {
  const ErrorReporter tell = report ? report : ErrorReporter(&WriteReport);
  if (!InputRedirected()) CurrentHost().WatchEndSignals(DeferEndSignals());
  CurrentHost().SetLastChance(&LastChance);
  LastWords().clear();  // a run in-process after another (tests, fuzzing) starts with none
  Ending ending = RunBody(body, tell);
  // Kept before anything else can go wrong or wait; told after the report.
  const std::string kept = ending.keep_work ? KeepUnsavedWork(ending.confirmed) : std::string();
  RunClosing(ending, tell);
  if (ending.message_pending && !ending.gone && !InputRedirected() && !OutputRedirected())
    AwaitLastKey();
  GiveBackScreen(kept);
  if (ending.end_signal == 0) ending.end_signal = PendingEndSignal();
  if (ending.end_signal != 0) EndBySignal(ending.end_signal);
  return ending.status;
}

void RunMenuChoice(const std::function<void()>& choice, const std::function<void()>& restore) {
  if (InputRedirected()) {
    choice();
    return;
  }
  try {
    choice();
  } catch (const RunTimeError& error) {
    // The choice's channels go; a failure to send what a device still held goes with them, so
    // that the choice's own error is the one reported.
    try {
      AbandonAllChannels();
    } catch (const RunTimeError&) {
    }
    ShowReportLine(ReportLine(error));
    ConsoleLineEnd();
    WriteConsoleText("Hit any key to return to menu");
    if (AwaitFreshKey()) BreakProgram();
    restore();
  }
}

}  // namespace tabrxed
