// The terminal host. Everything it shows goes through ncursesw, which sends only what changed:
// the text screen cell by cell, and the graphics screen as the cells of a picture that chafa
// makes of the canvas, in the colours the terminal description offers. Only where the
// terminal has said that it shows pixels (sixel or kitty graphics) is the canvas written past
// ncurses, as images over a screen that ncurses has cleared: the whole at first, then the
// cells that changed (PixelPicture). Keys come from ncurses' keypad
// decoding, with a parser of our own for the xterm sequences that a terminal description does
// not list and for the mouse, which is reported (button events in the SGR form) only while the
// program reads it, so that the terminal's own selection works everywhere else. The title that
// names the current file, and the grid editor's status, are the terminal's title meanwhile,
// where the terminal can give its own back; the status is also a status line in rows that the
// picture leaves free.
#include "host/terminal/terminal_host.h"

#include <curses.h>
#include <langinfo.h>
#include <locale.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/changed_rect.h"
#include "common/cp437.h"
#include "common/terminal_settings.h"
#include "common/utf8.h"
#include "common/wait_deadline.h"
#include "host/terminal/chafa_symbols.h"
#include "host/terminal/curses_keys.h"
#include "host/terminal/pixel_images.h"
#include "host/terminal/pixel_picture.h"
#include "host/terminal/terminal_colours.h"
#include "host/terminal/terminal_picture.h"
#include "host/terminal/terminal_query.h"
#include "host/terminal/terminal_title.h"
#include "host/terminal/text_layout.h"
#include "host/tty/fd_io.h"
#include "host/tty/job_control.h"
#include "host/tty/terminal_bytes.h"
#include "host/tty/terminal_keys.h"

namespace tabrxed {
namespace {

constexpr int kAnswerTimeoutMs = 500;  // the most the terminal may take to answer a question
// The largest sixel graphic of a terminal that does not say (xterm's default).
constexpr int kDefaultGraphicSize = 1000;
constexpr std::size_t kMaxTypedAhead = 64;
constexpr wint_t kStopKey = Ctrl('Z');  // as a terminal sends it with its signals off
// Presses, releases and moves with a button held, reported in the SGR form (no limit on the
// column); and both off again.
constexpr std::string_view kMouseOn = "\x1b[?1002h\x1b[?1006h";
constexpr std::string_view kMouseOff = "\x1b[?1006l\x1b[?1002l";

// The bytes that give the screen back from a signal handler, kept where the handler reaches
// them without allocating: the cursor style found at start, then the modes' ends. The
// terminal's own title is saved on its stack, to be taken back.
struct EmergencyBytes {
  char bytes[512];
  std::atomic<std::size_t> length{0};
  std::atomic<bool> title_pushed{false};
};
EmergencyBytes emergency;

// Async-signal-safe: write(2) only. The terminal's settings follow (ArmEmergencyTerminal).
void WriteEmergencyBytes() {
  WriteAll(STDOUT_FILENO, emergency.bytes, emergency.length.load());
  if (emergency.title_pushed.exchange(false)) WriteAll(STDOUT_FILENO, kPopTitle);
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

// ncursesw writes the locale's character set; the code page's pictures and box lines need
// UTF-8, so a non-UTF-8 locale falls back to C.UTF-8 for the character type. Says whether the
// user's own locale is UTF-8, which decides the symbols of the graphics screen.
bool UseUtf8Locale() {
  if (::setlocale(LC_CTYPE, "") != nullptr && std::strcmp(::nl_langinfo(CODESET), "UTF-8") == 0) {
    return true;
  }
  if (::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) ::setlocale(LC_CTYPE, "C.utf8");
  return false;
}

// Whether the terminal may be asked about kitty graphics. Not inside tmux or GNU screen, which
// pass no images on and take an application string they do not know for a title or a status
// line, nor on the Linux console, which prints it.
bool MayAskKitty() {
  if (std::getenv("TMUX") != nullptr || std::getenv("STY") != nullptr) return false;
  const char* term = std::getenv("TERM");
  std::string_view name = term != nullptr ? term : "";
  return !name.starts_with("screen") && !name.starts_with("tmux") && !name.starts_with("linux");
}

// Whether the terminal description says that the terminal has a title.
bool DescribedTitle() {
  return tigetflag("XT") > 0 || !Capability("TS").empty() ||
         (tigetflag("hs") > 0 && !Capability("tsl").empty());
}

class TerminalHost;
TerminalHost* live_host = nullptr;  // for an exit() that bypasses the host's owner
void RestoreAtExit();

class TerminalHost : public Host {
 public:
  TerminalHost(SCREEN* screen, const TerminalSettings& saved, bool utf8_locale,
               const PictureChoice& choice);
  ~TerminalHost() override { Restore(); }

  void Present(const DisplayView& view) override;
  HostEvent WaitEvent(int timeout_ms) override;
  void Bell() override;
  void WriteConsole(std::string_view) override {}
  bool ShowsScreen() const override { return true; }
  void Restore() override;
  void WatchEndSignals(int fd) override { signal_fd_ = fd; }

 private:
  enum class Shown { kNothing, kText, kGraphics };
  struct CursorState {
    int mode = -1;  // curs_set value
    int row = 0, column = 0;
    bool operator==(const CursorState&) const = default;
  };

  void PresentText(const DisplayView& view);
  void PresentGraphics(const DisplayView& view);
  void DrawNotice(const TextLayout& layout);
  void SetCursorLook(int mode);
  void AskTerminal();
  void SetEmergencyBytes();
  int PairFor(int foreground, int background);
  attr_t TextAttributes(std::uint8_t attr, int* pair);
  PictureGeometry GraphicsGeometry(const DisplayView& view) const;
  ChafaSymbols& Symbols();
  void DrawPictureCell(int row, int column, const PictureCell& cell);
  void DrawPixels(const DisplayView& view, const PictureGeometry& geometry, bool full);
  void DrawSymbols(const DisplayView& view, const PictureGeometry& geometry, bool full);
  // The cells of the picture to compose again: an empty rectangle for all of them (a full
  // redraw, or a text screen changed beneath), those that show a changed pixel, or nothing.
  std::optional<CellRect> SymbolsToRedraw(const DisplayView& view, const PictureGeometry& geometry,
                                          bool full) const;
  void PlaceGraphicsCursor(const DisplayView& view, const PictureGeometry& geometry);
  void DrawStatusLine(const PictureGeometry& geometry, std::string_view status, bool full);
  // The title as the terminal's while there is one; the title found given back after.
  void ShowTitle(std::string_view title);
  void GiveTitleBack();
  void RemoveShownPixels();

  // Ctrl+Z: the terminal given back, the program stopped; after the shell's fg the terminal
  // taken again and the screen drawn anew.
  void SuspendForShell();
  void TakeTerminalAgain();

  // One key from ncurses, decoded; nothing when none came in time.
  std::optional<HostEvent> ReadKey(int timeout_ms, bool* got_input);
  std::optional<HostEvent> Deliver(const DecodedKey& key);
  std::optional<HostEvent> DeliverMouse(const MouseReport& report);
  void SetMouseReporting(bool on);
  std::optional<HostEvent> ReadEscape();
  void Resized();
  bool HungUp() const;
  enum class SleepEnd { kInput, kSignal, kTimeOut, kInterrupted };
  // Sleeps until the terminal has input or an end signal has come.
  SleepEnd Sleep(int timeout_ms) const;
  // A key that ncurses holds, else one that comes within `wait` ms: the event that ends the
  // wait (a time-out's included), or nothing; then `again` says whether to look again at once
  // (something came that delivers nothing, or a signal cut the sleep short).
  std::optional<HostEvent> ReadOrSleep(int wait, bool* again);

  SCREEN* screen_;
  TerminalSettings saved_;
  bool utf8_locale_;
  PixelChoice pixel_choice_;
  SymbolSet symbol_set_;
  ColourDepth depth_ = ColourDepth::kNone;
  std::map<std::pair<int, int>, int> pairs_;
  int next_pair_ = 1;
  // The cursor style the terminal reported at start. Only then does the cursor change shape,
  // since only then can the style be given back.
  std::optional<int> found_style_;
  PixelProtocol pixels_ = PixelProtocol::kNone;
  PixelPicture pixel_picture_{PixelProtocol::kNone};
  int answered_cell_width_ = 0, answered_cell_height_ = 0;
  // The largest sixel graphic the terminal shows, as it answered or as xterm's default.
  int graphic_width_ = kDefaultGraphicSize, graphic_height_ = kDefaultGraphicSize;
  std::map<int, DecodedKey> extended_keys_;  // ncurses' codes for kLFT5 and its kin
  std::unique_ptr<ChafaSymbols> symbols_;

  Shown shown_ = Shown::kNothing;
  bool full_redraw_ = true;
  std::optional<DisplayView> last_view_;
  // What the terminal shows now.
  std::array<TextCell, kTextRows * kMaxTextColumns> shown_cells_{};
  TextLayout shown_layout_;
  CursorState shown_cursor_;
  int cursor_look_ = -1;  // curs_set value sent last (0 hidden, 1 normal, 2 insert)
  std::vector<std::uint8_t> shown_canvas_;
  Picture picture_;  // the graphics screen as shown; no cells while it is an image
  int consecutive_errors_ = 0;
  int signal_fd_ = -1;
  bool title_allowed_ = false;
  std::string title_sent_;         // the title last sent; empty when the terminal's own is back
  std::optional<int> status_row_;  // where the status line stands, and what it says
  std::string status_line_;
  bool mouse_on_ = false;
  PointerTracker pointer_;
};

// The symbols chosen; by default block elements where the locale is UTF-8, ASCII elsewhere.
SymbolSet SymbolsFor(SymbolChoice choice, bool utf8_locale) {
  switch (choice) {
    case SymbolChoice::kBlock:
      return SymbolSet::kBlock;
    case SymbolChoice::kSextant:
      return SymbolSet::kSextant;
    case SymbolChoice::kAscii:
      return SymbolSet::kAscii;
    case SymbolChoice::kAuto:
      break;
  }
  return utf8_locale ? SymbolSet::kBlock : SymbolSet::kAscii;
}

TerminalHost::TerminalHost(SCREEN* screen, const TerminalSettings& saved, bool utf8_locale,
                           const PictureChoice& choice)
    : screen_(screen),
      saved_(saved),
      utf8_locale_(utf8_locale),
      pixel_choice_(choice.pixels),
      symbol_set_(SymbolsFor(choice.symbols, utf8_locale)) {
  // Before the terminal's modes change: the bytes and settings that give it back from a
  // signal handler.
  SetEmergencyBytes();
  ArmEmergencyTerminal(saved_, &WriteEmergencyBytes);
  live_host = this;
  static const bool at_exit_registered = std::atexit(RestoreAtExit) == 0;
  (void)at_exit_registered;

  raw();  // Ctrl+C, Ctrl+S, Ctrl+Z and the rest arrive as keys
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  AskTerminal();
  SetEmergencyBytes();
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
    depth_ = DepthOfColourCount(COLORS);
  }

  for (const std::string& name : KeyCapabilityNames()) {
    const char* sequence = tigetstr(name.c_str());
    if (sequence == nullptr || sequence == reinterpret_cast<const char*>(-1)) continue;
    int code = key_defined(sequence);
    if (code > 0) extended_keys_[code] = DecodeKeyCapability(name);
  }
  curs_set(0);
  cursor_look_ = 0;
  title_allowed_ = TakesTitle(TitleTerminalHere(DescribedTitle()));
}

void TerminalHost::SetEmergencyBytes() {
  std::string bytes = found_style_ ? CursorStyleSequence(*found_style_) : std::string();
  bytes += std::string(kMouseOff) + RemoveAllImages(pixels_) + "\x1b[0m" + Capability("sgr0");
  bytes += Capability("cnorm") + Capability("rmkx") + Capability("rmcup");
  // A handler in between writes nothing rather than half of the bytes.
  emergency.length.store(0);
  const std::size_t length = std::min(bytes.size(), sizeof emergency.bytes);
  std::memcpy(emergency.bytes, bytes.data(), length);
  emergency.length.store(length);
}

void TerminalHost::RemoveShownPixels() { WriteAll(STDOUT_FILENO, pixel_picture_.Remove()); }

void TerminalHost::Restore() {
  if (screen_ == nullptr) return;
  SetMouseReporting(false);
  GiveTitleBack();
  RemoveShownPixels();
  endwin();
  delscreen(screen_);
  screen_ = nullptr;
  if (found_style_) WriteAll(STDOUT_FILENO, CursorStyleSequence(*found_style_));
  saved_.Restore();
  DisarmEmergencyTerminal();
  live_host = nullptr;
}

void TerminalHost::Bell() {
  if (screen_ != nullptr) beep();
}

void RestoreAtExit() {
  if (live_host != nullptr) live_host->Restore();
}

void TerminalHost::SuspendForShell() {
  if (!CanSuspend()) {
    Bell();
    return;
  }
  // The shell gets the terminal as it was: no mouse reports, its own title.
  SetMouseReporting(false);
  GiveTitleBack();
  RemoveShownPixels();
  endwin();
  if (found_style_) WriteAll(STDOUT_FILENO, CursorStyleSequence(*found_style_));
  saved_.Restore();
  Suspend();
  TakeTerminalAgain();
}

void TerminalHost::TakeTerminalAgain() {
  if (!isendwin()) {
    // A stop signal from elsewhere gave the terminal back behind ncurses' back, with the
    // emergency restore: the alternate screen, the keypad's mode and the terminal's settings
    // are taken again here, and ncurses learns that the cursor shows.
    WriteAll(STDOUT_FILENO, Capability("smcup") + Capability("smkx"));
    reset_prog_mode();
    curs_set(1);
    // The restore reset the attributes; ncurses may think it left others set.
    vidattr(A_NORMAL);
  }
  // Else ncurses takes the terminal again with its next update. Mouse reports and the title
  // are asked for again where the stop gave them back.
  mouse_on_ = false;
  pointer_.Reset();
  if (!emergency.title_pushed.load()) title_sent_.clear();
  cursor_look_ = -1;
  full_redraw_ = true;
  if (last_view_) Present(*last_view_);
}

// ---- text screen ----

int TerminalHost::PairFor(int foreground, int background) {
  auto found = pairs_.find({foreground, background});
  if (found != pairs_.end()) return found->second;
  // Out of pairs (a terminal with few of them), the terminal's own colours.
  if (next_pair_ >= COLOR_PAIRS) return 0;
  init_extended_pair(next_pair_, foreground, background);
  pairs_[{foreground, background}] = next_pair_;
  return next_pair_++;
}

attr_t TerminalHost::TextAttributes(std::uint8_t attr, int* pair) {
  int fg = attr & 15, bg = (attr >> 4) & 15;
  *pair = 0;
  if (depth_ == ColourDepth::kNone) {
    attr_t a = A_NORMAL;
    if (bg != 0 && fg == 0) a |= A_REVERSE;
    if (fg & 8) a |= A_BOLD;
    return a;
  }
  *pair = PairFor(TerminalColour(depth_, fg), TerminalColour(depth_, bg));
  return depth_ == ColourDepth::k8 && (fg & 8) ? A_BOLD : A_NORMAL;
}

// Whether both descriptors are the same terminal, so that answers to what is written to one
// come back on the other.
bool SameTerminal(int a, int b) {
  struct stat first, second;
  return ::fstat(a, &first) == 0 && ::fstat(b, &second) == 0 && S_ISCHR(first.st_mode) &&
         first.st_rdev == second.st_rdev;
}

// The protocol the command line names, whatever the terminal says.
PixelProtocol ChosenProtocol(PixelChoice choice) {
  return choice == PixelChoice::kSixel   ? PixelProtocol::kSixel
         : choice == PixelChoice::kKitty ? PixelProtocol::kKitty
                                         : PixelProtocol::kNone;
}

void TerminalHost::AskTerminal() {
  if (pixel_choice_ != PixelChoice::kAuto) pixels_ = ChosenProtocol(pixel_choice_);
  pixel_picture_ = PixelPicture(pixels_);
  if (!SameTerminal(STDIN_FILENO, STDOUT_FILENO)) return;
  TerminalAnswers answers = QueryTerminal(STDIN_FILENO, STDOUT_FILENO, kAnswerTimeoutMs,
                                          pixel_choice_ == PixelChoice::kAuto && MayAskKitty());
  // Keys typed while the answers were on their way are read as if they came now.
  std::string_view typed = std::string_view(answers.typed).substr(0, kMaxTypedAhead);
  for (auto byte = typed.rbegin(); byte != typed.rend(); ++byte) {
    ungetch(static_cast<unsigned char>(*byte));
  }
  pixels_ = answers.kitty   ? PixelProtocol::kKitty
            : answers.sixel ? PixelProtocol::kSixel
                            : PixelProtocol::kNone;
  if (pixel_choice_ != PixelChoice::kAuto) pixels_ = ChosenProtocol(pixel_choice_);
  pixel_picture_ = PixelPicture(pixels_);
  answered_cell_width_ = answers.cell_width;
  answered_cell_height_ = answers.cell_height;
  if (answers.graphic_width > 0 && answers.graphic_height > 0) {
    graphic_width_ = answers.graphic_width;
    graphic_height_ = answers.graphic_height;
  }
  found_style_ = answers.cursor_style;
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

void TerminalHost::DrawNotice(const TextLayout& layout) {
  const int first = LINES - static_cast<int>(layout.notice.size());
  for (std::size_t i = 0; i < layout.notice.size(); ++i) {
    attrset(A_REVERSE);
    mvaddnstr(first + static_cast<int>(i), 0, layout.notice[i].c_str(), COLS);
    attrset(A_NORMAL);
    clrtoeol();
  }
}

void TerminalHost::PresentText(const DisplayView& view) {
  TextLayout layout = LayOutText(view, COLS, LINES);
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
    RemoveShownPixels();
    // After a resize the terminal may have moved its rows about, and an image is not known to
    // ncurses: only a clear screen is a sure start.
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
      int pair;
      attr_t attributes = TextAttributes(cell.attr, &pair);
      cchar_t wide;
      setcchar(&wide, text, attributes, 0, &pair);
      mvadd_wch(r, c, &wide);
    }
  }
  std::copy(view.cells, view.cells + count, shown_cells_.begin());
  DrawNotice(layout);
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

PictureGeometry TerminalHost::GraphicsGeometry(const DisplayView& view) const {
  if (pixels_ != PixelProtocol::kNone) {
    int cell_width = answered_cell_width_, cell_height = answered_cell_height_;
    winsize size{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_xpixel > 0 &&
        size.ws_ypixel > 0 && size.ws_col > 0 && size.ws_row > 0) {
      cell_width = size.ws_xpixel / size.ws_col;
      cell_height = size.ws_ypixel / size.ws_row;
    }
    // Only sixels have a largest graphic; where even the canvas itself is larger, symbols.
    const bool sixel = pixels_ == PixelProtocol::kSixel;
    if (auto geometry = LayOutPixels(COLS, LINES, cell_width, cell_height,
                                     sixel ? graphic_width_ : std::numeric_limits<int>::max(),
                                     sixel ? graphic_height_ : std::numeric_limits<int>::max())) {
      return *geometry;
    }
  }
  return LayOutSymbols(view, COLS, LINES);
}

ChafaSymbols& TerminalHost::Symbols() {
  if (!symbols_) symbols_ = std::make_unique<ChafaSymbols>(depth_, symbol_set_);
  return *symbols_;
}

void TerminalHost::DrawPictureCell(int row, int column, const PictureCell& cell) {
  wchar_t text[2] = {static_cast<wchar_t>(cell.ch), 0};
  int pair = depth_ == ColourDepth::kNone ? 0 : PairFor(cell.fg, cell.bg);
  cchar_t wide;
  setcchar(&wide, text, A_NORMAL, 0, &pair);
  mvadd_wch(row, column, &wide);
}

std::optional<CellRect> TerminalHost::SymbolsToRedraw(const DisplayView& view,
                                                      const PictureGeometry& geometry,
                                                      bool full) const {
  const std::size_t pixels = static_cast<std::size_t>(kCanvasWidth * kCanvasHeight);
  if (full || shown_canvas_.size() != pixels ||
      !std::equal(view.cells, view.cells + shown_cells_.size(), shown_cells_.begin())) {
    return CellRect{};
  }
  const CanvasRect changed =
      ChangedRect(view.canvas, shown_canvas_.data(), kCanvasWidth, kCanvasHeight);
  if (changed.Empty()) return std::nullopt;
  const CellRect area =
      CellsShowingCanvas(geometry, changed.x0, changed.y0, changed.x1, changed.y1);
  if (area.Empty()) return std::nullopt;
  return area;
}

void TerminalHost::DrawSymbols(const DisplayView& view, const PictureGeometry& geometry,
                               bool full) {
  const std::optional<CellRect> area = SymbolsToRedraw(view, geometry, full);
  if (!area) return;
  std::vector<PictureCell> before;
  if (!full) before = picture_.cells;
  ComposePicture(view, geometry, Symbols(), *area, &picture_);
  if (full) {
    attrset(A_NORMAL);
    erase();
  }
  const bool compare = !full && before.size() == picture_.cells.size();
  for (int r = 0; r < geometry.rows && r < LINES; ++r) {
    for (int c = 0; c < geometry.columns && c < COLS; ++c) {
      std::size_t index = static_cast<std::size_t>(r * geometry.columns + c);
      if (compare && before[index] == picture_.cells[index]) continue;
      DrawPictureCell(r, c, picture_.cells[index]);
    }
  }
}

void TerminalHost::DrawPixels(const DisplayView& view, const PictureGeometry& geometry, bool full) {
  if (full) {
    // A clear screen under the image, that ncurses knows of.
    attrset(A_NORMAL);
    erase();
    wnoutrefresh(stdscr);
    doupdate();
  }
  // The image at the top-left corner, whole or the cells that changed; the cursor stays where
  // ncurses put it.
  WriteAll(STDOUT_FILENO, pixel_picture_.Update(view.canvas, geometry));
  picture_.geometry = geometry;
  picture_.cells.clear();
}

void TerminalHost::PlaceGraphicsCursor(const DisplayView& view, const PictureGeometry& geometry) {
  if (!view.cursor_visible) {
    SetCursorLook(0);
    return;
  }
  CellPosition at = CellOfTextPosition(geometry, view.cursor_row, view.cursor_column);
  if (at.row >= LINES || at.column >= COLS) {
    SetCursorLook(0);
    return;
  }
  move(at.row, at.column);
  SetCursorLook(view.cursor_insert ? 2 : 1);
}

void TerminalHost::DrawStatusLine(const PictureGeometry& geometry, std::string_view status,
                                  bool full) {
  if (full) status_row_.reset();  // the screen has been cleared
  const std::optional<int> row = status.empty() ? std::nullopt : StatusRow(geometry, LINES);
  if (row == status_row_ && status == status_line_) return;
  status_line_ = status;
  if (status_row_ && status_row_ != row) {
    attrset(A_NORMAL);
    move(*status_row_, 0);
    clrtoeol();
  }
  status_row_ = row;
  if (!row) return;
  for (int column = 0; column < COLS; ++column) {
    const std::size_t at = static_cast<std::size_t>(column);
    const char32_t c =
        at < status.size() ? Cp437ToUnicode(static_cast<std::uint8_t>(status[at])) : U' ';
    wchar_t text[2] = {static_cast<wchar_t>(c == 0 ? U' ' : c), 0};
    cchar_t wide;
    setcchar(&wide, text, A_REVERSE, 0, nullptr);
    mvadd_wch(*row, column, &wide);
  }
}

void TerminalHost::ShowTitle(std::string_view title) {
  if (!title_allowed_) return;
  if (title.empty()) {
    GiveTitleBack();
    return;
  }
  if (title == title_sent_) return;
  std::string out;
  // Marked before it is written: a pop without a push leaves any title as it is.
  if (!emergency.title_pushed.exchange(true)) out = kPushTitle;
  out += TitleSequence(title, utf8_locale_);
  WriteAll(STDOUT_FILENO, out);
  title_sent_ = title;
}

void TerminalHost::GiveTitleBack() {
  if (emergency.title_pushed.exchange(false)) WriteAll(STDOUT_FILENO, kPopTitle);
  title_sent_.clear();
}

void TerminalHost::PresentGraphics(const DisplayView& view) {
  PictureGeometry geometry = GraphicsGeometry(view);
  bool full = full_redraw_ || shown_ != Shown::kGraphics || !(geometry == picture_.geometry);
  CursorState cursor{view.cursor_visible ? (view.cursor_insert ? 2 : 1) : 0, view.cursor_row,
                     view.cursor_column};
  const std::size_t pixels = static_cast<std::size_t>(kCanvasWidth * kCanvasHeight);
  if (!full && cursor == shown_cursor_ && view.status == status_line_ &&
      shown_canvas_.size() == pixels &&
      std::equal(view.canvas, view.canvas + pixels, shown_canvas_.begin()) &&
      std::equal(view.cells, view.cells + shown_cells_.size(), shown_cells_.begin())) {
    return;
  }
  if (full) {
    RemoveShownPixels();
    // After a resize, a stop or an image, only a clear screen is a sure start.
    if (full_redraw_ || shown_ != Shown::kText) clearok(curscr, TRUE);
  }
  if (geometry.pixels) {
    DrawPixels(view, geometry, full);
  } else {
    DrawSymbols(view, geometry, full);
  }
  DrawStatusLine(geometry, view.status, full);
  PlaceGraphicsCursor(view, geometry);
  wnoutrefresh(stdscr);
  doupdate();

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
  // After the picture, so that the title never tells of a state not yet shown.
  ShowTitle(view.terminal_title);
}

void TerminalHost::SetMouseReporting(bool on) {
  if (on == mouse_on_) return;
  mouse_on_ = on;
  WriteAll(STDOUT_FILENO, on ? kMouseOn : kMouseOff);
  pointer_.Reset();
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
// buttons held after it and Shift as the report says.
std::optional<HostEvent> TerminalHost::DeliverMouse(const MouseReport& report) {
  if (!mouse_on_ || shown_ != Shown::kGraphics) return std::nullopt;
  const CanvasPoint point = CanvasPointOfCell(picture_.geometry, report.row - 1, report.column - 1);
  pointer_.SetShift(report.shift);
  if (report.action == MouseReport::Action::kWheel) {
    // A report is one notch, an event of its own whatever is held.
    const std::vector<PointerState> turns = pointer_.Turned(point.x, point.y, report.wheel);
    if (turns.empty()) return std::nullopt;
    return HostEvent(turns.front());
  }
  const bool pressed = report.action == MouseReport::Action::kPress;
  if (report.action != MouseReport::Action::kMove) {
    if (report.button == MouseReport::Button::kLeft) pointer_.SetLeft(pressed);
    if (report.button == MouseReport::Button::kRight) pointer_.SetRight(pressed);
  }
  // A move with no button held does nothing for the program: no event for it.
  if (const std::optional<PointerState> pointer = pointer_.MovedTo(point.x, point.y)) {
    return HostEvent(*pointer);
  }
  return std::nullopt;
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
    // Ctrl+Z where the description names it the suspend key (the Linux console's kspd).
    if (code == KEY_SUSPEND) {
      SuspendForShell();
      return std::nullopt;
    }
    auto extended = extended_keys_.find(code);
    return Deliver(extended != extended_keys_.end() ? extended->second : DecodeCursesKey(code));
  }
  if (ch == 0x1B) return ReadEscape();
  if (ch == kStopKey) {
    SuspendForShell();
    return std::nullopt;
  }
  return Deliver(DecodeTypedCharacter(static_cast<char32_t>(ch)));
}

TerminalHost::SleepEnd TerminalHost::Sleep(int timeout_ms) const {
  pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {signal_fd_, POLLIN, 0}};
  const int ready = ::poll(fds, 2, timeout_ms);
  if (ready < 0) return SleepEnd::kInterrupted;
  if (ready == 0) return SleepEnd::kTimeOut;
  return fds[1].revents != 0 ? SleepEnd::kSignal : SleepEnd::kInput;
}

std::optional<HostEvent> TerminalHost::ReadOrSleep(int wait, bool* again) {
  // What ncurses holds already comes first; then the sleep, on the terminal and the signals.
  bool got_input = false;
  std::optional<HostEvent> event = ReadKey(0, &got_input);
  if (!event && !got_input && wait != 0) {
    switch (Sleep(wait)) {
      case SleepEnd::kSignal:
        return HostEvent{HostEvent::Kind::kEndSignal, {}};
      case SleepEnd::kInterrupted:  // another signal (a resize, a continue): look again
        *again = true;
        return std::nullopt;
      case SleepEnd::kTimeOut:
        return HostEvent{};
      case SleepEnd::kInput:
        event = ReadKey(wait, &got_input);
        break;
    }
  }
  if (event || got_input) consecutive_errors_ = 0;
  *again = !event && got_input;  // a resize, or a key that delivers nothing
  return event;
}

HostEvent TerminalHost::WaitEvent(int timeout_ms) {
  if (screen_ == nullptr) return {HostEvent::Kind::kClose, {}};
  const WaitDeadline deadline(timeout_ms);
  for (;;) {
    if (ReadableNow(signal_fd_)) return {HostEvent::Kind::kEndSignal, {}};
    // Continued after a stop from elsewhere, which gave the terminal's mode back.
    if (TakeContinued()) TakeTerminalAgain();
    bool again = false;
    if (std::optional<HostEvent> event = ReadOrSleep(deadline.Left(), &again)) return *event;
    if (again) continue;
    if (deadline.Passed()) return {};
    if (TakeContinued()) {
      TakeTerminalAgain();
      continue;
    }
    // Ready without a key: the terminal has gone, or fails. A terminal that keeps failing ends
    // the program rather than the wait turning into a spin.
    if (HungUp() || ++consecutive_errors_ > 100) return {HostEvent::Kind::kClose, {}};
  }
}

}  // namespace

std::unique_ptr<Host> OpenTerminalHost(const PictureChoice& choice) {
  const TerminalSettings saved = TerminalSettings::Found({STDIN_FILENO, STDOUT_FILENO});
  if (!saved.Has(STDIN_FILENO)) return nullptr;
  const bool utf8_locale = UseUtf8Locale();
  // Before ncurses looks: it would install a stop handler of its own.
  InstallJobControl();
  // ncurses sends colours only as the terminal description says; where COLORTERM says the
  // terminal takes 24-bit colours, its description's direct-colour twin is used if the system
  // has one.
  SCREEN* screen = nullptr;
  const char* colorterm = std::getenv("COLORTERM");
  if (colorterm != nullptr &&
      (std::strcmp(colorterm, "truecolor") == 0 || std::strcmp(colorterm, "24bit") == 0)) {
    std::string direct = DirectColourTerminal(std::getenv("TERM") ? std::getenv("TERM") : "");
    if (!direct.empty()) screen = newterm(direct.c_str(), stdout, stdin);
  }
  if (screen == nullptr) screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) return nullptr;
  set_term(screen);
  // A terminal that cannot place the cursor (TERM=dumb) cannot show the screen.
  if (Capability("cup").empty()) {
    endwin();
    delscreen(screen);
    saved.Restore();
    return nullptr;
  }
  return std::make_unique<TerminalHost>(screen, saved, utf8_locale, choice);
}

}  // namespace tabrxed
