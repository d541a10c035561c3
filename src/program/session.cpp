#include "program/session.h"

#include <source_location>
#include <string>
#include <string_view>

#include "files/channel_hooks.h"
#include "files/text_channel.h"
#include "program/unsaved_work.h"
#include "screen/console.h"
#include "screen/key_buffer.h"
#include "screen/screen_state.h"

namespace tabrxed {

void ResetSession(Host* host, Redirection new_redirection) {
  AbandonAllChannels();
  SetHost(host);
  SetRedirection(new_redirection);
  ResetScreens();
  ResetKeyBuffer();
  SetCloseRequestAnswer(&CloseRequested);
  SetUnsavedWork({});
  SetChannelHooks(ChannelHooks{
      .write_console = [](std::string_view bytes,
                          const std::source_location& where) { WriteConsoleText(bytes, where); },
      .wait_key = [](const std::source_location& where) { return WaitKey(where); },
      .look_for_break = [](const std::source_location& where) { CheckForBreak(where); },
      .at_keyboard = [] { return !InputRedirected(); },
  });
}

}  // namespace tabrxed
