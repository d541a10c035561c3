/*
 * Every decision about unsaved work here goes through HasUnsavedWork, which reads the state in the
 * current session. The editor's callbacks say whether work is pending and supply its bytes only
 * when they are needed. Once KeepUnsavedWork has written a recovery file, the kept flag makes that
 * test false, so a later close asks nothing and a later keep writes nothing until SetUnsavedWork
 * registers work again.
 */
#include "program/unsaved_work.h"

#include <ctime>
#include <new>
#include <string_view>
#include <utility>

#include "common/error_stop.h"
#include "program/recovery_file.h"
#include "program/session.h"
#include "screen/screen_session.h"

namespace tabrxed {
namespace {

UnsavedWorkState& Unsaved() { return CurrentSession().unsaved; }

// The path as a shell word, quoted where it needs to be.
std::string ShellWord(const std::string& path) {
  constexpr std::string_view kPlain =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_./+-:@%,=";
  if (!path.empty() && path.find_first_not_of(kPlain) == std::string::npos) return path;
  std::string word = "'";
  // Single quotes make a shell take everything literally except the quote itself, so each quote
  // closes the word, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
  for (char c : path) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return word + "'";
}

}  // namespace

void SetUnsavedWork(UnsavedWork new_work) {
  Unsaved().work = std::move(new_work);
  Unsaved().kept = false;
}

bool HasUnsavedWork() {
  if (!HaveSession()) return false;  // the run has ended (a web page asks after it)
  const UnsavedWorkState& unsaved = Unsaved();
  // The emptiness test must precede the call, since calling an empty std::function throws; before
  // any SetUnsavedWork this yields false.
  return !unsaved.kept && unsaved.work.pending && unsaved.work.pending();
}

std::optional<std::string> PendingWorkBytes() {
  if (!HasUnsavedWork()) return std::nullopt;
  return Unsaved().work.file_bytes();
}

void CloseRequested() {
  if (!HasUnsavedWork()) throw ProgramEnd{ProgramEnd::Reason::kClosed};
  const UnsavedWork::Question& asked = Unsaved().work.question;
  switch (CurrentHost().AskBeforeClosing({asked.title, asked.text, asked.leave, asked.stay})) {
    case CloseAnswer::kStay:
      return;
    case CloseAnswer::kLeave:
      throw ProgramEnd{ProgramEnd::Reason::kClosed};
    case CloseAnswer::kNotAsked:
      throw ProgramEnd{ProgramEnd::Reason::kLost};
  }
}

std::string KeepUnsavedWork(bool confirmed_exit) {
  if (InputRedirected()) return {};
  try {
    if (!HasUnsavedWork()) return {};
    const RecoveryOutcome outcome =
        WriteRecoveryFile(Unsaved().work.file_bytes(), std::time(nullptr));
    if (!outcome.path.empty()) {
      // Set only once a path has come back, so after a failed write the work still counts as
      // pending and a later call tries again.
      Unsaved().kept = true;
      return "The unsaved levels are kept in " + outcome.path + "; to open them again: tabrxed " +
             ShellWord(outcome.path) + "\r\n";
    }
    if (outcome.distrusted) return "The unsaved levels are not kept: " + outcome.failure + "\r\n";
    if (confirmed_exit) return {};
    return "The unsaved levels could not be kept: " + outcome.failure + "\r\n";
  } catch (const std::bad_alloc&) {
    if (confirmed_exit) return {};
    return "The unsaved levels could not be kept: out of memory\r\n";
  }
}

void KeepReplacedWork(std::string_view file_bytes) {
  if (InputRedirected()) return;
  try {
    (void)WriteRecoveryFile(file_bytes, std::time(nullptr));
  } catch (const std::bad_alloc&) {
    // Nothing kept, and the choice goes on as it would have.
  }
}

}  // namespace tabrxed
