#include "files/channel_hooks.h"

#include <utility>

#include "common/error_stop.h"

namespace tabrxed {
namespace {

ChannelHooks NoHooks() {
  return ChannelHooks{
      .write_console = [](std::string_view, const std::source_location&) {},
      .wait_key = [](const std::source_location& where) -> std::string {
        RaiseError(ErrorNumber::kInputPastEnd, where);
      },
      .look_for_break = [](const std::source_location&) {},
      .at_keyboard = [] { return false; },
  };
}

ChannelHooks hooks = NoHooks();

}  // namespace

void SetChannelHooks(ChannelHooks new_hooks) {
  ChannelHooks defaults = NoHooks();
  if (!new_hooks.write_console) new_hooks.write_console = std::move(defaults.write_console);
  if (!new_hooks.wait_key) new_hooks.wait_key = std::move(defaults.wait_key);
  if (!new_hooks.look_for_break) new_hooks.look_for_break = std::move(defaults.look_for_break);
  if (!new_hooks.at_keyboard) new_hooks.at_keyboard = std::move(defaults.at_keyboard);
  hooks = std::move(new_hooks);
}

const ChannelHooks& CurrentChannelHooks() { return hooks; }

}  // namespace tabrxed
