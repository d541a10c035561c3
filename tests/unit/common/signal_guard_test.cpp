#include "common/signal_guard.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

namespace tabrxed {
namespace {

int marker_fd = -1;
void WriteMarker() { (void)!::write(marker_fd, "R", 1); }

struct ChildEnd {
  int status;          // as waitpid gives it
  std::string marker;  // what the emergency restore wrote
};

// Runs body in a child process with the guard installed and the emergency restore writing "R"
// into a pipe.
ChildEnd InChild(const std::function<void()>& body) {
  int pipe_fds[2];
  EXPECT_EQ(::pipe(pipe_fds), 0);
  pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pipe_fds[0]);
    marker_fd = pipe_fds[1];
    body();
    ::_exit(0);
  }
  ::close(pipe_fds[1]);
  std::string marker;
  char c;
  while (::read(pipe_fds[0], &c, 1) == 1) marker += c;
  ::close(pipe_fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return {status, marker};
}

class SignalGuardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tabrxed-guard-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    ::unlink(Path("left").c_str());
    ::unlink(Path("kept").c_str());
    ::rmdir(folder_.c_str());
  }
  std::string Path(const char* name) const { return folder_ + "/" + name; }
  void Create(const char* name) const {
    int fd = ::open(Path(name).c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    ::close(fd);
  }
  bool Exists(const char* name) const {
    struct stat info;
    return ::stat(Path(name).c_str(), &info) == 0;
  }
  // InChild with the guard installed, its restore marking, and the file "left" made and
  // registered as temporary.
  ChildEnd InGuardedChild(const std::function<void()>& body) {
    Create("left");
    const std::string left = Path("left");
    return InChild([&] {
      InstallSignalGuard();
      SetEmergencyRestore(&WriteMarker);
      RegisterTemporaryFile(left.c_str());
      body();
    });
  }
  std::string folder_;
};

TEST_F(SignalGuardTest, TerminationRestoresRemovesTheFilesAndEndsByTheSignal) {
  Create("left");
  Create("kept");
  const std::string left = Path("left"), kept = Path("kept");
  ChildEnd end = InChild([&] {
    InstallSignalGuard();
    SetEmergencyRestore(&WriteMarker);
    RegisterTemporaryFile(left.c_str());
    RegisterTemporaryFile(kept.c_str());
    UnregisterTemporaryFile(kept.c_str());  // done with: it stays
    ::raise(SIGTERM);
  });
  ASSERT_TRUE(WIFSIGNALED(end.status)) << "status " << end.status;
  EXPECT_EQ(WTERMSIG(end.status), SIGTERM);
  EXPECT_EQ(end.marker, "R");
  EXPECT_FALSE(Exists("left"));
  EXPECT_TRUE(Exists("kept"));
}

TEST_F(SignalGuardTest, ACrashRestoresToo) {
  ChildEnd end = InGuardedChild([] { ::raise(SIGABRT); });
  EXPECT_TRUE(WIFSIGNALED(end.status) && WTERMSIG(end.status) == SIGABRT)
      << "status " << end.status;
  EXPECT_EQ(end.marker, "R");
  EXPECT_FALSE(Exists("left"));
}

TEST_F(SignalGuardTest, WithoutARestoreTheSignalStillEndsTheProgram) {
  ChildEnd end = InChild([&] {
    InstallSignalGuard();
    SetEmergencyRestore(&WriteMarker);
    SetEmergencyRestore(nullptr);  // the host has given the terminal back itself
    ::raise(SIGHUP);
  });
  EXPECT_TRUE(WIFSIGNALED(end.status) && WTERMSIG(end.status) == SIGHUP) << "status " << end.status;
  EXPECT_EQ(end.marker, "");
}

TEST_F(SignalGuardTest, ASignalIgnoredBeforeStaysIgnored) {
  ChildEnd end = InChild([&] {
    ::signal(SIGHUP, SIG_IGN);  // as nohup leaves it
    InstallSignalGuard();
    SetEmergencyRestore(&WriteMarker);
    ::raise(SIGHUP);
    ::_exit(7);
  });
  ASSERT_TRUE(WIFEXITED(end.status)) << "status " << end.status;
  EXPECT_EQ(WEXITSTATUS(end.status), 7);
  EXPECT_EQ(end.marker, "");
}

bool Readable(int fd) {
  pollfd entry{fd, POLLIN, 0};
  return ::poll(&entry, 1, 0) == 1;
}

// With a person at the keyboard the end signals only wake the program, which then ends itself:
// a second one (a hang-up often comes twice) changes nothing, and the end is by the first.
TEST_F(SignalGuardTest, DeferredEndSignalsWakeTheProgramWhichEndsItself) {
  ChildEnd end = InGuardedChild([] {
    const int fd = DeferEndSignals();
    if (fd < 0 || DeferEndSignals() != fd || Readable(fd) || PendingEndSignal() != 0) ::_exit(3);
    ::raise(SIGHUP);
    ::raise(SIGTERM);
    ::raise(SIGHUP);
    if (!Readable(fd)) ::_exit(4);
    if (TakeEndSignal() != SIGHUP || PendingEndSignal() != SIGHUP) ::_exit(5);
    (void)!::write(marker_fd, "E", 1);  // the program's own end
    EndBySignal(SIGHUP);
  });
  ASSERT_TRUE(WIFSIGNALED(end.status)) << "status " << end.status;
  EXPECT_EQ(WTERMSIG(end.status), SIGHUP);
  EXPECT_EQ(end.marker, "E") << "no emergency restore";
  EXPECT_TRUE(Exists("left")) << "the program's end removes its own files";
}

// A program that does not take the signal (stuck on a device) is ended the emergency way.
TEST_F(SignalGuardTest, ADeferredSignalNotTakenEndsTheProgramAfterAWhile) {
  ChildEnd end = InGuardedChild([] {
    if (DeferEndSignals() < 0) ::_exit(3);
    ::raise(SIGTERM);
    for (int second = 0; second < 30; ++second) ::sleep(1);
    ::_exit(4);
  });
  ASSERT_TRUE(WIFSIGNALED(end.status)) << "status " << end.status;
  EXPECT_EQ(WTERMSIG(end.status), SIGTERM);
  EXPECT_EQ(end.marker, "R");
  EXPECT_FALSE(Exists("left"));
}

// Sends the signal to this process from another one, as kill(1) does.
void SendFromElsewhere(int signal_number) {
  const pid_t parent = ::getpid();
  const pid_t sender = ::fork();
  if (sender == 0) {
    ::kill(parent, signal_number);
    ::_exit(0);
  }
  ::waitpid(sender, nullptr, 0);
}

// Whether the signal still has its default action here: a runtime that handles it itself (the
// address sanitizer's for faults) ends the program its own way when the guard passes it on.
bool HasDefaultAction(int signal_number) {
  struct sigaction action {};
  ::sigaction(signal_number, nullptr, &action);
  return (action.sa_flags & SA_SIGINFO) == 0 && action.sa_handler == SIG_DFL;
}

// Every signal whose default ends the program is deferred as SIGTERM is, the crash signals too
// when another process sends them; the end is by the signal, after the program's own end.
TEST_F(SignalGuardTest, EverySignalThatEndsTheProgramIsDeferredAsSigtermIs) {
  const int signals[] = {SIGUSR1, SIGUSR2,   SIGXCPU,  SIGVTALRM, SIGPROF, SIGPWR,
                         SIGIO,   SIGSTKFLT, SIGQUIT,  SIGALRM,   SIGTRAP, SIGSYS,
                         SIGSEGV, SIGABRT,   SIGRTMIN, SIGRTMAX};
  for (int signal_number : signals) {
    if (!HasDefaultAction(signal_number)) continue;
    ChildEnd end = InGuardedChild([&] {
      const rlimit no_core{0, 0};
      ::setrlimit(RLIMIT_CORE, &no_core);
      const int fd = DeferEndSignals();
      SendFromElsewhere(signal_number);
      if (!Readable(fd)) ::_exit(4);
      if (TakeEndSignal() != signal_number) ::_exit(5);
      (void)!::write(marker_fd, "E", 1);
      EndBySignal(signal_number);
    });
    ASSERT_TRUE(WIFSIGNALED(end.status)) << strsignal(signal_number) << ": status " << end.status;
    EXPECT_EQ(WTERMSIG(end.status), signal_number) << strsignal(signal_number);
    EXPECT_EQ(end.marker, "E") << strsignal(signal_number);
  }
}

// A crash signal that the program raises itself (abort, a fault) ends it at once, restored.
TEST_F(SignalGuardTest, ACrashOfTheProgramItselfIsNeverDeferred) {
  for (int signal_number : {SIGABRT, SIGTRAP, SIGSEGV}) {
    if (!HasDefaultAction(signal_number)) continue;
    ChildEnd end = InGuardedChild([&] {
      const rlimit no_core{0, 0};
      ::setrlimit(RLIMIT_CORE, &no_core);
      if (DeferEndSignals() < 0) ::_exit(3);
      ::raise(signal_number);
      ::_exit(4);
    });
    ASSERT_TRUE(WIFSIGNALED(end.status)) << strsignal(signal_number) << ": status " << end.status;
    EXPECT_EQ(WTERMSIG(end.status), signal_number);
    EXPECT_EQ(end.marker, "R") << strsignal(signal_number);
    EXPECT_FALSE(Exists("left")) << strsignal(signal_number);
  }
}

TEST_F(SignalGuardTest, NothingIsDeferredWithoutTheGuardOrForASignalIgnoredBefore) {
  ChildEnd end = InChild([&] {
    if (DeferEndSignals() != -1) ::_exit(3);
    ::signal(SIGHUP, SIG_IGN);
    InstallSignalGuard();
    const int fd = DeferEndSignals();
    ::raise(SIGHUP);
    ::_exit(Readable(fd) || PendingEndSignal() != 0 ? 4 : 7);
  });
  ASSERT_TRUE(WIFEXITED(end.status)) << "status " << end.status;
  EXPECT_EQ(WEXITSTATUS(end.status), 7);
}

}  // namespace
}  // namespace tabrxed
