#include "common/signal_guard.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstring>

namespace tabrxed {
namespace {

// Every signal whose default ends the program, but SIGPIPE and SIGXFSZ (failed writes, see
// InstallSignalGuard) and the real-time signals, which are added when installed (their
// numbers are the C library's to say).
constexpr std::array kFixedSignals{SIGINT,    SIGTERM, SIGHUP, SIGQUIT, SIGUSR1,   SIGUSR2, SIGXCPU,
                                   SIGVTALRM, SIGPROF, SIGPWR, SIGIO,   SIGSTKFLT, SIGALRM, SIGSEGV,
                                   SIGBUS,    SIGFPE,  SIGILL, SIGTRAP, SIGSYS,    SIGABRT};
// Those that the program's own fault raises at an instruction: they end it at once, unless
// another process sent them, which asks it to end as SIGTERM does.
constexpr std::array kFaultSignals{SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGABRT};

bool IsFault(int signal_number) {
  for (int s : kFaultSignals)
    if (s == signal_number) return true;
  return false;
}

// How long a deferred signal waits for the program to take it, and then for the program to
// end, before the emergency end.
constexpr unsigned kGraceSeconds = 5;

constexpr std::size_t kMaxFiles = 16;
constexpr std::size_t kMaxPath = 4096;  // with the terminating NUL

// A slot is read by the handler only while its flag says the path in it is complete. Constant
// initialised, so that the 64 KiB stay untouched zero pages until a file is guarded.
struct Slot {
  std::atomic<bool> used{false};
  char path[kMaxPath]{};
};
constinit std::array<Slot, kMaxFiles> slots{};

// What each signal did before the guard, by number: the default action, or a handler such as a
// sanitizer's, which then still gets to report a crash.
std::array<struct sigaction, NSIG> previous;

std::atomic<void (*)()> emergency_restore{nullptr};
volatile sig_atomic_t handling = 0;

bool installed = false;
struct sigaction guard_action;
// Deferral: the wake-up pipe, and the signal that came (0 for none).
int wake_fds[2] = {-1, -1};
volatile sig_atomic_t deferring = 0;
volatile sig_atomic_t deferred_signal = 0;

// Puts back what the signal did before the guard and raises it; the program ends by it, or,
// should it survive that, with 128 + its number.
[[noreturn]] void RaiseWithPreviousAction(int signal_number) {
  if (signal_number > 0 && signal_number < NSIG) {
    ::sigaction(signal_number, &previous[static_cast<std::size_t>(signal_number)], nullptr);
  }
  sigset_t unblock;
  sigemptyset(&unblock);
  sigaddset(&unblock, signal_number);
  ::sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
  ::raise(signal_number);
  ::_exit(128 + signal_number);
}

// Sent by another process (kill, sigqueue), not raised by the system or by the program itself.
bool FromElsewhere(const siginfo_t* info) {
  return info != nullptr && info->si_code <= 0 && info->si_pid != ::getpid();
}

static_assert(std::atomic<bool>::is_always_lock_free);
static_assert(std::atomic<void (*)()>::is_always_lock_free);

void Handle(int signal_number, siginfo_t* info, void*) {
  if (signal_number == SIGALRM && !FromElsewhere(info)) {
    // The grace of a deferred signal has run out: it ends the program now.
    if (deferred_signal == 0) return;
    signal_number = deferred_signal;
  } else if (deferring && !handling && (!IsFault(signal_number) || FromElsewhere(info))) {
    // Noted for the program's waits; a second end signal (a hang-up often comes twice) adds
    // nothing, the grace ends a program that does not end.
    if (deferred_signal == 0) {
      deferred_signal = signal_number;
      (void)!::write(wake_fds[1], "!", 1);
      ::alarm(kGraceSeconds);
    }
    return;
  }
  // A second signal while the first is handled ends the program without a second clean-up.
  if (!handling) {
    handling = 1;
    RunEmergencyRestore();
    for (Slot& slot : slots) {
      if (slot.used.load()) ::unlink(slot.path);
    }
  }
  RaiseWithPreviousAction(signal_number);
}

bool GuardHandles(int signal_number) {
  struct sigaction now;
  return ::sigaction(signal_number, nullptr, &now) == 0 && (now.sa_flags & SA_SIGINFO) &&
         now.sa_sigaction == Handle;
}

// Calls visit with the number of every guarded signal.
template <typename Visit>
void ForEachGuarded(Visit visit) {
  for (int s : kFixedSignals) visit(s);
  for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) visit(s);
}

}  // namespace

void InstallSignalGuard() {
  if (installed) return;
  installed = true;
  // A reader that has gone is a failed write for the program to report, never its end.
  ::signal(SIGPIPE, SIG_IGN);
  // A file grown past the size limit is a failed write ("Disk full"), never the end.
  ::signal(SIGXFSZ, SIG_IGN);
  struct sigaction& action = guard_action;
  std::memset(&action, 0, sizeof action);
  action.sa_sigaction = Handle;
  action.sa_flags = SA_SIGINFO | SA_RESETHAND;
  // The other guarded signals wait until the clean-up is done.
  sigemptyset(&action.sa_mask);
  ForEachGuarded([&](int s) { sigaddset(&action.sa_mask, s); });
  ForEachGuarded([&](int s) {
    struct sigaction& old = previous[static_cast<std::size_t>(s)];
    if (::sigaction(s, nullptr, &old) != 0) return;
    // A signal ignored by whoever started us (nohup, a job without a terminal) stays ignored.
    if (!(old.sa_flags & SA_SIGINFO) && old.sa_handler == SIG_IGN) return;
    ::sigaction(s, &action, nullptr);
  });
}

int DeferEndSignals() {
  if (!installed) return -1;
  if (deferring) return wake_fds[0];
  if (::pipe2(wake_fds, O_CLOEXEC | O_NONBLOCK) != 0) {
    wake_fds[0] = wake_fds[1] = -1;
    return -1;
  }
  // A deferred signal keeps its handler for the next one, which the handler then ignores; the
  // alarm that ends the grace is the guard's even where whoever started us ignored it.
  struct sigaction action = guard_action;
  action.sa_flags = SA_SIGINFO;
  ForEachGuarded([&](int s) {
    if (GuardHandles(s) || s == SIGALRM) ::sigaction(s, &action, nullptr);
  });
  deferring = 1;
  return wake_fds[0];
}

int TakeEndSignal() {
  if (deferred_signal != 0) ::alarm(kGraceSeconds);
  return deferred_signal;
}

int PendingEndSignal() { return deferred_signal; }

void EndBySignal(int signal_number) {
  ::alarm(0);
  RaiseWithPreviousAction(signal_number);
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
  ForEachGuarded([&](int s) {
    if (!IsFault(s)) sigaddset(&held, s);
  });
  ::pthread_sigmask(SIG_BLOCK, &held, &old_mask_);
}

GuardedSignalsHeld::~GuardedSignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &old_mask_, nullptr); }

}  // namespace tabrxed
