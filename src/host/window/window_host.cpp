#include "host/window/window_host.h"

#include <SDL2/SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "common/changed_rect.h"
#include "common/cp437.h"
#include "common/environment.h"
#include "common/pc_palette.h"
#include "common/typed_text.h"
#include "common/wait_deadline.h"
#include "host/window/window_icon.h"
#include "host/window/window_keys.h"
#include "host/window/window_picture.h"
#include "host/window/window_pointer.h"
#include "host/window/x11_errors.h"

namespace tabrxed {
namespace {

// A blinking cursor wakes the wait this often to redraw itself, and nothing else does.
constexpr Uint64 kBlinkMs = 266;
// The bell: a short square tone, and how long the sound device stays open after it.
constexpr int kBellRate = 22050;
constexpr int kBellMs = 120;
constexpr int kBellHz = 880;
constexpr Uint64 kAudioKeepMs = 2000;
// The desktop entry's StartupWMClass.
constexpr char kWindowClass[] = "tabrxed";

// SDL events of our own: the window was destroyed under us (by another X client); an end
// signal has come.
Uint32 window_gone_event = 0;
Uint32 end_signal_event = 0;
bool window_gone = false;

// The question before closing, in the colours of the text screen.
constexpr int kLeaveButton = 1;
constexpr int kStayButton = 2;
constexpr SDL_MessageBoxColorScheme kQuestionColours{{
    {0x00, 0x00, 0x00},  // background
    {0xAA, 0xAA, 0xAA},  // text
    {0xAA, 0xAA, 0xAA},  // button border
    {0x00, 0x00, 0xAA},  // button background
    {0x00, 0xAA, 0xAA},  // button selected
}};

// SDL's wait cannot watch a descriptor of ours: a thread watches the signal guard's and wakes
// the wait with an SDL event (SDL_PushEvent may be called from any thread).
// While the question before closing is asked.
std::atomic<bool> asking{false};

class SignalWatcher {
 public:
  SignalWatcher() = default;
  SignalWatcher(const SignalWatcher&) = delete;
  SignalWatcher& operator=(const SignalWatcher&) = delete;
  ~SignalWatcher() { Stop(); }

  void Start(int signal_fd) {
    Stop();
    if (signal_fd < 0 || end_signal_event == static_cast<Uint32>(-1)) return;
    if (::pipe2(stop_fds_, O_CLOEXEC) != 0) return;
    // The thread takes no signals: they interrupt the program's own thread.
    sigset_t all, before;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &before);
    try {
      thread_ = std::thread(Watch, signal_fd, stop_fds_[0]);
    } catch (const std::system_error&) {
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
  }

  void Stop() {
    if (thread_.joinable()) {
      (void)!::write(stop_fds_[1], "", 1);
      thread_.join();
    }
    for (int& fd : stop_fds_) {
      if (fd >= 0) ::close(fd);
      fd = -1;
    }
  }

 private:
  static void Watch(int signal_fd, int stop_fd) {
    pollfd fds[2] = {{signal_fd, POLLIN, 0}, {stop_fd, POLLIN, 0}};
    while (::poll(fds, 2, -1) < 0 && errno == EINTR) {
    }
    if (fds[1].revents != 0 || fds[0].revents == 0) return;
    SDL_Event event{};
    event.type = end_signal_event;
    SDL_PushEvent(&event);
    // A question on the screen holds the program's thread inside SDL until it is answered; the
    // question goes, so that the program can end.
    pollfd stop{stop_fd, POLLIN, 0};
    while (asking.load()) {
      EndQuestion();
      if (::poll(&stop, 1, 100) != 0) return;
    }
  }

  // SDL asks in a process of its own, the only child of the program's thread.
  static void EndQuestion() {
    const std::string children = "/proc/self/task/" + std::to_string(::getpid()) + "/children";
    std::FILE* list = std::fopen(children.c_str(), "r");
    if (list == nullptr) return;
    for (long pid; std::fscanf(list, "%ld", &pid) == 1;) ::kill(static_cast<pid_t>(pid), SIGKILL);
    std::fclose(list);
  }

  std::thread thread_;
  int stop_fds_[2] = {-1, -1};
};

void ReportWindowGone() {
  window_gone = true;
  SDL_Event event{};
  event.type = window_gone_event;
  SDL_PushEvent(&event);
}

// Drivers that open no window anyone could see.
bool IsRealVideoDriver(const char* driver) {
  if (driver == nullptr) return false;
  for (const char* fake : {"dummy", "offscreen", "evdev"}) {
    if (SDL_strcasecmp(driver, fake) == 0) return false;
  }
  return true;
}

// The largest whole multiple of 640x480 that fits the usable desktop with room for the window's
// decorations, at least 640x480: the picture then needs no fractional step across.
void InitialWindowSize(int* width, int* height) {
  constexpr int kDecorationWidth = 16;
  constexpr int kDecorationHeight = 48;
  int scale = 1;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
    scale = std::max(
        1, std::min((usable.w - kDecorationWidth) / 640, (usable.h - kDecorationHeight) / 480));
  }
  *width = 640 * scale;
  *height = 480 * scale;
}

// The pixel format as the scaler writes it; false for formats it cannot write (colour indices,
// channels of more than 8 bits).
bool DescribeFormat(const SDL_PixelFormat& format, PixelFormat* described) {
  if (format.palette != nullptr || format.BytesPerPixel < 1 || format.BytesPerPixel > 4) {
    return false;
  }
  for (int loss : {format.Rloss, format.Gloss, format.Bloss}) {
    if (loss < 0 || loss > 7) return false;
  }
  described->bytes_per_pixel = format.BytesPerPixel;
  described->red_shift = format.Rshift;
  described->green_shift = format.Gshift;
  described->blue_shift = format.Bshift;
  described->red_bits = 8 - format.Rloss;
  described->green_bits = 8 - format.Gloss;
  described->blue_bits = 8 - format.Bloss;
  described->opaque = format.Amask;
  return true;
}

// The output around the picture's place black (and opaque, where pixels have an alpha channel).
void FillBorders(const OutputPixels& output, int width, int height, const LetterboxRect& fit) {
  const int bpp = output.format.bytes_per_pixel;
  const std::uint32_t black = EncodeRgb(output.format, 0x000000);
  auto fill = [&](std::uint8_t* at, int count) {
    if (black == 0) {
      std::memset(at, 0, static_cast<std::size_t>(count) * bpp);
    } else {
      for (int i = 0; i < count; ++i) std::memcpy(at + i * bpp, &black, bpp);
    }
  };
  for (int y = 0; y < height; ++y) {
    auto* row = static_cast<std::uint8_t*>(output.pixels) + static_cast<long>(y) * output.pitch;
    if (y < fit.y || y >= fit.y + fit.height) {
      fill(row, width);
    } else {
      fill(row, fit.x);
      fill(row + (fit.x + fit.width) * bpp, width - fit.x - fit.width);
    }
  }
}

void SetWindowIcon(SDL_Window* window) {
  std::vector<std::uint32_t> pixels = WindowIconPixels();
  SDL_Surface* icon =
      SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kWindowIconSize, kWindowIconSize, 32,
                                         kWindowIconSize * 4, SDL_PIXELFORMAT_ARGB8888);
  if (icon == nullptr) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

class WindowHost final : public Host {
 public:
  explicit WindowHost(SDL_Window* window)
      : window_(window),
        picture_(kTextPictureWidth * kTextPictureHeight),
        shown_(kTextPictureWidth * kTextPictureHeight) {}
  ~WindowHost() override { Restore(); }

  void Present(const DisplayView& view) override;
  HostEvent WaitEvent(int timeout_ms) override;
  void Bell() override;
  void WriteConsole(std::string_view) override {}
  bool ShowsScreen() const override { return true; }
  void Restore() override;
  CloseAnswer AskBeforeClosing(const CloseQuestion& question) override;
  void WatchEndSignals(int fd) override { signal_watcher_.Start(fd); }
  void SetLastChance(void (*action)()) override { WhenConnectionLost(action); }

 private:
  bool Blinking() const { return has_view_ && view_.cursor_visible; }
  // Draws the view and puts on the window what changed since the last time: the whole picture
  // after a resize or a change of screen, otherwise the rectangle around the changed pixels.
  void Draw();
  // The cursor's blink, when its time has come.
  void Blink(Uint64 now);
  // How long the wait may sleep, at most `left`: until the next blink, or until the sound device
  // is to close.
  int SleepFor(int left, Uint64 now) const;
  void Handle(const SDL_Event& event);
  void HandleWindowEvent(const SDL_WindowEvent& window);
  void HandleKey(const SDL_KeyboardEvent& key);
  void HandleText(const char* text);
  // The mouse at window point (x, y), with the buttons held now, after a press, release or move.
  void HandlePointer(int x, int y);
  void HandleWheel(const SDL_MouseWheelEvent& wheel);
  // The canvas point of window point (x, y), while the program reads the mouse.
  std::optional<PicturePoint> PointerPoint(int x, int y) const;
  // Where the picture goes: the window's own pixels, where a changed rectangle costs only its
  // pixels (X11 shared memory); or, where the window has more pixels than its size in points (a
  // scaled display) or pixels the scaler cannot write, a texture of its size in pixels that a
  // renderer shows.
  void ChooseTarget();
  // The output's pixels, made anew for a new size (the borders then still to be drawn).
  bool BeginOutput(OutputPixels* output, int* width, int* height, bool* fresh);
  void EndOutput(bool whole, const LetterboxRect& drawn);
  void ToggleFullscreen();
  void CloseIdleAudio(Uint64 now);
  void QueueCloseRequest();

  SDL_Window* window_;
  enum class Target { kUndecided, kSurface, kTexture } target_ = Target::kUndecided;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::vector<std::uint32_t> frame_;  // the texture's pixels
  int frame_width_ = 0;
  int frame_height_ = 0;
  SDL_Surface* surface_ = nullptr;  // the window's pixels while they are drawn
  std::vector<std::uint8_t> picture_;
  std::vector<std::uint8_t> shown_;  // the picture that the window shows
  bool shown_valid_ = false;
  ScreenMode shown_screen_ = ScreenMode::kText;
  const SDL_Surface* shown_surface_ = nullptr;
  int shown_width_ = 0;
  int shown_height_ = 0;
  DisplayView view_;
  bool has_view_ = false;
  bool window_visible_ = false;
  bool fullscreen_ = false;
  SDL_Rect windowed_{};  // where the window stood before it filled the screen
  std::string title_;
  bool cursor_lit_ = true;
  Uint64 next_blink_ = 0;
  // The modifiers of the last key press: the text event that follows it belongs to it.
  Uint16 text_modifiers_ = 0;
  WindowPointer pointer_;
  std::deque<HostEvent> events_;
  SDL_AudioDeviceID audio_ = 0;
  bool audio_failed_ = false;
  Uint64 audio_idle_at_ = 0;
  SignalWatcher signal_watcher_;
};

void WindowHost::Present(const DisplayView& view) {
  if (window_ == nullptr) return;
  view_ = view;
  has_view_ = true;
  if (title_ != view.title) {
    title_ = std::string(view.title);
    SDL_SetWindowTitle(window_, Cp437ToUtf8(title_).c_str());
  }
  // The cursor shows at once after every change, then blinks.
  cursor_lit_ = true;
  next_blink_ = SDL_GetTicks64() + kBlinkMs;
  if (!window_visible_) {
    SDL_ShowWindow(window_);
    window_visible_ = true;
    shown_valid_ = false;
  }
  Draw();
}

void WindowHost::ChooseTarget() {
  target_ = Target::kSurface;
  int width = 0, height = 0, pixel_width = 0, pixel_height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  SDL_GetWindowSizeInPixels(window_, &pixel_width, &pixel_height);
  bool texture =
      pixel_width > width || pixel_height > height || EnvironmentSet("TABRXED_WINDOW_RENDERER");
  if (!texture) {
    SDL_PixelFormat* format = SDL_AllocFormat(SDL_GetWindowPixelFormat(window_));
    PixelFormat described;
    texture = format == nullptr || !DescribeFormat(*format, &described);
    if (format != nullptr) SDL_FreeFormat(format);
  }
  if (!texture) return;
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_ != nullptr) target_ = Target::kTexture;
}

bool WindowHost::BeginOutput(OutputPixels* output, int* width, int* height, bool* fresh) {
  if (target_ == Target::kSurface) {
    // The window's pixels are new after a resize (SDL makes the surface anew).
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr || !DescribeFormat(*surface->format, &output->format)) return false;
    if (SDL_LockSurface(surface) != 0) return false;
    *fresh = surface != shown_surface_;
    shown_surface_ = surface;
    surface_ = surface;
    output->pixels = surface->pixels;
    output->pitch = surface->pitch;
    *width = surface->w;
    *height = surface->h;
    return true;
  }
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
  *fresh = texture_ == nullptr || w != frame_width_ || h != frame_height_;
  if (*fresh) {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    texture_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_XRGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (texture_ == nullptr) return false;
    frame_.assign(static_cast<std::size_t>(w) * h, 0);  // black borders
    frame_width_ = w;
    frame_height_ = h;
  }
  output->pixels = frame_.data();
  output->pitch = w * 4;
  output->format = PixelFormat{};  // 0x00RRGGBB
  *width = w;
  *height = h;
  return true;
}

void WindowHost::EndOutput(bool whole, const LetterboxRect& drawn) {
  SDL_Rect rect{drawn.x, drawn.y, drawn.width, drawn.height};
  if (target_ == Target::kSurface) {
    SDL_UnlockSurface(surface_);
    surface_ = nullptr;
    if (whole) {
      SDL_UpdateWindowSurface(window_);
    } else if (rect.w > 0 && rect.h > 0) {
      SDL_UpdateWindowSurfaceRects(window_, &rect, 1);
    }
    return;
  }
  if (whole) {
    SDL_UpdateTexture(texture_, nullptr, frame_.data(), frame_width_ * 4);
  } else if (rect.w > 0 && rect.h > 0) {
    SDL_UpdateTexture(texture_, &rect, frame_.data() + rect.y * frame_width_ + rect.x,
                      frame_width_ * 4);
  }
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

void WindowHost::Draw() {
  if (view_.screen == ScreenMode::kText ? view_.cells == nullptr : view_.canvas == nullptr) return;
  if (target_ == Target::kUndecided) ChooseTarget();
  const int width = WindowPictureWidth(view_);
  const int height = WindowPictureHeight(view_);
  DrawWindowPicture(view_, cursor_lit_, picture_.data());
  OutputPixels output;
  int output_width = 0, output_height = 0;
  bool fresh = false;
  if (!BeginOutput(&output, &output_width, &output_height, &fresh)) return;
  const bool whole = fresh || !shown_valid_ || shown_screen_ != view_.screen ||
                     output_width != shown_width_ || output_height != shown_height_;
  int x0 = width, y0 = height, x1 = 0, y1 = 0;
  if (!whole) {
    // Only the part that changed is scaled and shown again.
    const CanvasRect change = ChangedRect(picture_.data(), shown_.data(), width, height);
    if (change.Empty()) {
      EndOutput(false, {});
      return;
    }
    x0 = change.x0;
    y0 = change.y0;
    x1 = change.x1 + 1;
    y1 = change.y1 + 1;
  }
  const LetterboxRect fit = LetterboxPicture(output_width, output_height);
  if (whole) {
    x0 = y0 = 0;
    x1 = width;
    y1 = height;
    FillBorders(output, output_width, output_height, fit);
  }
  const LetterboxRect drawn =
      ScalePicture(picture_.data(), width, height, fit, x0, y0, x1, y1, output);
  EndOutput(whole, drawn);
  std::copy_n(picture_.begin(), width * height, shown_.begin());
  shown_screen_ = view_.screen;
  shown_width_ = output_width;
  shown_height_ = output_height;
  shown_valid_ = true;
}

void WindowHost::Blink(Uint64 now) {
  if (!Blinking() || now < next_blink_) return;
  cursor_lit_ = !cursor_lit_;
  next_blink_ = now + kBlinkMs;
  Draw();
}

int WindowHost::SleepFor(int left, Uint64 now) const {
  const auto until = [now](Uint64 at) { return at > now ? static_cast<int>(at - now) : 0; };
  int wait = left;
  if (Blinking()) wait = SoonerWait(wait, until(next_blink_));
  if (audio_ != 0) wait = SoonerWait(wait, until(audio_idle_at_));
  return wait;
}

HostEvent WindowHost::WaitEvent(int timeout_ms) {
  if (window_ == nullptr) return {HostEvent::Kind::kClose, {}};
  const WaitDeadline deadline(timeout_ms);
  for (;;) {
    if (!events_.empty()) {
      HostEvent event = std::move(events_.front());
      events_.pop_front();
      return event;
    }
    const Uint64 now = SDL_GetTicks64();
    CloseIdleAudio(now);
    Blink(now);
    const int wait = SleepFor(deadline.Left(), now);
    SDL_Event event;
    const int got = wait == 0 ? SDL_PollEvent(&event) : SDL_WaitEventTimeout(&event, wait);
    if (got != 0) {
      Handle(event);
      if (window_ == nullptr) return {HostEvent::Kind::kClose, {}};
      continue;
    }
    if (deadline.Passed()) return {};
  }
}

void WindowHost::HandleWindowEvent(const SDL_WindowEvent& window) {
  switch (window.event) {
    case SDL_WINDOWEVENT_CLOSE:
      QueueCloseRequest();
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      if (!shown_valid_) break;
      if (target_ == Target::kTexture) {
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
      } else {
        SDL_UpdateWindowSurface(window_);
      }
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // The window's pixels are new: the whole picture, in its new place.
      shown_valid_ = false;
      if (has_view_) Draw();
      break;
    default:
      break;
  }
}

void WindowHost::Handle(const SDL_Event& event) {
  if (window_gone_event != 0 && event.type == window_gone_event) {
    events_.push_back({HostEvent::Kind::kClose, {}});
    return;
  }
  if (end_signal_event != 0 && event.type == end_signal_event) {
    events_.push_back({HostEvent::Kind::kEndSignal, {}});
    return;
  }
  switch (event.type) {
    case SDL_QUIT:
      QueueCloseRequest();
      break;
    case SDL_WINDOWEVENT:
      HandleWindowEvent(event.window);
      break;
    case SDL_KEYDOWN:
      pointer_.SetModifiers(event.key.keysym.mod);
      HandleKey(event.key);
      break;
    case SDL_KEYUP:
      pointer_.SetModifiers(event.key.keysym.mod);
      break;
    case SDL_TEXTINPUT:
      HandleText(event.text.text);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      pointer_.SetButton(event.button.button, event.type == SDL_MOUSEBUTTONDOWN);
      HandlePointer(event.button.x, event.button.y);
      break;
    case SDL_MOUSEMOTION:
      HandlePointer(event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEWHEEL:
      HandleWheel(event.wheel);
      break;
    default:
      break;
  }
}

void WindowHost::HandleKey(const SDL_KeyboardEvent& key) {
  text_modifiers_ = key.keysym.mod;
  KeyAction action = MapKeyDown(key.keysym);
  switch (action.kind) {
    case KeyAction::Kind::kNone:
      break;
    case KeyAction::Kind::kKey:
      events_.push_back({HostEvent::Kind::kKey, std::move(action.key)});
      break;
    case KeyAction::Kind::kBreak:
      events_.push_back({HostEvent::Kind::kBreak, {}});
      break;
    case KeyAction::Kind::kToggleFullscreen:
      if (!key.repeat) ToggleFullscreen();
      break;
  }
}

void WindowHost::HandleText(const char* text) {
  if (!TypesText(text_modifiers_)) return;
  const TypedText typed = TypeText(text);
  for (std::uint8_t byte : typed.bytes) {
    events_.push_back({HostEvent::Kind::kKey, std::string(1, static_cast<char>(byte))});
  }
  // A character that the PC cannot type is refused the way the PC refuses a key.
  if (typed.refused > 0) Bell();
}

// One request however many ways it came (the window's close and a quit can come together).
void WindowHost::QueueCloseRequest() {
  if (!events_.empty() && events_.back().kind == HostEvent::Kind::kCloseRequest) return;
  events_.push_back({HostEvent::Kind::kCloseRequest, {}});
}

CloseAnswer WindowHost::AskBeforeClosing(const CloseQuestion& question) {
  if (window_ == nullptr || window_gone) return CloseAnswer::kNotAsked;
  const std::string title(question.title), text(question.text), leave(question.leave),
      stay(question.stay);
  const SDL_MessageBoxButtonData buttons[] = {
      {0, kLeaveButton, leave.c_str()},
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
       kStayButton, stay.c_str()},
  };
  const SDL_MessageBoxData box{SDL_MESSAGEBOX_WARNING | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT,
                               window_,
                               title.c_str(),
                               text.c_str(),
                               SDL_arraysize(buttons),
                               buttons,
                               &kQuestionColours};
  int pressed = -1;
  asking = true;
  const int shown = SDL_ShowMessageBox(&box, &pressed);
  asking = false;
  if (shown != 0) return CloseAnswer::kNotAsked;
  // The box closed by its own close button is no decision to leave either.
  return pressed == kLeaveButton ? CloseAnswer::kLeave : CloseAnswer::kStay;
}

std::optional<PicturePoint> WindowHost::PointerPoint(int x, int y) const {
  if (!has_view_ || !view_.pointer_input || !shown_valid_) return std::nullopt;
  int window_width = 0, window_height = 0;
  SDL_GetWindowSize(window_, &window_width, &window_height);
  // Through the letterbox of the output that the picture was drawn into last.
  return PicturePointOfWindow(x, y, window_width, window_height, shown_width_, shown_height_,
                              WindowPictureWidth(view_), WindowPictureHeight(view_));
}

void WindowHost::HandlePointer(int x, int y) {
  // A move with no button held does nothing for the program: no event for it.
  if (!pointer_.Tracking()) return;
  const std::optional<PicturePoint> point = PointerPoint(x, y);
  if (!point) return;
  if (const std::optional<PointerState> pointer = pointer_.MovedTo(point->x, point->y)) {
    events_.push_back(HostEvent(*pointer));
  }
}

void WindowHost::HandleWheel(const SDL_MouseWheelEvent& wheel) {
  const int notches = WheelNotches(wheel);
  if (notches == 0) return;  // a sideways turn
  const std::optional<PicturePoint> point = PointerPoint(wheel.mouseX, wheel.mouseY);
  if (!point) return;
  for (const PointerState& turn : pointer_.Turned(point->x, point->y, notches)) {
    events_.push_back(HostEvent(turn));
  }
}

// The window comes back where it stood, at its size: window managers place it anew otherwise.
void WindowHost::ToggleFullscreen() {
  fullscreen_ = !fullscreen_;
  if (fullscreen_) {
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
  }
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  if (!fullscreen_ && windowed_.w > 0) {
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
  }
}

void WindowHost::Bell() {
  if (window_ == nullptr || audio_failed_) return;
  if (audio_ == 0) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      audio_failed_ = true;
      return;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = kBellRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 512;
    audio_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (audio_ == 0) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      audio_failed_ = true;
      return;
    }
  }
  audio_idle_at_ = SDL_GetTicks64() + kAudioKeepMs;
  // Bells rung faster than they sound do not pile up.
  if (SDL_GetQueuedAudioSize(audio_) > 0) return;
  constexpr int kSamples = kBellRate * kBellMs / 1000;
  constexpr int kFade = kBellRate / 1000 * 5;  // soft edges, no clicks
  std::vector<Sint16> tone(kSamples);
  for (int i = 0; i < kSamples; ++i) {
    const bool high = (i * 2 * kBellHz / kBellRate) % 2 == 0;
    const int edge = std::min({i, kSamples - 1 - i, kFade});
    tone[i] = static_cast<Sint16>((high ? 6000 : -6000) * edge / kFade);
  }
  SDL_QueueAudio(audio_, tone.data(), static_cast<Uint32>(tone.size() * sizeof(Sint16)));
  SDL_PauseAudioDevice(audio_, 0);
}

// An open sound device keeps a thread awake: close it soon after the last bell.
void WindowHost::CloseIdleAudio(Uint64 now) {
  if (audio_ == 0 || now < audio_idle_at_ || SDL_GetQueuedAudioSize(audio_) > 0) return;
  SDL_CloseAudioDevice(audio_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  audio_ = 0;
}

void WindowHost::Restore() {
  signal_watcher_.Stop();
  if (window_ == nullptr) return;
  if (audio_ != 0) {
    SDL_CloseAudioDevice(audio_);
    audio_ = 0;
  }
  if (window_gone) {
    // SDL would first hide the dead window and wait for X to confirm that, which never comes;
    // the X server has already taken the window away, and the connection ends with the process.
    window_ = nullptr;
    events_.clear();
    return;
  }
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  texture_ = nullptr;
  renderer_ = nullptr;
  SDL_DestroyWindow(window_);
  window_ = nullptr;
  events_.clear();
  SDL_Quit();
}

}  // namespace

std::unique_ptr<Host> OpenWindowHost() {
  if (!EnvironmentSet("DISPLAY") && !EnvironmentSet("WAYLAND_DISPLAY")) return nullptr;
  // The program handles its own signals; closing the window is the only quit SDL reports.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The window's close is all the program hears of a close; SDL's quit would say it again.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  TolerateGoneWindows();
  // The window's class is the desktop entry's StartupWMClass whatever the program file is
  // called, so that a desktop groups the window with its launcher; a class the user set stays.
  ::setenv("SDL_VIDEO_X11_WMCLASS", kWindowClass, 0);
  ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", kWindowClass, 0);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return nullptr;
  if (!IsRealVideoDriver(SDL_GetCurrentVideoDriver())) {
    SDL_Quit();
    return nullptr;
  }
  // On X11 the window's own pixels (shared memory) cost less than a renderer that draws the
  // whole frame in software for every blink of the cursor.
  if (SDL_strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  int width = 0;
  int height = 0;
  InitialWindowSize(&width, &height);
  // Hidden until the first picture, so that nothing shows before the menu.
  SDL_Window* window =
      SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                       SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window == nullptr) {
    SDL_Quit();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window, 320, 240);
  SetWindowIcon(window);
  if (window_gone_event == 0) {
    window_gone_event = SDL_RegisterEvents(2);
    end_signal_event =
        window_gone_event == static_cast<Uint32>(-1) ? window_gone_event : window_gone_event + 1;
  }
  if (window_gone_event != static_cast<Uint32>(-1)) ReportWhenGone(window, ReportWindowGone);
  SDL_StartTextInput();
  return std::make_unique<WindowHost>(window);
}

}  // namespace tabrxed
