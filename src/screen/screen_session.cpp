#include "screen/screen_session.h"

namespace tabrxed {
namespace {
// The one pointer the layer keeps: services reached as free functions act on the session that
// the program's start (or a test) made, without each caller handing it down.
ScreenSession* current = nullptr;
}  // namespace

ScreenSession::ScreenSession(Host* session_host, Redirection session_redirection)
    : host(session_host), redirection(session_redirection), previous_(current) {
  screens.text.Reset(kMaxTextColumns, 0x07);
  current = this;
}

ScreenSession::~ScreenSession() {
  if (current == this) current = previous_;
}

ScreenSession& CurrentScreenSession() { return *current; }

void SetHost(Host* host) { current->host = host; }
Host& CurrentHost() { return *current->host; }

void SetRedirection(Redirection new_redirection) { current->redirection = new_redirection; }
bool InputRedirected() { return current->redirection.input; }
bool OutputRedirected() { return current->redirection.output; }

}  // namespace tabrxed
