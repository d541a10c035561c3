// The terminal host. The text screen goes through ncursesw, which sends only what changed. The
// graphics screen is written as half blocks with SGR colour escapes of our own (256-colour or
// true-colour): ncurses would offer only the 8 themed colours of TERM=screen and the like, and
// the PC palette must look the same everywhere. Keys come from ncurses' keypad decoding, with
// a parser of our own for the xterm sequences that a terminal description does not list and
// for the mouse, which is reported (button events in the SGR form) only while the program reads
// it, so that the terminal's own selection works everywhere else.
#include "host/terminal/terminal_host.h"

#include <curses.h>
#include <langinfo.h>
#include <locale.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/cp437.h"
#include "common/signal_guard.h"
#include "common/utf8.h"
#include "host/terminal/fd_io.h"
#include "host/terminal/terminal_bytes.h"
#include "host/terminal/terminal_colours.h"
#include "host/terminal/terminal_keys.h"
#include "host/terminal/terminal_picture.h"
#include "host/terminal/terminal_query.h"

namespace tabrxed {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kAnswerTimeoutMs = 500;  // the most the terminal may take to answer a question
constexpr std::size_t kMaxTypedAhead = 64;
// Presses, releases and moves with a button held, reported in the SGR form (no limit on the
// column); and both off again.
constexpr std::string_view kMouseOn = "\x1b[?1002h\x1b[?1006h";
constexpr std::string_view kMouseOff = "\x1b[?1006l\x1b[?1002l";

// What the signal guard needs to give the terminal back, kept where a handler can reach it
// without allocating.
struct EmergencyState {
  char bytes[512];
  std::size_t length = 0;
  // The cursor style found at start, once it is known; written before the other bytes.
  char style[16];
  std::atomic<std::size_t> style_length{0};
  termios saved[2];
  bool have_saved[2] = {false, false};
};
EmergencyState emergency;

// Async-signal-safe: write(2) and tcsetattr(3) only.
void EmergencyRestore() {
  WriteAll(STDOUT_FILENO, emergency.style, emergency.style_length.load());
  WriteAll(STDOUT_FILENO, emergency.bytes, emergency.length);
  for (int fd = 0; fd < 2; ++fd) {
    if (emergency.have_saved[fd]) ::tcsetattr(fd, TCSANOW, &emergency.saved[fd]);
  }
}

// A terminfo string without its padding marks ("$<5>"), which only tputs understands.
std::string Capability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  std::string s;
  for (const char* p = value; *p != '\0'; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* end = std::strchr(p, '>');
      if (end != nullptr) {
        p = end;
        continue;
      }
    }
    s += *p;
  }
  return s;
}

bool HasFlag(const char* name) { return tigetflag(name) > 0; }

// ncursesw writes the locale's character set; the code page's pictures, box lines and half
// blocks need UTF-8, so a non-UTF-8 locale falls back to C.UTF-8 for the character type.
void UseUtf8Locale() {
  if (::setlocale(LC_CTYPE, "") != nullptr && std::strcmp(::nl_langinfo(CODESET), "UTF-8") == 0) {
    return;
  }
  if (::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) ::setlocale(LC_CTYPE, "C.utf8");
}

// The escapes and characters that turn the shown picture into picture: only the cells that
// differ, all of them when nothing is shown yet.
std::string ChangedCells(const Picture& picture, const Picture& shown, ColourDepth depth) {
  const PictureSize size = picture.size;
  std::string out;
  int colour_fg = -1, colour_bg = -1;
  for (int r = 0; r < size.rows; ++r) {
    int next_column = -1;  // where the terminal's cursor stands after the last cell written
    for (int c = 0; c < size.columns; ++c) {
      std::size_t index = static_cast<std::size_t>(r * size.columns + c);
      const PictureCell& cell = picture.cells[index];
      if (!shown.cells.empty() && shown.cells[index] == cell) continue;
      if (next_column != c) {
        out += "\x1b[" + std::to_string(r + 1) + ';' + std::to_string(c + 1) + 'H';
      }
      int fg = cell.upper, bg = cell.text != 0 ? 0 : cell.lower;
      bool blank = cell.text == 0 && cell.upper == cell.lower;
      if (blank) fg = colour_fg >= 0 ? colour_fg : fg;  // a blank shows only the background
      if (fg != colour_fg || bg != colour_bg) {
        out += ColourEscape(depth, fg, bg);
        colour_fg = fg;
        colour_bg = bg;
      }
      if (cell.text != 0) {
        AppendUtf8(out, cell.text);
      } else if (blank) {
        out += ' ';
      } else {
        AppendUtf8(out, U'\u2580');  // upper half block
      }
      next_column = c + 1;
    }
  }
  return out;
}

class TerminalHost;
TerminalHost* live_host = nullptr;  // for an exit() that bypasses the host's owner
void RestoreAtExit();

class TerminalHost : public Host {
 public:
  TerminalHost(SCREEN* screen, const std::array<std::optional<termios>, 2>& saved);
  ~TerminalHost() override { Restore(); }

  void Present(const DisplayView& view) override;
  HostEvent WaitEvent(int timeout_ms) override;
  void Bell() override;
  void WriteConsole(std::string_view) override {}
  bool ShowsScreen() const override { return true; }
  void Restore() override;

 private:
  enum class Shown { kNothing, kText, kGraphics };
  struct TextLayout {
    int top = 0, left = 0, rows = 0, columns = 0;
    bool hint = false;
    int terminal_rows = 0, terminal_columns = 0;
    bool operator==(const TextLayout&) const = default;
  };
  struct CursorState {
    int mode = -1;  // curs_set value
    int row = 0, column = 0;
    bool operator==(const CursorState&) const = default;
  };

  void PresentText(const DisplayView& view);
  void PresentGraphics(const DisplayView& view);
  TextLayout LayoutFor(const DisplayView& view) const;
  void DrawHint(const TextLayout& layout);
  void SetCursorLook(int mode);
  void FindCursorStyle();
  attr_t TextAttributes(std::uint8_t attr, short* pair);
  void WriteGraphicsCursor(const DisplayView& view, const Picture& picture);

  // One key from ncurses, decoded; nothing when none came in time.
  std::optional<HostEvent> ReadKey(int timeout_ms, bool* got_input);
  std::optional<HostEvent> Deliver(const DecodedKey& key);
  std::optional<HostEvent> DeliverMouse(const MouseReport& report);
  void SetMouseReporting(bool on);
  std::optional<HostEvent> ReadEscape();
  void Resized();
  bool HungUp() const;

  SCREEN* screen_;
  std::array<std::optional<termios>, 2> saved_;
  ColourDepth depth_;
  bool colours_ = false;
  std::map<std::uint8_t, short> pairs_;
  short next_pair_ = 1;
  // The cursor style the terminal reported at start. Only then does the cursor change shape,
  // since only then can the style be given back.
  std::optional<int> found_style_;
  std::map<int, DecodedKey> extended_keys_;  // ncurses' codes for kLFT5 and its kin

  Shown shown_ = Shown::kNothing;
  bool full_redraw_ = true;
  std::optional<DisplayView> last_view_;
  // What the terminal shows now.
  std::array<TextCell, kTextRows * kMaxTextColumns> shown_cells_{};
  TextLayout shown_layout_;
  CursorState shown_cursor_;
  int cursor_look_ = -1;  // curs_set value sent last (0 hidden, 1 normal, 2 insert)
  std::vector<std::uint8_t> shown_canvas_;
  Picture shown_picture_;
  int consecutive_errors_ = 0;
  bool mouse_on_ = false;
  bool left_held_ = false;
  bool right_held_ = false;
  PointerState pointer_sent_;  // the last mouse event delivered
};

TerminalHost::TerminalHost(SCREEN* screen, const std::array<std::optional<termios>, 2>& saved)
    : screen_(screen), saved_(saved) {
  // Before the terminal's modes change: the bytes and settings that give it back from a
  // signal handler.
  std::string bytes = std::string(kMouseOff) + "\x1b[0m" + Capability("sgr0");
  bytes += Capability("cnorm") + Capability("rmkx") + Capability("rmcup");
  emergency.length = std::min(bytes.size(), sizeof emergency.bytes);
  std::memcpy(emergency.bytes, bytes.data(), emergency.length);
  for (int fd = 0; fd < 2; ++fd) {
    if (saved_[fd]) emergency.saved[fd] = *saved_[fd];
    emergency.have_saved[fd] = saved_[fd].has_value();
  }
  SetEmergencyRestore(&EmergencyRestore);
  live_host = this;
  static const bool at_exit_registered = std::atexit(RestoreAtExit) == 0;
  (void)at_exit_registered;

  raw();  // Ctrl+C, Ctrl+S, Ctrl+Z and the rest arrive as keys
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  FindCursorStyle();
  keypad(stdscr, TRUE);
  // Mouse reports go to our own decoding; ncurses would take their start for its mouse key.
  if (std::string mouse_key = Capability("kmous"); !mouse_key.empty()) {
    define_key(mouse_key.c_str(), 0);
  }
  meta(stdscr, TRUE);
  set_escdelay(kEscapeDelayMs);
  leaveok(stdscr, FALSE);
  if (has_colors()) {
    start_color();
    colours_ = true;
  }
  depth_ = ChooseColourDepth(std::getenv("COLORTERM"), HasFlag("RGB") || HasFlag("Tc"));

  for (const std::string& name : KeyCapabilityNames()) {
    const char* sequence = tigetstr(name.c_str());
    if (sequence == nullptr || sequence == reinterpret_cast<const char*>(-1)) continue;
    int code = key_defined(sequence);
    if (code > 0) extended_keys_[code] = DecodeKeyCapability(name);
  }
  curs_set(0);
  cursor_look_ = 0;
}

void TerminalHost::Restore() {
  if (screen_ == nullptr) return;
  SetMouseReporting(false);
  if (shown_ == Shown::kGraphics) WriteAll(STDOUT_FILENO, "\x1b[0m", 4);
  endwin();
  delscreen(screen_);
  screen_ = nullptr;
  if (found_style_) WriteAll(STDOUT_FILENO, CursorStyleSequence(*found_style_));
  for (int fd = 0; fd < 2; ++fd) {
    if (saved_[fd]) ::tcsetattr(fd, TCSANOW, &*saved_[fd]);
  }
  SetEmergencyRestore(nullptr);
  live_host = nullptr;
}

void TerminalHost::Bell() {
  if (screen_ != nullptr) beep();
}

void RestoreAtExit() {
  if (live_host != nullptr) live_host->Restore();
}

// ---- text screen ----

TerminalHost::TextLayout TerminalHost::LayoutFor(const DisplayView& view) const {
  TextLayout layout;
  layout.terminal_rows = LINES;
  layout.terminal_columns = COLS;
  int width = std::clamp(view.text_width, 1, kMaxTextColumns);
  layout.hint = LINES < kTextRows || COLS < width;
  layout.rows = std::clamp(LINES - (layout.hint ? 1 : 0), 0, kTextRows);
  layout.columns = std::min(width, COLS);
  // What fits is the part around the cursor, so that typing stays in sight.
  if (view.cursor_row > layout.rows) layout.top = view.cursor_row - layout.rows;
  if (view.cursor_column > layout.columns) layout.left = view.cursor_column - layout.columns;
  return layout;
}

attr_t TerminalHost::TextAttributes(std::uint8_t attr, short* pair) {
  int fg = attr & 15, bg = (attr >> 4) & 15;
  *pair = 0;
  if (!colours_) {
    attr_t a = A_NORMAL;
    if (bg != 0 && fg == 0) a |= A_REVERSE;
    if (fg & 8) a |= A_BOLD;
    return a;
  }
  attr_t extra = A_NORMAL;
  auto found = pairs_.find(attr);
  if (found != pairs_.end()) {
    *pair = found->second;
  } else if (next_pair_ < COLOR_PAIRS && next_pair_ < 0x7FFF) {
    short f, b;
    if (COLORS >= 256) {
      f = static_cast<short>(Xterm256Colour(fg));
      b = static_cast<short>(Xterm256Colour(bg));
    } else if (COLORS >= 16) {
      f = static_cast<short>(AnsiColour(fg) + (fg & 8));
      b = static_cast<short>(AnsiColour(bg) + (bg & 8));
    } else {
      f = static_cast<short>(AnsiColour(fg));
      b = static_cast<short>(AnsiColour(bg));
    }
    init_pair(next_pair_, f, b);
    *pair = pairs_[attr] = next_pair_++;
  }
  if (COLORS < 16 && (fg & 8)) extra |= A_BOLD;
  return extra;
}

// Whether both descriptors are the same terminal, so that answers to what is written to one
// come back on the other.
bool SameTerminal(int a, int b) {
  struct stat first, second;
  return ::fstat(a, &first) == 0 && ::fstat(b, &second) == 0 && S_ISCHR(first.st_mode) &&
         first.st_rdev == second.st_rdev;
}

void TerminalHost::FindCursorStyle() {
  if (!SameTerminal(STDIN_FILENO, STDOUT_FILENO)) return;
  TerminalAnswers answers = QueryCursorStyle(STDIN_FILENO, STDOUT_FILENO, kAnswerTimeoutMs);
  // Keys typed while the answers were on their way are read as if they came now.
  std::string_view typed = std::string_view(answers.typed).substr(0, kMaxTypedAhead);
  for (auto byte = typed.rbegin(); byte != typed.rend(); ++byte) {
    ungetch(static_cast<unsigned char>(*byte));
  }
  found_style_ = answers.cursor_style;
  if (!found_style_) return;
  std::string restore = CursorStyleSequence(*found_style_);
  std::size_t length = std::min(restore.size(), sizeof emergency.style);
  std::memcpy(emergency.style, restore.data(), length);
  emergency.style_length.store(length);
}

void TerminalHost::SetCursorLook(int mode) {
  if (mode == cursor_look_) return;
  cursor_look_ = mode;
  if (mode != 0 && found_style_) {
    curs_set(1);
    // A blinking underline while overwriting, a blinking block while inserting; written at
    // once, as ncurses does not send what it is not told about.
    WriteAll(STDOUT_FILENO, CursorStyleSequence(mode == 2 ? 1 : 3));
  } else {
    // Without a style to give back, the shape stays the user's, and insert mode shows as the
    // terminal's very visible cursor.
    curs_set(mode);
  }
}

void TerminalHost::DrawHint(const TextLayout& layout) {
  std::string hint = "This terminal is " + std::to_string(layout.terminal_columns) + "x" +
                     std::to_string(layout.terminal_rows) +
                     "; tabrxed needs 80x25 and shows what fits";
  attrset(A_REVERSE);
  mvaddnstr(LINES - 1, 0, hint.c_str(), COLS);
  attrset(A_NORMAL);
  clrtoeol();
}

void TerminalHost::PresentText(const DisplayView& view) {
  TextLayout layout = LayoutFor(view);
  bool full = full_redraw_ || shown_ != Shown::kText || !(layout == shown_layout_);
  CursorState cursor;
  int row = view.cursor_row - 1 - layout.top, column = view.cursor_column - 1 - layout.left;
  bool in_sight = row >= 0 && row < layout.rows && column >= 0 && column < layout.columns;
  cursor.mode = view.cursor_visible && in_sight ? (view.cursor_insert ? 2 : 1) : 0;
  cursor.row = row;
  cursor.column = column;

  const std::size_t count = shown_cells_.size();
  if (!full && cursor == shown_cursor_ &&
      std::equal(view.cells, view.cells + count, shown_cells_.begin())) {
    return;
  }
  if (full) {
    // After a resize the terminal may have moved its rows about; after the graphics screen
    // ncurses does not know what is shown. Either way only a clear screen is a sure start.
    clearok(curscr, TRUE);
    attrset(A_NORMAL);
    erase();
  }
  for (int r = 0; r < layout.rows; ++r) {
    for (int c = 0; c < layout.columns; ++c) {
      std::size_t index =
          static_cast<std::size_t>((r + layout.top) * kMaxTextColumns + c + layout.left);
      const TextCell& cell = view.cells[index];
      if (!full && cell == shown_cells_[index]) continue;
      wchar_t text[2] = {static_cast<wchar_t>(cell.ch == 0 ? U' ' : Cp437ToUnicode(cell.ch)), 0};
      short pair;
      attr_t attributes = TextAttributes(cell.attr, &pair);
      cchar_t wide;
      setcchar(&wide, text, attributes, pair, nullptr);
      mvadd_wch(r, c, &wide);
    }
  }
  std::copy(view.cells, view.cells + count, shown_cells_.begin());
  if (layout.hint) DrawHint(layout);
  if (cursor.mode != 0) move(cursor.row, cursor.column);
  SetCursorLook(cursor.mode);
  wnoutrefresh(stdscr);
  doupdate();
  shown_ = Shown::kText;
  shown_layout_ = layout;
  shown_cursor_ = cursor;
  full_redraw_ = false;
}

// ---- graphics screen ----

void TerminalHost::WriteGraphicsCursor(const DisplayView& view, const Picture& picture) {
  if (!view.cursor_visible) {
    SetCursorLook(0);
    return;
  }
  int row, column;
  TextPositionInPicture(picture, view.text_width, view.cursor_row, view.cursor_column, &row,
                        &column);
  if (row >= picture.size.rows || column >= picture.size.columns) {
    SetCursorLook(0);
    return;
  }
  std::string move_to = "\x1b[" + std::to_string(row + 1) + ';' + std::to_string(column + 1) + 'H';
  WriteAll(STDOUT_FILENO, move_to.data(), move_to.size());
  SetCursorLook(view.cursor_insert ? 2 : 1);
}

void TerminalHost::PresentGraphics(const DisplayView& view) {
  PictureSize size = FitPicture(COLS, LINES);
  bool full = full_redraw_ || shown_ != Shown::kGraphics || !(size == shown_picture_.size);
  CursorState cursor{view.cursor_visible ? (view.cursor_insert ? 2 : 1) : 0, view.cursor_row,
                     view.cursor_column};
  const std::size_t pixels = static_cast<std::size_t>(kCanvasWidth * kCanvasHeight);
  if (!full && cursor == shown_cursor_ && shown_canvas_.size() == pixels &&
      std::equal(view.canvas, view.canvas + pixels, shown_canvas_.begin()) &&
      std::equal(view.cells, view.cells + shown_cells_.size(), shown_cells_.begin())) {
    return;
  }
  if (full) {
    // Let ncurses clear the screen and forget what it showed; from here on we write directly.
    SetCursorLook(0);
    attrset(A_NORMAL);
    erase();
    clearok(curscr, TRUE);
    wnoutrefresh(stdscr);
    doupdate();
    shown_picture_.cells.clear();
  }

  Picture picture = ComposePicture(view, size);
  std::string out = ChangedCells(picture, shown_picture_, depth_);
  if (!out.empty()) {
    out += "\x1b[0m";
    SetCursorLook(0);
    WriteAll(STDOUT_FILENO, out.data(), out.size());
  }
  WriteGraphicsCursor(view, picture);

  shown_picture_ = std::move(picture);
  shown_canvas_.assign(view.canvas, view.canvas + pixels);
  std::copy(view.cells, view.cells + shown_cells_.size(), shown_cells_.begin());
  shown_ = Shown::kGraphics;
  shown_cursor_ = cursor;
  full_redraw_ = false;
}

void TerminalHost::Present(const DisplayView& view) {
  if (screen_ == nullptr || view.cells == nullptr) return;
  last_view_ = view;
  const bool graphics = view.screen == ScreenMode::kGraphics && view.canvas != nullptr;
  SetMouseReporting(graphics && view.pointer_input);
  if (graphics) {
    PresentGraphics(view);
  } else {
    PresentText(view);
  }
}

void TerminalHost::SetMouseReporting(bool on) {
  if (on == mouse_on_) return;
  mouse_on_ = on;
  WriteAll(STDOUT_FILENO, on ? kMouseOn : kMouseOff);
  left_held_ = right_held_ = false;
  pointer_sent_ = {};
}

void TerminalHost::Resized() {
  full_redraw_ = true;
  if (last_view_) Present(*last_view_);
}

// ---- keys ----

bool TerminalHost::HungUp() const {
  pollfd fd{STDIN_FILENO, POLLIN, 0};
  return ::poll(&fd, 1, 0) > 0 && (fd.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

std::optional<HostEvent> TerminalHost::Deliver(const DecodedKey& key) {
  switch (key.kind) {
    case DecodedKey::Kind::kKey:
      return HostEvent{HostEvent::Kind::kKey, key.key};
    case DecodedKey::Kind::kBell:
      Bell();
      return std::nullopt;
    case DecodedKey::Kind::kIgnore:
      return std::nullopt;
    case DecodedKey::Kind::kMouse:
      return DeliverMouse(key.mouse);
  }
  return std::nullopt;
}

// A report of the cell under the pointer becomes the canvas pixel that the cell shows, with the
// buttons held after it.
std::optional<HostEvent> TerminalHost::DeliverMouse(const MouseReport& report) {
  if (!mouse_on_ || shown_ != Shown::kGraphics) return std::nullopt;
  const bool pressed = report.action == MouseReport::Action::kPress;
  if (report.action != MouseReport::Action::kMove) {
    if (report.button == MouseReport::Button::kLeft) left_held_ = pressed;
    if (report.button == MouseReport::Button::kRight) right_held_ = pressed;
  }
  // A move with no button held does nothing for the program: no event for it.
  if (!left_held_ && !right_held_ && !pointer_sent_.left && !pointer_sent_.right) {
    return std::nullopt;
  }
  const CanvasPoint point =
      CanvasPointOfCell(shown_picture_.size, report.row - 1, report.column - 1);
  const PointerState pointer{point.x, point.y, left_held_, right_held_};
  if (pointer == pointer_sent_) return std::nullopt;
  pointer_sent_ = pointer;
  return HostEvent(pointer);
}

// Esc has come; ncurses has waited the escape delay for what follows. Alone it is the Esc key;
// with a character right behind it, Alt with that character; with the bytes of a sequence
// that ncurses did not know, that sequence. What is read past the key goes back, in order.
std::optional<HostEvent> TerminalHost::ReadEscape() {
  std::string bytes = "\x1b";
  bool settled = false;
  int wait = 0;
  SplitKey split;
  while ((split = SplitTerminalKey(bytes, settled)).length == 0) {
    wint_t next;
    wtimeout(stdscr, wait);
    wait = kSequenceByteMs;
    int rc = wget_wch(stdscr, &next);
    if (rc == ERR) {
      settled = true;
    } else if (rc == KEY_CODE_YES) {
      ungetch(static_cast<int>(next));  // a key of its own ends what came before it
      settled = true;
    } else {
      AppendUtf8(bytes, static_cast<char32_t>(next));
    }
  }
  std::vector<wchar_t> rest;
  for (std::string_view left = std::string_view(bytes).substr(split.length); !left.empty();) {
    Utf8Character character = DecodeUtf8(left);
    rest.push_back(static_cast<wchar_t>(character.c));
    left.remove_prefix(static_cast<std::size_t>(std::max(character.length, 1)));
  }
  for (auto c = rest.rbegin(); c != rest.rend(); ++c) unget_wch(*c);
  return Deliver(split.key);
}

std::optional<HostEvent> TerminalHost::ReadKey(int timeout_ms, bool* got_input) {
  wint_t ch;
  wtimeout(stdscr, timeout_ms);
  int rc = wget_wch(stdscr, &ch);
  *got_input = rc != ERR;
  if (rc == ERR) return std::nullopt;
  if (rc == KEY_CODE_YES) {
    int code = static_cast<int>(ch);
    if (code == KEY_RESIZE) {
      Resized();
      return std::nullopt;
    }
    auto extended = extended_keys_.find(code);
    return Deliver(extended != extended_keys_.end() ? extended->second : DecodeCursesKey(code));
  }
  if (ch == 0x1B) return ReadEscape();
  return Deliver(DecodeTypedCharacter(static_cast<char32_t>(ch)));
}

HostEvent TerminalHost::WaitEvent(int timeout_ms) {
  if (screen_ == nullptr) return {HostEvent::Kind::kClose, {}};
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    int wait = timeout_ms;
    if (timeout_ms > 0) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      wait = static_cast<int>(std::max<long long>(left.count(), 0));
    }
    bool got_input = false;
    std::optional<HostEvent> event = ReadKey(wait, &got_input);
    if (event) {
      consecutive_errors_ = 0;
      return *event;
    }
    if (got_input) {
      consecutive_errors_ = 0;
      continue;  // a resize, or a key that delivers nothing
    }
    if (timeout_ms == 0) return {};
    if (timeout_ms > 0 && Clock::now() >= deadline) return {};
    // Back early without a key: a signal, or the terminal has gone. A terminal that keeps
    // failing ends the program rather than the wait turning into a spin.
    if (HungUp() || ++consecutive_errors_ > 100) return {HostEvent::Kind::kClose, {}};
  }
}

}  // namespace

std::unique_ptr<Host> OpenTerminalHost() {
  std::array<std::optional<termios>, 2> saved;
  for (int fd = 0; fd < 2; ++fd) {
    termios t;
    if (::isatty(fd) && ::tcgetattr(fd, &t) == 0) saved[fd] = t;
  }
  if (!saved[0]) return nullptr;
  UseUtf8Locale();
  SCREEN* screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) return nullptr;
  set_term(screen);
  // A terminal that cannot place the cursor (TERM=dumb) cannot show the screen.
  if (Capability("cup").empty()) {
    endwin();
    delscreen(screen);
    for (int fd = 0; fd < 2; ++fd) {
      if (saved[fd]) ::tcsetattr(fd, TCSANOW, &*saved[fd]);
    }
    return nullptr;
  }
  return std::make_unique<TerminalHost>(screen, saved);
}

}  // namespace tabrxed
