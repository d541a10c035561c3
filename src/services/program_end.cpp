#include "services/program_end.h"

#include <unistd.h>

#include <chrono>
#include <new>
#include <string>
#include <thread>

#include "services/byte_io.h"
#include "services/console.h"
#include "services/error_stop.h"
#include "services/key_buffer.h"
#include "services/session.h"
#include "services/text_channel.h"

namespace tabrxed {
namespace {

// What the user must still be able to read once the screen has been given back.
std::string last_words;

// Standard output, or standard error when standard output takes the bytes no more.
void WriteToStandardOutput(const std::string& bytes) {
  ByteTransfer sent = WriteAllBytes(STDOUT_FILENO, bytes);
  if (sent.count < bytes.size())
    (void)WriteAllBytes(STDERR_FILENO, std::string_view(bytes).substr(sent.count));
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
  last_words += "\r\n" + line + "\r\n";
}

// Keys typed while the report was written must not answer the prompt: a short sleep lets them
// arrive, then they are dropped.
// Returns whether the key was Ctrl+Break.
bool AwaitFreshKey() {
  std::this_thread::sleep_for(std::chrono::milliseconds(250));
  DiscardKeys();
  return NextKeyEvent().is_break;
}

}  // namespace

int RunProgram(const std::function<void()>& body) {
  last_words.clear();  // a run in-process after another (tests, fuzzing) starts with none
  int status = 0;
  bool message_pending = false;  // a report or "*Break*" for the user to read
  bool closed = false;
  try {
    body();
  } catch (const RunTimeError& error) {
    status = NumberOf(error.number);
    message_pending = true;
    WriteReport(error);
  } catch (const std::bad_alloc&) {
    status = NumberOf(ErrorNumber::kOutOfMemory);
    message_pending = true;
    WriteReport(RunTimeError{ErrorNumber::kOutOfMemory, std::source_location::current()});
  } catch (const ProgramEnd& end) {
    if (end.reason == ProgramEnd::Reason::kBreak) {
      message_pending = true;
      last_words += "*Break*\r\n";
    }
    closed = end.reason == ProgramEnd::Reason::kWindowClosed;
  }

  // A failure while closing is reported like any other; the failed channel is gone by then, so
  // the next round ends.
  for (int round = 0; round < 4; ++round) {
    try {
      RunClosingActions();
      break;
    } catch (const RunTimeError& error) {
      status = NumberOf(error.number);
      message_pending = true;
      WriteReport(error);
    }
  }

  if (message_pending && !closed && !InputRedirected() && !OutputRedirected()) {
    try {
      ConsoleLineEnd();
      WriteConsoleText("Hit any key to return to system");
      AwaitFreshKey();
      ConsoleLineEnd();
    } catch (...) {
      // The key wait ends with the input or the window: the program ends either way.
    }
  }

  CurrentHost().Restore();
  if (CurrentHost().ShowsScreen() && !last_words.empty()) WriteToStandardOutput(last_words);
  return status;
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
