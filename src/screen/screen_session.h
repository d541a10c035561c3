// The screen layer's state for one run: the host that shows the screens and gives the keys, how
// standard input and output are connected, the screens, the keys waiting and the observer of
// drawing. A program session (program/session.h) owns one; while it lives it is the one that
// the console, key and drawing services act on.
#pragma once

#include "host/host.h"
#include "screen/graphics_screen.h"
#include "screen/key_buffer.h"
#include "screen/screen_state.h"

namespace tabrxed {

class ScreenSession {
 public:
  // host is not owned and must outlive the session; the screens start as at program start, no
  // key waits.
  ScreenSession(Host* host, Redirection redirection);
  // The session that was current before this one is current again.
  ~ScreenSession();
  ScreenSession(const ScreenSession&) = delete;
  ScreenSession& operator=(const ScreenSession&) = delete;

  Host* host;
  Redirection redirection;
  ScreenState screens;
  KeyBufferState keys;
  DrawObserver draw_observer;

 private:
  ScreenSession* previous_;
};

// The session that the services act on: the one made last that still lives.
ScreenSession& CurrentScreenSession();

// The current session's host and redirection; a test may swap them for a while.
void SetHost(Host* host);  // not owned; must outlive the run
Host& CurrentHost();

void SetRedirection(Redirection redirection);
bool InputRedirected();
bool OutputRedirected();

}  // namespace tabrxed
