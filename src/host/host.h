// The host interface: what the program needs of the machine it runs on. A host shows the screen
// layer's models, delivers key events as PC key strings (and the mouse, while the view asks for
// it), rings the bell and gives the terminal or window back at the end. The hosts: window (SDL)
// and terminal (ncursesw and chafa), each a module opened at run time; keyboard (a terminal's
// keys, the console text to redirected output); stream (redirected standard input); batch (a
// command, which shows nothing); and browser (the web page's own build).
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "common/display.h"
#include "common/pointer.h"

namespace tabrxed {

// Changes with every change to this interface, so that a host module built for another version
// of the program is refused rather than called.
inline constexpr int kHostInterfaceVersion = 5;

// How standard input and output are connected.
struct Redirection {
  bool input = false;   // standard input is a pipe, FIFO or regular file
  bool output = false;  // standard output is a pipe, FIFO or regular file
};

// How a terminal draws the graphics screen, as the command line asks: the symbols of a picture
// made of characters (by default block elements in a UTF-8 locale, ASCII in any other), and
// whether it is shown as pixels (by default as the terminal answers it can).
enum class SymbolChoice { kAuto, kBlock, kSextant, kAscii };
enum class PixelChoice { kAuto, kSixel, kKitty, kNone };
struct PictureChoice {
  SymbolChoice symbols = SymbolChoice::kAuto;
  PixelChoice pixels = PixelChoice::kAuto;
  bool operator==(const PictureChoice&) const = default;
};

struct HostEvent {
  enum class Kind {
    kNone,          // nothing happened before the time-out
    kKey,           // a key: one byte, or NUL and a scan code for an extended key
    kBreak,         // Ctrl+Break (and an interrupt signal where a host turns it into one)
    kCloseRequest,  // the user asks to close the window (its close button, Alt+F4)
    kClose,         // the window or the terminal is gone: the program ends at once
    kEndSignal,     // a signal asks the program to end (see WatchEndSignals)
    kEndOfInput,    // redirected standard input is exhausted
    kPointer,       // the mouse moved or a button changed: pointer holds where and what is held
  };
  HostEvent() = default;
  HostEvent(Kind event_kind, std::string event_key) : kind(event_kind), key(std::move(event_key)) {}
  explicit HostEvent(const PointerState& state) : kind(Kind::kPointer), pointer(state) {}

  Kind kind = Kind::kNone;
  std::string key;
  PointerState pointer;
};

// Console text could not be written; error_code is the errno of the failure (EIO when the
// output took nothing without saying why).
struct ConsoleOutputFailure {
  int error_code;
};

// What a host asks before it lets the window close on work that would be lost.
struct CloseQuestion {
  std::string_view title;  // of the question's own window
  std::string_view text;
  std::string_view leave;  // the button that closes
  std::string_view stay;   // the button that carries on, also Enter and Esc
};
enum class CloseAnswer { kLeave, kStay, kNotAsked };

class Host {
 public:
  virtual ~Host() = default;

  // Shows the current screen. Called before every wait and whenever the picture must be seen.
  virtual void Present(const DisplayView& view) = 0;

  // The next event, waiting at most timeout_ms milliseconds (0: only look, -1: no limit).
  // Waiting sleeps on the event source; it never spins.
  virtual HostEvent WaitEvent(int timeout_ms) = 0;

  virtual void Bell() = 0;

  // Console text as a byte stream (CR LF line ends) for a host that shows no screen;
  // hosts that render the screen model ignore it. Bytes that cannot be written are thrown as a
  // ConsoleOutputFailure.
  virtual void WriteConsole(std::string_view bytes) = 0;

  // True when the host shows the screen model to a person (window or terminal).
  virtual bool ShowsScreen() const = 0;

  // Gives the terminal or window back as it was found. Safe to call more than once.
  virtual void Restore() = 0;

  // Asks the question, waiting for the answer; kNotAsked where it cannot be asked (a host
  // without a window).
  virtual CloseAnswer AskBeforeClosing(const CloseQuestion&) { return CloseAnswer::kNotAsked; }

  // From now on a wait ends with a kEndSignal event once fd is readable (the signal guard's
  // descriptor for deferred end signals; -1 for none). A host that ignores it leaves such a
  // signal to end the program the emergency way.
  virtual void WatchEndSignals(int) {}

  // An action that the host runs when it is lost in a way it cannot report as an event (its
  // display server gone), just before the process ends: the program's last chance to keep its
  // work. Hosts that cannot be lost this way ignore it.
  virtual void SetLastChance(void (*)()) {}
};

}  // namespace tabrxed
