// X errors that name a window already gone must not end the program. SDL talks to its X window
// over two connections, so a request can still name the window after it was destroyed (at the
// end of the program, or by another client); Xlib's default handler would end the process with
// status 1 on such an error. Every other error is passed on as before. The loss of the X server
// still ends the process, but only after a last action of the program.
#pragma once

struct SDL_Window;

namespace tabrxed {

// Installs the handler in the X11 library. Called before SDL opens its display, so that SDL's
// own handler passes errors on to it and SDL puts it back when it quits, before it closes its
// connections. Does nothing where X11 is not installed.
void TolerateGoneWindows();

// An error that names this window (on X11) means that it is gone: on_window_gone is then called
// once, from inside Xlib, so it may only record the fact or push an SDL event.
void ReportWhenGone(SDL_Window* window, void (*on_window_gone)());

// The connection to the X server lost (the server gone) ends the process inside Xlib, which
// no call returns from: action runs first, once (nothing: no action).
void WhenConnectionLost(void (*action)());

}  // namespace tabrxed
