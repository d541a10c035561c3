#include "services/key_buffer.h"

#include <chrono>
#include <deque>

#include "common/pc_keys.h"
#include "services/console.h"
#include "services/error_stop.h"
#include "services/screen_state.h"
#include "services/session.h"

namespace tabrxed {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds kBreakLookInterval(100);

// The most keys the buffer holds. The rest wait with the host (a script's input stays unread),
// so memory stays the same however much is typed ahead or piped in.
constexpr std::size_t kBufferLimit = 256;

std::deque<KeyEvent> buffer;
Clock::time_point next_break_look;

// Moves what the host has into the buffer, until it is full; waits at most timeout_ms for the
// first event.
void Pump(int timeout_ms, const std::source_location& where) {
  while (buffer.size() < kBufferLimit) {
    HostEvent event = CurrentHost().WaitEvent(timeout_ms);
    switch (event.kind) {
      case HostEvent::Kind::kNone:
        return;
      case HostEvent::Kind::kKey:
        buffer.push_back(KeyEvent{false, std::move(event.key)});
        break;
      case HostEvent::Kind::kBreak:
        // Ctrl+Break overtakes the keys typed before it.
        buffer.clear();
        buffer.push_back(KeyEvent{true, {}});
        break;
      case HostEvent::Kind::kClose:
        throw ProgramEnd{ProgramEnd::Reason::kWindowClosed};
      case HostEvent::Kind::kEndOfInput:
        if (buffer.empty()) RaiseError(ErrorNumber::kInputPastEnd, where);
        return;
    }
    timeout_ms = 0;
  }
}

KeyEvent Take() {
  KeyEvent event = std::move(buffer.front());
  buffer.pop_front();
  return event;
}

}  // namespace

std::string KeyPoll(std::source_location where) {
  if (buffer.empty()) Pump(0, where);
  if (buffer.empty()) return {};
  KeyEvent event = Take();
  if (event.is_break) BreakProgram(where);
  return event.key;
}

std::string WaitKey(std::source_location where) {
  KeyEvent event = NextKeyEvent(where);
  if (event.is_break) BreakProgram(where);
  return event.key;
}

KeyEvent NextKeyEvent(std::source_location where) {
  if (buffer.empty()) Pump(0, where);
  while (buffer.empty()) {
    PresentScreen();
    Pump(-1, where);
  }
  return Take();
}

void CheckForBreak(std::source_location where) {
  if (InputRedirected()) return;
  const Clock::time_point now = Clock::now();
  if (now < next_break_look) return;
  next_break_look = now + kBreakLookInterval;
  for (;;) {
    HostEvent event = CurrentHost().WaitEvent(0);
    switch (event.kind) {
      case HostEvent::Kind::kNone:
      case HostEvent::Kind::kEndOfInput:
        return;
      case HostEvent::Kind::kKey:
        if (event.key == ByteKey(Ctrl('C'))) BreakProgram(where);
        buffer.push_back(KeyEvent{false, std::move(event.key)});
        break;
      case HostEvent::Kind::kBreak:
        BreakProgram(where);
      case HostEvent::Kind::kClose:
        throw ProgramEnd{ProgramEnd::Reason::kWindowClosed};
    }
  }
}

void DiscardKeys() {
  buffer.clear();
  // A script's input is not a keyboard: what it holds is still to come, not typed ahead. A
  // keyboard whose console text goes to a file is still a keyboard.
  if (InputRedirected()) return;
  for (;;) {
    HostEvent event = CurrentHost().WaitEvent(0);
    if (event.kind == HostEvent::Kind::kNone || event.kind == HostEvent::Kind::kEndOfInput) break;
    if (event.kind == HostEvent::Kind::kClose) throw ProgramEnd{ProgramEnd::Reason::kWindowClosed};
  }
}

void TypeAhead(const std::string& key) { buffer.push_back(KeyEvent{false, key}); }

void ResetKeyBuffer() {
  buffer.clear();
  next_break_look = {};
}

}  // namespace tabrxed
