#include "host/tty/job_control.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/signal_guard.h"

namespace tabrxed {
namespace {

volatile sig_atomic_t continued = 0;
bool stop_ignored = false;

void StopNow() {
  struct sigaction stop, ours;
  std::memset(&stop, 0, sizeof stop);
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  ::sigaction(SIGTSTP, &stop, &ours);
  sigset_t unblock;
  sigemptyset(&unblock);
  sigaddset(&unblock, SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
  ::raise(SIGTSTP);  // the program stops here until it is continued
  ::sigaction(SIGTSTP, &ours, nullptr);
}

// Async-signal-safe: the emergency restore, sigaction, sigprocmask and raise.
void OnStop(int) {
  int saved_errno = errno;
  RunEmergencyRestore();
  StopNow();
  continued = 1;
  errno = saved_errno;
}

void OnContinue(int) { continued = 1; }

}  // namespace

void InstallJobControl() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  struct sigaction old;
  if (::sigaction(SIGTSTP, nullptr, &old) == 0 && !(old.sa_flags & SA_SIGINFO) &&
      old.sa_handler == SIG_IGN) {
    stop_ignored = true;
  }
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a wait for a key comes back, so that the host sees it was continued.
  action.sa_handler = OnContinue;
  ::sigaction(SIGCONT, &action, nullptr);
  if (stop_ignored) return;
  action.sa_handler = OnStop;
  ::sigaction(SIGTSTP, &action, nullptr);
}

bool CanSuspend() { return !stop_ignored && ::getpgrp() != ::getsid(0); }

void Suspend() {
  StopNow();
  continued = 0;
}

bool TakeContinued() {
  if (!continued) return false;
  continued = 0;
  return true;
}

}  // namespace tabrxed
