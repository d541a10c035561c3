// Gives the terminal back and removes half-written files when a signal ends the program (every
// signal whose default ends it: SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1 and SIGUSR2, the
// CPU-time limit's SIGXCPU, the timers', SIGPWR, SIGIO, SIGSTKFLT, the real-time signals and
// the crash signals), and ignores SIGPIPE and SIGXFSZ, so that writing to a pipe whose reader
// has gone fails with EPIPE and writing beyond the file size limit with EFBIG. Everything the
// handlers do is async-signal-safe.
//
// With a person at the keyboard the program ends itself on such a signal, through its normal
// end path (which may write files, so it cannot run in a handler): the handler only notes the
// signal and wakes the hosts' waits through a descriptor that turns readable. A program busy
// elsewhere takes the signal at its next wait; one that takes it not within a few seconds
// (stuck on a device), or then takes too long to end, is ended the emergency way after all, as
// a signal ends it without deferral. A crash signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP,
// SIGSYS, SIGABRT) that the program's own fault raised ends it at once; sent by another
// process, it is deferred as the others are.
#pragma once

#include <signal.h>

namespace tabrxed {

// Installs the handlers once. After restoring and cleaning up, a handler re-raises the signal
// with its default action, so the exit status says which signal ended the program.
void InstallSignalGuard();

// A host's last-resort restore of the terminal; it may only call async-signal-safe functions.
void SetEmergencyRestore(void (*restore)());
// Runs it, if one is set; async-signal-safe (a stop signal gives the terminal back with it).
void RunEmergencyRestore();

// Temporary files that a signal must not leave behind. Paths longer than 4095 bytes or more
// than 16 at once are not tracked.
void RegisterTemporaryFile(const char* path);
void UnregisterTemporaryFile(const char* path);

// From now on the end signals are deferred, as told above. Returns the descriptor
// that turns readable once such a signal has come (the same one on every call), or -1 when
// the guard is not installed or the descriptor cannot be made; then nothing is deferred.
int DeferEndSignals();

// The deferred signal, or 0. Taking it starts the time the program has left to end; later end
// signals change nothing.
int TakeEndSignal();
int PendingEndSignal();

// Ends the program by the signal, with its default action; does not return.
[[noreturn]] void EndBySignal(int signal_number);

// Holds the guarded signals that come from outside (all but the crash signals) back while it
// lives, so that a step such as making a temporary file and registering it is never
// cut in two; a signal that came meanwhile is handled as it ends.
class GuardedSignalsHeld {
 public:
  GuardedSignalsHeld();
  ~GuardedSignalsHeld();
  GuardedSignalsHeld(const GuardedSignalsHeld&) = delete;
  GuardedSignalsHeld& operator=(const GuardedSignalsHeld&) = delete;

 private:
  sigset_t old_mask_;
};

}  // namespace tabrxed
