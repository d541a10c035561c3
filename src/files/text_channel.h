// Numbered sequential text channels: files and devices opened by name for input or output,
// written as texts, whole numbers and CR LF line ends, read back one whole number at a time.
#pragma once

#include <cstdint>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>

namespace tabrxed {

enum ChannelMode : int { kChannelInput = 1, kChannelOutput = 2 };

// Every line of a disk file ends so.
inline constexpr std::string_view kFileLineEnd = "\r\n";

// A whole number as WriteIntegerLine writes it, without the line end: a sign byte (a blank, or
// "-" for a negative number), the digits, a blank.
std::string IntegerItem(int value);

// A name typed at a prompt: a device, or a file by the PC's rules, or at the keyboard the Linux
// path it spells where those rules cannot use it (files/typed_files.h).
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
// The bytes of an input file from where the reading stands, at least count of them unless the
// data ends first, read ahead without being taken: the next read starts where it would have.
// Bytes are given as they are (a byte 26 included); at most 64 KiB. Devices give nothing.
std::string_view PeekInput(int channel, std::size_t count,
                           std::source_location where = std::source_location::current());
// Whether the channel is open on a disk file (not a device).
bool ChannelOnDisk(int channel);
// The host path of the disk file open on the channel; nothing for a device or a closed channel.
std::optional<std::string> ChannelHostPath(int channel);
// Writes out what is buffered and closes; a channel that is not open is ignored.
void CloseChannel(int channel, std::source_location where = std::source_location::current());

// Every end of the program and every failed menu choice: open channels are closed without
// completing a replacement, so an old file stays as it was and no partial new file remains;
// devices and files written in place get their buffered bytes.
void AbandonAllChannels();

}  // namespace tabrxed
