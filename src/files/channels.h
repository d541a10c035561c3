// The files layer's state for one run: the open channels and the hooks that the layers above
// gave it. A program session (program/session.h) owns one; while it lives it is the one that
// the channel services act on.
#pragma once

#include <array>
#include <memory>

#include "files/channel_hooks.h"

namespace tabrxed {

struct Channel;  // an open channel (text_channel.cpp)

class Channels {
 public:
  static constexpr int kLastChannel = 255;

  // No channel is open; the hooks are the defaults until the session gives its own.
  Channels();
  // Closes what is still open as AbandonAllChannels does, a failure of that included; the
  // channels that were current before are current again.
  ~Channels();
  Channels(const Channels&) = delete;
  Channels& operator=(const Channels&) = delete;

  // What AbandonAllChannels does to these channels.
  void AbandonAll();

  std::array<std::unique_ptr<Channel>, kLastChannel + 1> table;
  ChannelHooks hooks;

 private:
  Channels* previous_;
};

// The channels that the services act on: those made last that still live.
Channels& CurrentChannels();
bool HaveChannels();

}  // namespace tabrxed
