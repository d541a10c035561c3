// How long the program takes from its start to the first frame of its window: the time until
// a window maps on the display and shows a pixel of the menu's light grey. Runs the program
// RUNS times (standard input and output on /dev/null, as from a desktop launcher) and prints
// the median in milliseconds: "median_ms=...". The display must have no window manager, so
// that the program's window is a child of the root.
// Usage: first_frame RUNS PROGRAM
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

extern char** environ;

namespace {

constexpr unsigned long kLightGrey = 0xAAAAAA;

double NowMs() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

// Whether the window shows a light grey pixel anywhere.
bool ShowsMenu(Display* display, Window window) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
    return false;
  XImage* image = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes,
                            ZPixmap);
  if (image == nullptr) return false;
  bool found = false;
  for (int y = 0; y < image->height && !found; y += 2) {
    for (int x = 0; x < image->width && !found; ++x) {
      found = (XGetPixel(image, x, y) & 0xFFFFFF) == kLightGrey;
    }
  }
  XDestroyImage(image);
  return found;
}

// One run: milliseconds from the start to the first frame, or a negative number on failure.
double OneRun(Display* display, char* program) {
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, True);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  char* arguments[] = {program, nullptr};
  pid_t child;
  const double start = NowMs();
  if (posix_spawn(&child, program, &actions, nullptr, arguments, environ) != 0) return -1;
  posix_spawn_file_actions_destroy(&actions);
  Window window = 0;
  double shown = -1;
  while (NowMs() - start < 20000) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapNotify) window = event.xmap.window;
    }
    if (window != 0 && ShowsMenu(display, window)) {
      shown = NowMs() - start;
      break;
    }
    usleep(500);
  }
  ::kill(child, SIGTERM);
  ::waitpid(child, nullptr, 0);
  return shown;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s RUNS PROGRAM\n", argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "no display\n");
    return 1;
  }
  XSetErrorHandler(IgnoreErrors);  // the window may go while it is looked at
  std::vector<double> times;
  for (int run = 0; run < std::atoi(argv[1]); ++run) {
    const double ms = OneRun(display, argv[2]);
    if (ms < 0) {
      std::fprintf(stderr, "no frame\n");
      return 1;
    }
    times.push_back(ms);
  }
  std::sort(times.begin(), times.end());
  std::printf("median_ms=%.1f\n", times[times.size() / 2]);
  return 0;
}
