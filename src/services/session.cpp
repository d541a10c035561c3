/*
 * Keeps the host pointer and the redirection flags for the run. CurrentHost dereferences the
 * pointer, so a host must be set first.
 */
#include "services/session.h"

#include "services/key_buffer.h"
#include "services/screen_state.h"
#include "services/text_channel.h"
#include "services/unsaved_work.h"

namespace tabrxed {
namespace {
Host* current_host = nullptr;
Redirection redirection;
}  // namespace

void ResetSession(Host* host, Redirection new_redirection) {
  // Comes first, while the earlier host is still set; an error raised here leaves the steps below
  // undone.
  AbandonAllChannels();
  SetHost(host);
  SetRedirection(new_redirection);
  ResetScreens();
  ResetKeyBuffer();
  SetUnsavedWork({});
}

void SetHost(Host* host) { current_host = host; }
Host& CurrentHost() { return *current_host; }

void SetRedirection(Redirection new_redirection) { redirection = new_redirection; }
bool InputRedirected() { return redirection.input; }
bool OutputRedirected() { return redirection.output; }

}  // namespace tabrxed
