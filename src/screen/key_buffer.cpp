#include "screen/key_buffer.h"

#include <chrono>
#include <deque>
#include <utility>

#include "common/error_stop.h"
#include "common/pc_keys.h"
#include "common/signal_guard.h"
#include "screen/console.h"
#include "screen/screen_session.h"
#include "screen/screen_state.h"

namespace tabrxed {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds kBreakLookInterval(100);

// The most keys (and mouse events) the buffer holds. The rest wait with the host (a script's
// input stays unread), so memory stays the same however much is typed ahead or piped in.
constexpr std::size_t kBufferLimit = 256;

using Entry = KeyBufferState::Entry;

KeyBufferState& Keys() { return CurrentScreenSession().keys; }

// The events that end the program, or may: a close the user carries on from returns.
void TakeEnding(const HostEvent& event) {
  switch (event.kind) {
    case HostEvent::Kind::kCloseRequest:
      if (!Keys().close_request_answer) throw ProgramEnd{ProgramEnd::Reason::kClosed};
      Keys().close_request_answer();
      return;
    case HostEvent::Kind::kClose:
      throw ProgramEnd{ProgramEnd::Reason::kLost};
    case HostEvent::Kind::kEndSignal:
      throw ProgramEnd{ProgramEnd::Reason::kSignal, TakeEndSignal()};
    default:
      return;
  }
}

// What one host event does. A key, a mouse event (while the mouse is read) and a break join
// the buffer, a break overtaking the keys typed before it; with breaks_now (a look for a break
// during a long operation) Ctrl+C and Ctrl+Break end the program instead. Returns false for
// the events after which the host has nothing more for now: none, or the end of the input.
bool Take(HostEvent& event, bool breaks_now, const std::source_location& where) {
  switch (event.kind) {
    case HostEvent::Kind::kNone:
    case HostEvent::Kind::kEndOfInput:
      return false;
    case HostEvent::Kind::kKey:
      if (breaks_now && event.key == ByteKey(Ctrl('C'))) BreakProgram(where);
      Keys().entries.push_back(Entry{KeyEvent{false, std::move(event.key)}, std::nullopt});
      return true;
    case HostEvent::Kind::kPointer:
      if (Screens().pointer_input) Keys().entries.push_back(Entry{KeyEvent{}, event.pointer});
      return true;
    case HostEvent::Kind::kBreak:
      if (breaks_now) BreakProgram(where);
      Keys().entries.clear();
      Keys().entries.push_back(Entry{KeyEvent{true, {}}, std::nullopt});
      return true;
    case HostEvent::Kind::kCloseRequest:
    case HostEvent::Kind::kClose:
    case HostEvent::Kind::kEndSignal:
      TakeEnding(event);
      return true;
  }
  return true;
}

// Moves what the host has into the buffer, until it is full; waits at most timeout_ms for the
// first event.
void Pump(int timeout_ms, const std::source_location& where) {
  while (Keys().entries.size() < kBufferLimit) {
    HostEvent event = CurrentHost().WaitEvent(timeout_ms);
    if (!Take(event, false, where)) {
      if (event.kind == HostEvent::Kind::kEndOfInput && Keys().entries.empty())
        RaiseError(ErrorNumber::kInputPastEnd, where);
      return;
    }
    timeout_ms = 0;
  }
}

// Whether an entry waits for a reader; for one that does not read the mouse, the mouse events
// in front are dropped first.
bool Ready(bool reads_pointer) {
  if (!reads_pointer) {
    while (!Keys().entries.empty() && Keys().entries.front().pointer) Keys().entries.pop_front();
  }
  return !Keys().entries.empty();
}

// The oldest entry for the reader, sleeping on the host until one comes.
Entry Next(bool reads_pointer, const std::source_location& where) {
  if (!Ready(reads_pointer)) Pump(0, where);
  while (!Ready(reads_pointer)) {
    PresentScreen();
    Pump(-1, where);
  }
  Entry entry = std::move(Keys().entries.front());
  Keys().entries.pop_front();
  return entry;
}

}  // namespace

std::string KeyPoll(std::source_location where) {
  if (!Ready(false)) Pump(0, where);
  if (!Ready(false)) return {};
  Entry entry = std::move(Keys().entries.front());
  Keys().entries.pop_front();
  if (entry.key.is_break) BreakProgram(where);
  return entry.key.key;
}

std::string WaitKey(std::source_location where) {
  KeyEvent event = NextKeyEvent(where);
  if (event.is_break) BreakProgram(where);
  return event.key;
}

KeyEvent NextKeyEvent(std::source_location where) { return Next(false, where).key; }

InputEvent WaitInput(std::source_location where) {
  Entry entry = Next(true, where);
  if (entry.key.is_break) BreakProgram(where);
  return InputEvent{std::move(entry.key.key), entry.pointer};
}

void CheckForBreak(std::source_location where) {
  if (InputRedirected()) return;
  const Clock::time_point now = Clock::now();
  if (now < Keys().next_break_look) return;
  Keys().next_break_look = now + kBreakLookInterval;
  for (;;) {
    HostEvent event = CurrentHost().WaitEvent(0);
    if (!Take(event, true, where)) return;
  }
}

void SetPointerInput(bool on) { Screens().pointer_input = on; }

void DiscardKeys() {
  Keys().entries.clear();
  // A script's input is not a keyboard: what it holds is still to come, not typed ahead. A
  // keyboard whose console text goes to a file is still a keyboard.
  if (InputRedirected()) return;
  for (;;) {
    HostEvent event = CurrentHost().WaitEvent(0);
    if (event.kind == HostEvent::Kind::kNone || event.kind == HostEvent::Kind::kEndOfInput) break;
    TakeEnding(event);
  }
}

void TypeAhead(const std::string& key) {
  Keys().entries.push_back(Entry{KeyEvent{false, key}, std::nullopt});
}

}  // namespace tabrxed
