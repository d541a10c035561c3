#include "program/session.h"

#include <source_location>
#include <string>
#include <string_view>

#include "screen/console.h"
#include "screen/key_buffer.h"

namespace tabrxed {
namespace {

// The one pointer the layer keeps: the program's end and the unsaved work act on the session
// that the program's start (or a test) made.
Session* current = nullptr;

ChannelHooks HooksOfTheSession() {
  return ChannelHooks{
      .write_console = [](std::string_view bytes,
                          const std::source_location& where) { WriteConsoleText(bytes, where); },
      .wait_key = [](const std::source_location& where) { return WaitKey(where); },
      .look_for_break = [](const std::source_location& where) { CheckForBreak(where); },
      .at_keyboard = [] { return !InputRedirected(); },
  };
}

}  // namespace

Session::Session(Host* host, Redirection redirection)
    : screen(host, redirection), previous_(current) {
  channels.hooks = HooksOfTheSession();
  screen.keys.close_request_answer = &CloseRequested;
  current = this;
}

// The channels abandon what is open as they go, after this.
Session::~Session() {
  if (current == this) current = previous_;
}

Session& CurrentSession() { return *current; }
bool HaveSession() { return current != nullptr; }

}  // namespace tabrxed
