#include "support/scripted_host.h"

#include "services/file_calls.h"
#include "services/key_buffer.h"
#include "services/screen_state.h"
#include "services/session.h"
#include "services/text_channel.h"

namespace tabrxed::testing {

void ScriptedHost::TypeText(const std::string& text) {
  for (char c : text) Type(std::string(1, c));
}

void ScriptedHost::Present(const DisplayView& view) {
  ++presents;
  last_view = view;
}

HostEvent ScriptedHost::WaitEvent(int timeout_ms) {
  if (timeout_ms != 0) ++waits;
  if (!events_.empty() && events_.front().kind == HostEvent::Kind::kNone) {
    if (timeout_ms == 0) return {};
    events_.pop_front();
  }
  if (events_.empty()) return {HostEvent::Kind::kEndOfInput, {}};
  HostEvent event = std::move(events_.front());
  events_.pop_front();
  return event;
}

void ServiceTest::SetUp() { ResetSession(&host, Redirection{}); }

void ServiceTest::TearDown() {
  ClearFileFaults();
  ResetSession(nullptr, Redirection{});
}

}  // namespace tabrxed::testing
