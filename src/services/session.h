// The session: the host of this run, how standard input and output are connected, and the
// state that the services keep for the run (screens, waiting keys, open channels).
#pragma once

#include "host/host.h"

namespace tabrxed {

// Starts a session on host (not owned; it must outlive the session): open channels of an
// earlier session are abandoned, then the screens are as at program start, no key waits, no
// unsaved work is known and the redirection is the one given. The program, the tests and the
// benchmarks start this way.
void ResetSession(Host* host, Redirection redirection);

void SetHost(Host* host);  // not owned; must outlive the run
Host& CurrentHost();

void SetRedirection(Redirection redirection);
bool InputRedirected();
bool OutputRedirected();

}  // namespace tabrxed
