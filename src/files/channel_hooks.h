// What the channels need from the layers above them, given when the session starts: the
// console that the SCRN: device writes to, the keyboard that KYBD: reads, the look for Ctrl+C and
// Ctrl+Break that a long file or device operation makes now and then, and whether a person
// types the names (only then may a name be a Linux path). The file code calls nothing above it.
#pragma once

#include <source_location>
#include <string>
#include <string_view>

namespace tabrxed {

// Plain functions: what joins the layers up is fixed for a session and carries no state of its
// own (the session is reached through its layer).
struct ChannelHooks {
  // Console text of SCRN:; its failures are raised at where.
  void (*write_console)(std::string_view bytes, const std::source_location& where);
  // The next key for KYBD:, waited for.
  std::string (*wait_key)(const std::source_location& where);
  // May end the program (by throwing) when a break has been typed.
  void (*look_for_break)(const std::source_location& where);
  bool (*at_keyboard)();
};

// The hooks of channels that no session has joined up: no console, no keyboard (KYBD: reads past
// its end), no break look, and names by the PC's rules only.
ChannelHooks DefaultChannelHooks();
// The current channels' hooks (channels.h).
const ChannelHooks& CurrentChannelHooks();

}  // namespace tabrxed
