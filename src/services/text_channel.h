// Numbered sequential text channels: files and devices opened by name for input or output,
// written as texts, whole numbers and CR LF line ends, read back one whole number at a time.
#pragma once

#include <cstdint>
#include <source_location>
#include <string_view>

namespace tabrxed {

enum ChannelMode : int { kChannelInput = 1, kChannelOutput = 2 };

void OpenChannel(std::string_view name, int channel, int mode,
                 std::source_location where = std::source_location::current());
// As OpenChannel, for a path of the host as given (a command line's): no device names and none
// of the rules for typed names; the errors are those of a typed name's file.
void OpenHostPathChannel(std::string_view host_path, int channel, int mode,
                         std::source_location where = std::source_location::current());
void WriteText(int channel, std::string_view text,
               std::source_location where = std::source_location::current());
void WriteTextLine(int channel, std::string_view text,
                   std::source_location where = std::source_location::current());
void WriteIntegerLine(int channel, int value,
                      std::source_location where = std::source_location::current());
std::int16_t ReadInteger(int channel, std::source_location where = std::source_location::current());
// Writes out what is buffered and closes; a channel that is not open is ignored.
void CloseChannel(int channel, std::source_location where = std::source_location::current());

// Every end of the program and every failed menu choice: open channels are closed without
// completing a replacement, so an old file stays as it was and no partial new file remains;
// devices and files written in place get their buffered bytes.
void AbandonAllChannels();

}  // namespace tabrxed
