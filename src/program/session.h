// The session: the run's state in one object, made by the program's start (or by a test, a
// benchmark, a fuzz target) and living as long as the run. It owns the screen layer's state
// (the host it is given, the redirection, the screens, the waiting keys), the files layer's (the open
// channels) and its own (the unsaved work, the words to leave on the terminal), and joins the
// layers up: the channels reach the console and the keys through the hooks it gives them, and a
// request to close the window asks about the unsaved work. While it lives it is the session the
// services act on; the one made before it is current again when it ends.
#pragma once

#include <string>

#include "files/channels.h"
#include "host/host.h"
#include "program/unsaved_work.h"
#include "screen/screen_session.h"

namespace tabrxed {

class Session {
 public:
  // host is not owned and must outlive the session (it may be null for a session that never
  // shows or reads anything). The screens are as at program start, no key waits, no channel is
  // open and no unsaved work is known.
  Session(Host* host, Redirection redirection);
  // Open channels are abandoned (an old file stays as it was); a failure of that is not told.
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  ScreenSession screen;
  Channels channels;
  UnsavedWorkState unsaved;
  std::string last_words;  // what the user must still read once the screen is given back

 private:
  Session* previous_;
};

Session& CurrentSession();
bool HaveSession();  // false before the first session and after the last

}  // namespace tabrxed
