#include "common/signal_guard.h"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstring>

namespace tabrxed {
namespace {

constexpr std::array<int, 9> kSignals{SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                                      SIGBUS, SIGFPE,  SIGILL, SIGABRT};
// The ones that come from outside, which can wait; a crash signal cannot.
constexpr std::array<int, 4> kOutsideSignals{SIGINT, SIGTERM, SIGHUP, SIGQUIT};

constexpr std::size_t kMaxFiles = 16;
constexpr std::size_t kMaxPath = 4096;  // with the terminating NUL

// A slot is read by the handler only while its flag says the path in it is complete.
struct Slot {
  std::atomic<bool> used{false};
  char path[kMaxPath];
};
std::array<Slot, kMaxFiles> slots;

// What each signal did before the guard: the default action, or a handler such as a
// sanitizer's, which then still gets to report a crash.
std::array<struct sigaction, kSignals.size()> previous;

std::atomic<void (*)()> emergency_restore{nullptr};
volatile sig_atomic_t handling = 0;

static_assert(std::atomic<bool>::is_always_lock_free);
static_assert(std::atomic<void (*)()>::is_always_lock_free);

void Handle(int signal_number) {
  // A second signal while the first is handled ends the program without a second clean-up.
  if (!handling) {
    handling = 1;
    RunEmergencyRestore();
    for (Slot& slot : slots) {
      if (slot.used.load()) ::unlink(slot.path);
    }
  }
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    if (kSignals[i] == signal_number) ::sigaction(signal_number, &previous[i], nullptr);
  }
  sigset_t unblock;
  sigemptyset(&unblock);
  sigaddset(&unblock, signal_number);
  ::sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
  ::raise(signal_number);
  ::_exit(128 + signal_number);
}

}  // namespace

void InstallSignalGuard() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  // A reader that has gone is a failed write for the program to report, never its end.
  ::signal(SIGPIPE, SIG_IGN);
  // A file grown past the size limit is a failed write ("Disk full"), never the end.
  ::signal(SIGXFSZ, SIG_IGN);
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = Handle;
  action.sa_flags = SA_RESETHAND;
  // The other guarded signals wait until the clean-up is done.
  sigemptyset(&action.sa_mask);
  for (int s : kSignals) sigaddset(&action.sa_mask, s);
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    struct sigaction& old = previous[i];
    if (::sigaction(kSignals[i], nullptr, &old) != 0) continue;
    // A signal ignored by whoever started us (nohup, a job without a terminal) stays ignored.
    if (!(old.sa_flags & SA_SIGINFO) && old.sa_handler == SIG_IGN) continue;
    ::sigaction(kSignals[i], &action, nullptr);
  }
}

void SetEmergencyRestore(void (*restore)()) { emergency_restore.store(restore); }

void RunEmergencyRestore() {
  if (void (*restore)() = emergency_restore.load()) restore();
}

void RegisterTemporaryFile(const char* path) {
  if (path == nullptr) return;
  std::size_t length = std::strlen(path);
  if (length >= kMaxPath) return;
  for (Slot& slot : slots) {
    if (slot.used.load()) continue;
    std::memcpy(slot.path, path, length + 1);
    slot.used.store(true);
    return;
  }
}

void UnregisterTemporaryFile(const char* path) {
  if (path == nullptr) return;
  for (Slot& slot : slots) {
    if (slot.used.load() && std::strcmp(slot.path, path) == 0) {
      slot.used.store(false);
      return;
    }
  }
}

GuardedSignalsHeld::GuardedSignalsHeld() {
  sigset_t held;
  sigemptyset(&held);
  for (int s : kOutsideSignals) sigaddset(&held, s);
  ::pthread_sigmask(SIG_BLOCK, &held, &old_mask_);
}

GuardedSignalsHeld::~GuardedSignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &old_mask_, nullptr); }

}  // namespace tabrxed
