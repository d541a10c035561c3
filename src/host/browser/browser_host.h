// The browser host: the screen drawn into the page's canvas (scaled to 4:3 as the window does
// it), the page's keys and mouse as PC key strings and pointer events, the bell as a short tone,
// the program's title as the page's title and the text screen mirrored into the page's
// `screen-text` element for screen readers. Waiting for an event gives the page back to the
// browser (Asyncify) until the page's script has one. Built only by the browser build.
#pragma once

#include <functional>
#include <memory>

#include "host/host.h"

namespace tabrxed {

// What the host tells the page before each wait: whether work is unsaved, for the browser's
// question on leaving.
struct BrowserPageHooks {
  std::function<bool()> unsaved;
};

std::unique_ptr<Host> OpenBrowserHost(BrowserPageHooks hooks);

}  // namespace tabrxed
