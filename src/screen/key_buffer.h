// The keyboard's type-ahead buffer: every key the host delivers waits here, in the order typed,
// for the line editor, KeyPoll and the key waits of the program end. It holds a few hundred keys
// at most; the host keeps the rest until there is room. Mouse events wait among the keys, in the
// order they came, for the one reader that asks for them (the grid editor); every other reader
// passes over them.
#pragma once

#include <chrono>
#include <deque>
#include <optional>
#include <source_location>
#include <string>

#include "common/pointer.h"

namespace tabrxed {

struct KeyEvent {
  bool is_break = false;  // Ctrl+Break
  std::string key;        // a PC key string otherwise
};

// A key or a mouse event.
struct InputEvent {
  std::string key;                      // a PC key string; empty for a mouse event
  std::optional<PointerState> pointer;  // where the mouse is and what it holds, for one
};

// The buffer of one run (a screen session holds it): the keys, breaks and mouse events waiting,
// in the order they came; when the next look for a break may be made; what a request to close
// the window does.
struct KeyBufferState {
  struct Entry {
    KeyEvent key;                         // a key or a break
    std::optional<PointerState> pointer;  // or a mouse event
  };
  std::deque<Entry> entries;
  std::chrono::steady_clock::time_point next_break_look;
  // What a request to close the window does (the program asks about unsaved work): returns
  // when the user carries on, throws a ProgramEnd otherwise; none ends the run at once.
  void (*close_request_answer)() = nullptr;
};

// The oldest waiting key, or "" at once when none waits. No echo.
std::string KeyPoll(std::source_location where = std::source_location::current());

// The oldest waiting key; sleeps on the host until one comes.
std::string WaitKey(std::source_location where = std::source_location::current());

// For the line editor: the next key or a break, sleeping until one comes.
KeyEvent NextKeyEvent(std::source_location where = std::source_location::current());

// The oldest waiting key or mouse event; sleeps on the host until one comes. Mouse events come
// only while the mouse is read (SetPointerInput).
InputEvent WaitInput(std::source_location where = std::source_location::current());

// The end of redirected input raises error 62; a window or terminal gone and an end signal end
// the program, and so does a close of the window (which asks first when work is unsaved); a
// break outside the line editor ends it like Ctrl+Break at a prompt.

// During a long file or device operation: looks at the host now and then (at most once every
// 100 ms) for Ctrl+C or Ctrl+Break, which end the program as they do at a prompt; other keys
// wait in the buffer, in the order typed. A script's input is not looked at: its bytes are
// still to come, not typed ahead.
void CheckForBreak(std::source_location where = std::source_location::current());

// Asks the hosts for the mouse, or no longer; mouse events that come while it is not read are
// dropped.
void SetPointerInput(bool on);

// Drops every key typed so far, those still with the host included.
void DiscardKeys();

// Puts keys at the end of the buffer, as if typed (tests).
void TypeAhead(const std::string& key);

}  // namespace tabrxed
