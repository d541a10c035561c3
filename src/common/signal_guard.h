// Gives the terminal back and removes half-written files when a signal ends the program
// (SIGINT, SIGTERM, SIGHUP and the crash signals), and ignores SIGPIPE and SIGXFSZ, so that
// writing to a pipe whose reader has gone fails with EPIPE and writing beyond the file size
// limit with EFBIG. Everything here is async-signal-safe.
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

// Holds the guarded signals that come from outside (SIGINT, SIGTERM, SIGHUP, SIGQUIT) back
// while it lives, so that a step such as making a temporary file and registering it is never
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
