/*
 * Shows the program's screen on a web page's canvas and turns the page's input into host events.
 * Present keeps the view and has Draw scale it and hand the page the rectangle that changed.
 * WaitEvent empties the page's queue through Handle into events_, gives out the oldest, and sleeps
 * in PageWait when there is none, blinking the cursor in between. Draw and HandlePointer share the
 * frame size, so points are mapped by the layout last painted.
 */
#include "host/browser/browser_host.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "common/changed_rect.h"
#include "common/cp437.h"
#include "common/pointer.h"
#include "common/typed_text.h"
#include "common/wait_deadline.h"
#include "host/browser/browser_keys.h"
#include "host/window/window_picture.h"

namespace tabrxed {
namespace {

// A blinking cursor wakes the wait this often to redraw itself, as in the window.
constexpr double kBlinkMs = 266;

// The page's script (browser_page.js) keeps the queue of the page's events; these reach it.
// An event as numbers: kind, x, y, buttons, and the modifiers as bits.
enum PageEventKind {
  // The page's script returns these same numbers, so both sides must change together. 0 is also
  // what PageNextEvent gives for an empty queue.
  kNoEvent = 0,
  kKeyEvent = 1,
  kPointerEvent = 2,
  kWheelEvent = 3,
  kResizeEvent = 4
};
// The flags stay below bit 8 because a wheel event carries its signed notches above them: one
// notch away with shift is 256 + 8 = 264, and 264 >> 8 is 1; one notch back is -256 + 8 = -248,
// and -248 >> 8 is -1.
enum PageModifier { kAltBit = 1, kAltGraphBit = 2, kCtrlBit = 4, kShiftBit = 8 };
constexpr int kKeyTextSize = 64;

// Suspends the C++ call until the page's promise settles; without that the browser could not run
// its own event handlers while the program waits.
EM_ASYNC_JS(void, PageWait, (double timeout_ms), { await Module.tabrxedPage.wait(timeout_ms); });

// Addresses are in bytes and HEAP32 counts 32-bit words, hence the shift by 2. "| 0" makes a field
// that the event lacks 0. Text that is too long is cut to fit text_size with its closing zero.
EM_JS(int, PageNextEvent, (int* numbers, char* key, char* code, int text_size), {
  const event = Module.tabrxedPage.nextEvent();
  if (!event) return 0;
  HEAP32[(numbers >> 2) + 0] = event.x | 0;
  HEAP32[(numbers >> 2) + 1] = event.y | 0;
  HEAP32[(numbers >> 2) + 2] = event.buttons | 0;
  HEAP32[(numbers >> 2) + 3] = event.modifiers | 0;
  stringToUTF8(event.key || "", key, text_size);
  stringToUTF8(event.code || "", code, text_size);
  return event.kind;
});

EM_JS(void, PageCanvasSize, (int* size), {
  const s = Module.tabrxedPage.canvasSize();
  HEAP32[(size >> 2) + 0] = s.width;
  HEAP32[(size >> 2) + 1] = s.height;
});

// The page gets a view into the program's memory, not a copy: it must take the pixels during the
// call, as the next Draw overwrites them.
EM_JS(void, PagePutPixels,
      (const std::uint8_t* pixels, int width, int height, int x, int y, int w, int h), {
        Module.tabrxedPage.putPixels(HEAPU8.subarray(pixels, pixels + width * height * 4), width,
                                     height, x, y, w, h);
      });

EM_JS(void, PageSetTitle, (const char* title),
      { Module.tabrxedPage.setTitle(UTF8ToString(title)); });

EM_JS(void, PageSetScreenText, (const char* text),
      { Module.tabrxedPage.setScreenText(UTF8ToString(text)); });

EM_JS(void, PageBell, (), { Module.tabrxedPage.bell(); });

EM_JS(void, PageSetUnsaved, (int unsaved), { Module.tabrxedPage.setUnsaved(!!unsaved); });

EM_JS(void, PageFirstFrame, (), { Module.tabrxedPage.firstFrame(); });

EM_JS(double, PageNow, (), { return performance.now(); });

// The text of the screen, a line for each row with its blanks at the end cut off, for the
// page's mirror. The graphics screen's text is drawn into the canvas and has no cells: its
// title is what is said instead.
std::string ScreenText(const DisplayView& view) {
  // The status, when there is one, goes before the title.
  if (view.screen != ScreenMode::kText || view.cells == nullptr) {
    return Cp437ToUtf8(view.status.empty() ? view.title : view.status);
  }
  std::string text;
  for (int row = 0; row < kTextRows; ++row) {
    std::string line;
    for (int column = 0; column < view.text_width; ++column) {
      // Rows lie kMaxTextColumns cells apart, however few columns are shown.
      line.push_back(static_cast<char>(view.cells[row * kMaxTextColumns + column].ch));
    }
    // On a row of blanks the search gives npos, and npos + 1 is 0, so the whole line goes.
    line.erase(line.find_last_not_of(' ') + 1);
    if (row > 0) text += '\n';
    text += Cp437ToUtf8(line);
  }
  return text;
}

class BrowserHost final : public Host {
 public:
  // Both buffers are sized once, for the text picture; no other screen's picture may have more
  // pixels.
  explicit BrowserHost(BrowserPageHooks hooks)
      : hooks_(std::move(hooks)),
        picture_(kTextPictureWidth * kTextPictureHeight),
        shown_(kTextPictureWidth * kTextPictureHeight) {}

  void Present(const DisplayView& view) override;
  HostEvent WaitEvent(int timeout_ms) override;
  void Bell() override { PageBell(); }
  void WriteConsole(std::string_view) override {}
  bool ShowsScreen() const override { return true; }
  void Restore() override {}

 private:
  bool Blinking() const { return has_view_ && view_.cursor_visible; }
  void Draw();
  void Handle(int kind, const int* numbers, const char* key, const char* code);
  void HandlePointer(int x, int y, int buttons, bool shift, int wheel);

  BrowserPageHooks hooks_;
  // A byte for each pixel, rows packed at the current picture's width.
  std::vector<std::uint8_t> picture_;
  std::vector<std::uint8_t> shown_;  // the picture that the canvas shows
  std::vector<std::uint8_t> frame_;  // the canvas's pixels, RGBA
  int frame_width_ = 0;
  int frame_height_ = 0;
  // False until the first full paint and again after a resize; the next Draw then repaints
  // everything.
  bool shown_valid_ = false;
  ScreenMode shown_screen_ = ScreenMode::kText;
  // Draw reads the cells or canvas through this again on a blink or resize, so they must outlive
  // the Present call.
  DisplayView view_;
  bool has_view_ = false;
  bool first_frame_ = true;
  std::string title_;
  std::string screen_text_;
  bool cursor_lit_ = true;
  double next_blink_ = 0;
  PointerTracker pointer_;
  std::deque<HostEvent> events_;
};

void BrowserHost::Present(const DisplayView& view) {
  view_ = view;
  has_view_ = true;
  if (title_ != view.title) {
    title_ = std::string(view.title);
    PageSetTitle(Cp437ToUtf8(title_).c_str());
  }
  std::string text = ScreenText(view);
  if (text != screen_text_) {
    screen_text_ = std::move(text);
    PageSetScreenText(screen_text_.c_str());
  }
  // Each new view shows the cursor lit for a full blink period.
  cursor_lit_ = true;
  next_blink_ = PageNow() + kBlinkMs;
  Draw();
  if (first_frame_) {
    first_frame_ = false;
    PageFirstFrame();
  }
}

void BrowserHost::Draw() {
  if (view_.screen == ScreenMode::kText ? view_.cells == nullptr : view_.canvas == nullptr) return;
  int size[2] = {};
  PageCanvasSize(size);
  // A canvas of no size counts as one pixel, so the frame is never empty.
  const int output_width = std::max(1, size[0]);
  const int output_height = std::max(1, size[1]);
  const int width = WindowPictureWidth(view_);
  const int height = WindowPictureHeight(view_);
  DrawWindowPicture(view_, cursor_lit_, picture_.data());
  // shown_ can be compared only if it holds the same screen's layout, and frame_ reused only at
  // the same size.
  const bool whole = !shown_valid_ || shown_screen_ != view_.screen ||
                     output_width != frame_width_ || output_height != frame_height_;
  int x0 = 0, y0 = 0, x1 = width, y1 = height;
  if (!whole) {
    const CanvasRect changed = ChangedRect(picture_.data(), shown_.data(), width, height);
    if (changed.Empty()) return;
    x0 = changed.x0;
    y0 = changed.y0;
    // The changed rectangle includes its last pixel, while ScalePicture takes an end past it: a
    // change in column 5 alone becomes 5 to 6.
    x1 = changed.x1 + 1;
    y1 = changed.y1 + 1;
  }
  if (whole) {
    frame_width_ = output_width;
    frame_height_ = output_height;
    frame_.assign(static_cast<std::size_t>(output_width) * output_height * 4, 0);
    for (std::size_t i = 3; i < frame_.size(); i += 4) frame_[i] = 0xFF;  // opaque black
  }
  const LetterboxRect fit = LetterboxPicture(output_width, output_height);
  // RGBA in memory: red in the lowest byte of a little-endian word.
  PixelFormat format;
  format.red_shift = 0;
  format.green_shift = 8;
  format.blue_shift = 16;
  format.opaque = 0xFF000000u;
  const OutputPixels output{frame_.data(), output_width * 4, format};
  LetterboxRect drawn = ScalePicture(picture_.data(), width, height, fit, x0, y0, x1, y1, output);
  // A full repaint also sends the black bars around the fitted picture, which ScalePicture does
  // not report.
  if (whole) drawn = {0, 0, output_width, output_height};
  if (drawn.width > 0 && drawn.height > 0) {
    PagePutPixels(frame_.data(), output_width, output_height, drawn.x, drawn.y, drawn.width,
                  drawn.height);
  }
  std::copy_n(picture_.begin(), width * height, shown_.begin());
  shown_screen_ = view_.screen;
  shown_valid_ = true;
}

// The queue is looked at before the deadline, so a timeout that has already passed still yields a
// waiting event; otherwise the result is an empty event.
HostEvent BrowserHost::WaitEvent(int timeout_ms) {
  const WaitDeadline deadline(timeout_ms);
  for (;;) {
    int numbers[4] = {};
    char key[kKeyTextSize] = {}, code[kKeyTextSize] = {};
    // One page event may add several host events or none; those left over are returned by later
    // calls, in order.
    for (int kind; (kind = PageNextEvent(numbers, key, code, kKeyTextSize)) != kNoEvent;) {
      Handle(kind, numbers, key, code);
    }
    if (!events_.empty()) {
      HostEvent event = std::move(events_.front());
      events_.pop_front();
      return event;
    }
    const double now = PageNow();
    if (Blinking() && now >= next_blink_) {
      cursor_lit_ = !cursor_lit_;
      // Counted from now, not from the missed time, so a long pause causes one toggle and no
      // burst.
      next_blink_ = now + kBlinkMs;
      Draw();
    }
    // Told before returning or sleeping, so the page knows the state while it has control.
    if (hooks_.unsaved) PageSetUnsaved(hooks_.unsaved());
    if (deadline.Passed()) return {};
    // Rounded up: 0.4 ms left becomes 1, where 0 would wake at once and spin until the blink is
    // due.
    const int blink_ms = Blinking() ? static_cast<int>(std::ceil(next_blink_ - now)) : -1;
    // Gives the page back to the browser meanwhile; -1 sleeps until an event wakes it.
    PageWait(SoonerWait(deadline.Left(), blink_ms));
  }
}

void BrowserHost::Handle(int kind, const int* numbers, const char* key, const char* code) {
  const int modifiers = numbers[3];
  switch (kind) {
    case kKeyEvent: {
      const BrowserKeyPress press{key,
                                  code,
                                  (modifiers & kAltBit) != 0,
                                  (modifiers & kAltGraphBit) != 0,
                                  (modifiers & kCtrlBit) != 0,
                                  (modifiers & kShiftBit) != 0};
      BrowserKeyAction action = MapBrowserKey(press);
      switch (action.kind) {
        case BrowserKeyAction::Kind::kNone:
          break;
        case BrowserKeyAction::Kind::kKey:
          events_.push_back({HostEvent::Kind::kKey, std::move(action.key)});
          break;
        case BrowserKeyAction::Kind::kBreak:
          events_.push_back({HostEvent::Kind::kBreak, {}});
          break;
        case BrowserKeyAction::Kind::kText: {
          // Text becomes one key event for each byte; however many characters are refused, the
          // bell rings once.
          const TypedText typed = TypeText(action.key);
          for (std::uint8_t byte : typed.bytes) {
            events_.push_back({HostEvent::Kind::kKey, std::string(1, static_cast<char>(byte))});
          }
          if (typed.refused > 0) Bell();
          break;
        }
      }
      break;
    }
    case kPointerEvent:
    case kWheelEvent:
      HandlePointer(numbers[0], numbers[1], numbers[2], (modifiers & kShiftBit) != 0,
                    kind == kWheelEvent ? (modifiers >> 8) : 0);
      break;
    case kResizeEvent:
      // Resizing a canvas clears it, so comparing with shown_ would leave unchanged parts blank.
      shown_valid_ = false;
      if (has_view_) Draw();
      break;
    default:
      break;
  }
}

// Points come in the canvas's own pixels (CSS pixels times the device's ratio); the wheel in
// notches, positive away from the user. Only while the view reads the mouse, and, as in the
// window, a move with no button held and nothing held before gives no event.
void BrowserHost::HandlePointer(int x, int y, int buttons, bool shift, int wheel) {
  // shown_valid_ also ensures that the frame size below comes from a real paint.
  if (!has_view_ || !view_.pointer_input || !shown_valid_) return;
  const PicturePoint point =
      PicturePointOfOutput(x, y, LetterboxPicture(frame_width_, frame_height_),
                           WindowPictureWidth(view_), WindowPictureHeight(view_));
  // Buttons and shift are set first, so that the states made below carry them.
  pointer_.SetLeft((buttons & 1) != 0);
  pointer_.SetRight((buttons & 2) != 0);
  pointer_.SetShift(shift);
  if (wheel != 0) {
    for (const PointerState& turn : pointer_.Turned(point.x, point.y, wheel)) {
      events_.push_back(HostEvent(turn));
    }
    // A turn of the wheel ends here and gives no separate move.
    return;
  }
  if (const std::optional<PointerState> pointer = pointer_.MovedTo(point.x, point.y)) {
    events_.push_back(HostEvent(*pointer));
  }
}

}  // namespace

std::unique_ptr<Host> OpenBrowserHost(BrowserPageHooks hooks) {
  return std::make_unique<BrowserHost>(std::move(hooks));
}

}  // namespace tabrxed
