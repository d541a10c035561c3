#include "host/window/x11_errors.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <pthread.h>

namespace tabrxed {
namespace {

// Plain globals: Xlib calls the handler on the thread that made the failing call, ours.
XErrorHandler previous_handler = nullptr;
Window watched_window = 0;
void (*window_gone)() = nullptr;

XIOErrorHandler previous_io_handler = nullptr;
void (*last_action)() = nullptr;

int IoHandler(Display* display) {
  if (auto action = last_action) {
    last_action = nullptr;  // once
    action();
  }
  // Xlib's own handler says what happened; the process ends when it returns.
  return previous_io_handler != nullptr ? previous_io_handler(display) : 0;
}

int Handler(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow || error->error_code == BadDrawable) {
    if (watched_window != 0 && error->resourceid == watched_window && window_gone != nullptr) {
      auto report = window_gone;
      window_gone = nullptr;  // once
      report();
    }
    return 0;
  }
  return previous_handler != nullptr ? previous_handler(display, error) : 0;
}

}  // namespace

void TolerateGoneWindows() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  // The library that SDL uses (the same copy, by its name); linking it ourselves would tie the
  // program to X11.
  void* x11 = dlopen("libX11.so.6", RTLD_NOW);
  if (x11 == nullptr) return;
  auto set_handler =
      reinterpret_cast<XErrorHandler (*)(XErrorHandler)>(dlsym(x11, "XSetErrorHandler"));
  if (set_handler != nullptr) previous_handler = set_handler(Handler);
  auto set_io_handler =
      reinterpret_cast<XIOErrorHandler (*)(XIOErrorHandler)>(dlsym(x11, "XSetIOErrorHandler"));
  if (set_io_handler != nullptr) previous_io_handler = set_io_handler(IoHandler);
  // A process forked to ask a question (SDL does so) is no program whose work could be lost.
  ::pthread_atfork(nullptr, nullptr, [] { last_action = nullptr; });
}

void WhenConnectionLost(void (*action)()) { last_action = action; }

void ReportWhenGone(SDL_Window* window, void (*on_window_gone)()) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  watched_window = info.info.x11.window;
  window_gone = on_window_gone;
}

}  // namespace tabrxed
