/*
 * Fills every hook with a function, so none is null before a session sets its own.
 */
#include "files/channel_hooks.h"

#include "common/error_stop.h"
#include "files/channels.h"

namespace tabrxed {

ChannelHooks DefaultChannelHooks() {
  return ChannelHooks{
      .write_console = [](std::string_view, const std::source_location&) {},
      .wait_key = [](const std::source_location& where) -> std::string {
        // This call must not return, as there is no key to give.
        RaiseError(ErrorNumber::kInputPastEnd, where);
      },
      .look_for_break = [](const std::source_location&) {},
      .at_keyboard = [] { return false; },
  };
}

// The reference is valid only while that Channels object lives.
const ChannelHooks& CurrentChannelHooks() { return CurrentChannels().hooks; }

}  // namespace tabrxed
