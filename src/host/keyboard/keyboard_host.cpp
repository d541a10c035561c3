// The keyboard host. The terminal's mode is set by hand (no ncurses: the terminal shows nothing
// of ours, so no terminal description is needed), and its bytes are split into keys by the
// same rules as in the full-screen terminal. Console text goes through a stream host.
#include "host/keyboard/keyboard_host.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

#include "common/terminal_settings.h"
#include "common/wait_deadline.h"
#include "host/stream/stream_host.h"
#include "host/tty/fd_io.h"
#include "host/tty/job_control.h"
#include "host/tty/terminal_bytes.h"

namespace tabrxed {
namespace {

using Clock = std::chrono::steady_clock;

// Each key as it is pressed, nothing echoed, and Ctrl+C, Ctrl+S, Ctrl+Z and the like as keys,
// as in the full-screen terminal. Output is left alone: it may be this terminal too.
termios KeyByKey(termios mode) {
  mode.c_iflag &= ~static_cast<tcflag_t>(IXON | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL);
  mode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | ISIG | IEXTEN);
  mode.c_cc[VMIN] = 1;
  mode.c_cc[VTIME] = 0;
  return mode;
}

// Where the bell rings: the keyboard's terminal, if it was opened for writing, else standard
// error if that is a terminal; never the output, which is the script's.
int BellDescriptor(int input_fd) {
  int flags = ::fcntl(input_fd, F_GETFL);
  if (flags >= 0 && (flags & O_ACCMODE) != O_RDONLY) return input_fd;
  return ::isatty(STDERR_FILENO) ? STDERR_FILENO : -1;
}

class KeyboardHost;
KeyboardHost* live_host = nullptr;  // for an exit() that bypasses the host's owner
void RestoreAtExit();

class KeyboardHost : public Host {
 public:
  KeyboardHost(int input_fd, int output_fd, const TerminalSettings& saved)
      : input_fd_(input_fd),
        bell_fd_(BellDescriptor(input_fd)),
        saved_(saved),
        output_(input_fd, output_fd) {
    live_host = this;
    static const bool at_exit_registered = std::atexit(RestoreAtExit) == 0;
    (void)at_exit_registered;
  }
  ~KeyboardHost() override { Restore(); }

  void Present(const DisplayView&) override {}
  HostEvent WaitEvent(int timeout_ms) override;
  void Bell() override {
    if (bell_fd_ >= 0) WriteAll(bell_fd_, "\a", 1);
  }
  void WriteConsole(std::string_view bytes) override { output_.WriteConsole(bytes); }
  bool ShowsScreen() const override { return false; }
  void Restore() override;
  void WatchEndSignals(int fd) override { signal_fd_ = fd; }

 private:
  // The next key from the bytes read so far; nothing when they hold none yet.
  std::optional<HostEvent> TakeKey();
  // Reads what the terminal has, waiting at most timeout_ms; false on a time-out or a signal,
  // and sets hung_up_ when the terminal has gone. An end signal ends the wait (true, nothing
  // read).
  bool Read(int timeout_ms);
  // How long the next read may wait, at most `left`: while the bytes read hold the start of a
  // key, only until its rest is due. Nothing once that time has passed: what has come is then
  // taken as it stands.
  std::optional<int> ReadWait(int left);
  // Ctrl+Z: the terminal's mode given back while the program is stopped, and taken again.
  void SuspendForShell();
  void TakeTerminalAgain();

  int input_fd_;
  int bell_fd_;
  std::optional<TerminalSettings> saved_;  // empty once given back
  StreamHost output_;
  std::string pending_;   // bytes read, not yet taken as keys
  bool settled_ = false;  // no byte came within the delay after pending_'s last one
  Clock::time_point last_byte_;
  bool hung_up_ = false;
  int signal_fd_ = -1;
};

void RestoreAtExit() {
  if (live_host != nullptr) live_host->Restore();
}

void KeyboardHost::Restore() {
  if (!saved_) return;
  saved_->Restore();
  saved_.reset();
  DisarmEmergencyTerminal();
  live_host = nullptr;
}

std::optional<HostEvent> KeyboardHost::TakeKey() {
  while (!pending_.empty()) {
    SplitKey split = SplitTerminalKey(pending_, settled_);
    if (split.length == 0) return std::nullopt;
    pending_.erase(0, split.length);
    settled_ = false;
    switch (split.key.kind) {
      case DecodedKey::Kind::kKey:
        if (split.key.key == std::string(1, static_cast<char>(Ctrl('Z')))) {
          SuspendForShell();
          break;
        }
        return HostEvent{HostEvent::Kind::kKey, std::move(split.key.key)};
      case DecodedKey::Kind::kBell:
        Bell();
        break;
      case DecodedKey::Kind::kIgnore:
      case DecodedKey::Kind::kMouse:  // the mouse is never asked for here
        break;
    }
  }
  return std::nullopt;
}

void KeyboardHost::SuspendForShell() {
  if (!CanSuspend()) {
    Bell();
    return;
  }
  saved_->Restore();
  Suspend();
  TakeTerminalAgain();
}

void KeyboardHost::TakeTerminalAgain() {
  termios key_by_key = KeyByKey(saved_->Of(input_fd_));
  ::tcsetattr(input_fd_, TCSANOW, &key_by_key);
}

bool KeyboardHost::Read(int timeout_ms) {
  if (PollReadable(input_fd_, timeout_ms, signal_fd_) != Readiness::kReady) return false;
  if (ReadableNow(signal_fd_)) return true;
  char bytes[256];
  ssize_t n;
  do {
    n = ::read(input_fd_, bytes, sizeof bytes);
  } while (n < 0 && errno == EINTR);
  if (n < 0 && errno == EAGAIN) return true;
  if (n <= 0) {
    hung_up_ = true;
    return false;
  }
  pending_.append(bytes, static_cast<std::size_t>(n));
  last_byte_ = Clock::now();
  settled_ = false;
  return true;
}

std::optional<int> KeyboardHost::ReadWait(int left) {
  if (pending_.empty()) return left;
  // The start of a key: the rest gets its delay, then what has come is taken as it stands.
  const Clock::time_point now = Clock::now();
  const Clock::time_point settle_at =
      last_byte_ +
      std::chrono::milliseconds(pending_.size() == 1 ? kEscapeDelayMs : kSequenceByteMs);
  if (now >= settle_at) {
    settled_ = true;
    return std::nullopt;
  }
  return SoonerWait(
      left,
      static_cast<int>(
          std::chrono::duration_cast<std::chrono::milliseconds>(settle_at - now).count() + 1));
}

HostEvent KeyboardHost::WaitEvent(int timeout_ms) {
  if (!saved_ || hung_up_) return {HostEvent::Kind::kClose, {}};
  const WaitDeadline deadline(timeout_ms);
  for (;;) {
    if (ReadableNow(signal_fd_)) return {HostEvent::Kind::kEndSignal, {}};
    // Continued after a stop from elsewhere, which gave the terminal's mode back.
    if (TakeContinued()) TakeTerminalAgain();
    if (std::optional<HostEvent> key = TakeKey()) return *key;
    const std::optional<int> wait = ReadWait(deadline.Left());
    if (!wait) continue;
    const bool got_bytes = Read(*wait);
    if (hung_up_) return {HostEvent::Kind::kClose, {}};
    if (got_bytes || !pending_.empty()) {
      if (deadline.OnlyLooks() && !got_bytes) return {};
      continue;
    }
    if (deadline.Passed()) return {};
  }
}

}  // namespace

std::unique_ptr<Host> OpenKeyboardHost(int input_fd, int output_fd) {
  const TerminalSettings saved = TerminalSettings::Found({input_fd});
  if (!saved.Has(input_fd)) return nullptr;
  InstallJobControl();
  ArmEmergencyTerminal(saved);
  termios key_by_key = KeyByKey(saved.Of(input_fd));
  if (::tcsetattr(input_fd, TCSANOW, &key_by_key) != 0) {
    DisarmEmergencyTerminal();
    return nullptr;
  }
  return std::make_unique<KeyboardHost>(input_fd, output_fd, saved);
}

}  // namespace tabrxed
