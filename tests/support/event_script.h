// Host events given in advance, for hosts that tests and fuzz targets drive: keys, breaks and
// pauses in order, then the end of input.
#pragma once

#include <deque>
#include <string>

#include "host/host.h"

namespace tabrxed::testing {

class EventScript {
 public:
  void Push(HostEvent event) { events_.push_back(std::move(event)); }
  // The events after this mark come later: a look without waiting stops here, a wait passes.
  void Pause() { events_.push_back({HostEvent::Kind::kNone, {}}); }
  std::size_t pending() const { return events_.size(); }
  // The next event for a wait of timeout_ms (0: only look); once all are used, the end of input.
  HostEvent Next(int timeout_ms);

 private:
  std::deque<HostEvent> events_;
};

}  // namespace tabrxed::testing
