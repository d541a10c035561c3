// The session: the host of this run, how standard input and output are connected, and the
// state that the services keep for the run (screens, waiting keys, open channels), joined up:
// the channels reach the console and the keys through the hooks given here, and a request to
// close the window asks about the unsaved work.
#pragma once

#include "host/host.h"
#include "screen/screen_session.h"

namespace tabrxed {

// Starts a session on host (not owned; it must outlive the session): open channels of an
// earlier session are abandoned, then the screens are as at program start, no key waits, no
// unsaved work is known and the redirection is the one given. The program, the tests and the
// benchmarks start this way.
void ResetSession(Host* host, Redirection redirection);

}  // namespace tabrxed
