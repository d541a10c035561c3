/*
 * Hands out queued events in order, then end of input on every call.
 */
#include "support/event_script.h"

namespace tabrxed::testing {

HostEvent EventScript::Next(int timeout_ms) {
  if (!events_.empty() && events_.front().kind == HostEvent::Kind::kNone) {
    // The pause stays queued, so repeated looks find nothing until a wait removes it.
    if (timeout_ms == 0) return {};
    events_.pop_front();
  }
  if (events_.empty()) return {HostEvent::Kind::kEndOfInput, {}};
  HostEvent event = std::move(events_.front());
  events_.pop_front();
  return event;
}

}  // namespace tabrxed::testing
