#include "screen/screen_session.h"

namespace tabrxed {
namespace {
Host* current_host = nullptr;
Redirection redirection;
}  // namespace

void SetHost(Host* host) { current_host = host; }
Host& CurrentHost() { return *current_host; }

void SetRedirection(Redirection new_redirection) { redirection = new_redirection; }
bool InputRedirected() { return redirection.input; }
bool OutputRedirected() { return redirection.output; }

}  // namespace tabrxed
