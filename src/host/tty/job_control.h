// Job control for a host that reads its terminal key by key, where Ctrl+Z comes as a key (byte
// 26) instead of as the terminal's stop signal. Suspend() stops the program as the terminal's
// own Ctrl+Z would, once the host has given the terminal back. A stop signal from elsewhere
// (kill -TSTP) gives the terminal back with the signal guard's emergency restore before the
// program stops. Either way TakeContinued() then tells the host to take its terminal again and
// redraw.
#pragma once

namespace tabrxed {

// Installs the handlers for SIGTSTP and SIGCONT, once. A SIGTSTP that was ignored when the
// program started stays ignored.
void InstallJobControl();

// Whether a stop can be undone: SIGTSTP is not ignored, and the program runs as a job of a
// shell with job control (in a process group of its own, not the session leader's, whose stop
// signals the system would discard).
bool CanSuspend();

// Stops the program with SIGTSTP's default action; returns when it has been continued.
void Suspend();

// Whether the program has been continued after a stop since the last call (or since Suspend()
// returned).
bool TakeContinued();

}  // namespace tabrxed
