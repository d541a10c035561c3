#include "files/text_channel.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/error_stop.h"
#include "common/number_reading.h"
#include "files/byte_io.h"
#include "files/channel_devices.h"
#include "files/channel_hooks.h"
#include "files/channels.h"
#include "files/file_calls.h"
#include "files/file_names.h"
#include "files/file_replace.h"
#include "files/host_errors.h"
#include "files/name_lookup.h"
#include "files/typed_files.h"
#include "files/unique_fd.h"

namespace tabrxed {
namespace {

using enum ErrorNumber;

constexpr int kLastChannel = Channels::kLastChannel;
constexpr std::size_t kBufferSize = 512;  // output goes out in blocks of this size
// Input is read in bigger pieces: a long run of bytes 0 is skipped faster.
constexpr std::size_t kInputBufferSize = 64 * 1024;
constexpr int kEnd = -1;         // what Peek gives at the end of the data
constexpr char kEndOfData = 26;  // a byte that ends the data like the end of the file

// What the last read left to look at before the next item starts: the separator that may
// still follow it. Looking only when the next read comes keeps a keyboard or a serial port
// from waiting for a byte that belongs to the next number.
enum class Behind { kNothing, kBlank, kCarriageReturn, kLineFeed };

}  // namespace

struct Channel {
  int mode = kChannelInput;
  std::optional<DeviceName> device;  // nothing for a disk file
  std::string complete_name;         // disk files
  std::string host_path;             // disk files: the path opened
  std::source_location opened_at;

  // A disk file's identity on the host, when it exists, to find it open on another channel.
  bool has_identity = false;
  dev_t device_id = 0;
  ino_t inode = 0;

  OutputFile output;  // output to a disk file
  UniqueFd owned_fd;  // input from a disk file; the printer and the serial port
  FdView fd;          // the descriptor read or written: the one owned, or the console's
  SerialSettings serial;
  // Input from a disk file: a regular file (whose holes can be stepped over), or a FIFO or
  // device, which is waited for as a device is.
  bool regular_input = false;
  bool waits_as_device = false;

  std::vector<char> buffer = std::vector<char>(kBufferSize);
  std::size_t fill = 0;      // output: bytes waiting in the buffer
  std::size_t position = 0;  // input: next byte in the buffer
  std::size_t count = 0;     // input: valid bytes in the buffer
  std::string key;           // KYBD: what is left of the key being read
  bool at_end = false;
  Behind behind = Behind::kNothing;
  ErrorNumber failed = kNone;  // a write-out failed with it; nothing more goes to the file

  bool is_disk_output() const { return !device && mode == kChannelOutput; }
};

namespace {

// The one pointer the layer keeps: the channel services act on the channels of the session
// that the program's start (or a test) made, without each caller handing them down.
Channels* current_channels = nullptr;

std::array<std::unique_ptr<Channel>, kLastChannel + 1>& OpenChannels() {
  return CurrentChannels().table;
}

[[noreturn]] void Fail(ErrorNumber number, const std::source_location& where) {
  RaiseError(number, where);
}

void CloseWhenTheProgramEnds() {
  static bool added = false;
  if (added) return;
  added = true;
  AtProgramEnd([] { AbandonAllChannels(); });
}

Channel* OpenChannelNumbered(int number) {
  if (number < 1 || number > kLastChannel) return nullptr;
  return OpenChannels()[static_cast<std::size_t>(number)].get();
}

Channel& ForWriting(int number, const std::source_location& where) {
  Channel* channel = OpenChannelNumbered(number);
  if (channel == nullptr) Fail(kBadFileNameOrNumber, where);
  if (channel->mode != kChannelOutput) Fail(kBadFileMode, where);
  if (channel->failed != kNone) Fail(channel->failed, where);
  return *channel;
}

Channel& ForReading(int number, const std::source_location& where) {
  Channel* channel = OpenChannelNumbered(number);
  if (channel == nullptr) Fail(kBadFileNameOrNumber, where);
  if (channel->mode != kChannelInput) Fail(kInputPastEnd, where);
  return *channel;
}

// --- writing ---

// The buffer goes to the file and is emptied first, so that a failure does not send it twice.
void WriteOut(Channel& channel, const std::source_location& where) {
  if (channel.fill == 0) return;
  CurrentChannelHooks().look_for_break(where);
  const std::string_view bytes(channel.buffer.data(), channel.fill);
  channel.fill = 0;
  if (ErrorNumber error = channel.output.Write(bytes, DevicePatience(where)); error != kNone) {
    channel.failed = error;
    Fail(error, where);
  }
}

void Put(Channel& channel, std::string_view bytes, const std::source_location& where) {
  if (channel.device) {
    if (ErrorNumber error = SendToDevice(channel.device->kind, channel.fd, bytes, where);
        error != kNone)
      Fail(error, where);
    return;
  }
  for (char byte : bytes) {
    if (channel.fill == kBufferSize) WriteOut(channel, where);
    channel.buffer[channel.fill++] = byte;
  }
}

std::string_view LineEnd(const Channel& channel) {
  return channel.device ? DeviceLineEnd(channel.device->kind, channel.serial) : kFileLineEnd;
}

// --- reading ---

// Reads what a file or FIFO has, up to room bytes; a FIFO reads as ended until a writer has
// come, so it is waited for first.
ByteTransfer ReadFileBytes(const Channel& channel, char* into, std::size_t room,
                           const std::source_location& where) {
  const Patience patience = DevicePatience(where);
  if (channel.waits_as_device) {
    if (int failure = AwaitReady(channel.fd.get(), POLLIN, patience); failure != 0)
      return ByteTransfer{0, failure};
  }
  return ReadSomeBytes(channel.fd.get(), into, room, patience);
}

// Reads the next bytes of a file or device into the channel's buffer; false at the end.
bool Refill(Channel& channel, const std::source_location& where) {
  channel.position = channel.count = 0;
  CurrentChannelHooks().look_for_break(where);
  ErrorNumber error = kNone;
  if (channel.device) {
    DeviceReceipt receipt =
        ReceiveFromSerialPort(channel.fd, channel.buffer.data(), channel.buffer.size(), where);
    channel.count = receipt.count;
    error = receipt.error;
  } else {
    const ByteTransfer read =
        ReadFileBytes(channel, channel.buffer.data(), channel.buffer.size(), where);
    channel.count = read.count;
    if (read.error != 0) error = FileReadError(read.error);
  }
  if (error != kNone) Fail(error, where);
  return channel.count != 0;
}

// The next byte without taking it, or kEnd at the end of the data (a byte 26 included).
int Peek(Channel& channel, const std::source_location& where) {
  if (channel.at_end) return kEnd;
  if (channel.device && channel.device->kind == DeviceKind::kKeyboard) {
    if (channel.key.empty()) channel.key = CurrentChannelHooks().wait_key(where);
    if (channel.key.empty()) return Peek(channel, where);
  } else if (channel.position == channel.count && !Refill(channel, where)) {
    channel.at_end = true;
    return kEnd;
  }
  const char byte = channel.key.empty() ? channel.buffer[channel.position] : channel.key.front();
  if (byte == kEndOfData) {
    channel.at_end = true;
    return kEnd;
  }
  return static_cast<unsigned char>(byte);
}

void Skip(Channel& channel) {
  if (!channel.key.empty()) {
    channel.key.erase(0, 1);
  } else {
    ++channel.position;
  }
}

// Takes the separator that the last item left behind: after a blank, more blanks and then a
// comma or a line end; a carriage return and a line feed in either order count as one line end.
void TakeSeparatorBehind(Channel& channel, const std::source_location& where) {
  Behind behind = channel.behind;
  channel.behind = Behind::kNothing;
  if (behind == Behind::kBlank) {
    int byte;
    while ((byte = Peek(channel, where)) == ' ') Skip(channel);
    if (byte == ',') {
      Skip(channel);
    } else if (byte == '\r' || byte == '\n') {
      Skip(channel);
      behind = byte == '\r' ? Behind::kCarriageReturn : Behind::kLineFeed;
    }
  }
  if (behind == Behind::kCarriageReturn || behind == Behind::kLineFeed) {
    const int partner = behind == Behind::kCarriageReturn ? '\n' : '\r';
    if (Peek(channel, where) == partner) Skip(channel);
  }
}

// The first byte at or after from that is not 0, or to; eight bytes at a time.
std::size_t PastZeros(const char* data, std::size_t from, std::size_t to) {
  while (to - from >= sizeof(std::uint64_t)) {
    std::uint64_t word;
    std::memcpy(&word, data + from, sizeof word);
    if (word != 0) break;
    from += sizeof word;
  }
  while (from < to && data[from] == 0) ++from;
  return from;
}

// Inside an item bytes 0 drop, so a run of them is passed in one step: the rest of the buffer,
// and for a regular file whose buffer held nothing else, the hole in the file behind it (a
// sparse file reads as bytes 0 there).
void SkipZeros(Channel& channel) {
  if (!channel.key.empty()) {
    Skip(channel);
    return;
  }
  const std::size_t start = channel.position;
  channel.position = PastZeros(channel.buffer.data(), start, channel.count);
  if (start == 0 && channel.position == channel.count && channel.regular_input) {
    const int fd = channel.fd.get();
    const off_t here = ::lseek(fd, 0, SEEK_CUR);
    if (here >= 0 && ::lseek(fd, here, SEEK_DATA) < 0 && errno == ENXIO)
      (void)::lseek(fd, 0, SEEK_END);  // nothing but the hole up to the end
  }
}

// One item: its bytes up to a blank, a comma, a line end or the end of the data. A line feed
// ends it as a carriage return does, so files with either line end read alike. Bytes 0 drop.
std::string CollectItem(Channel& channel, const std::source_location& where) {
  int byte;
  while ((byte = Peek(channel, where)) == ' ') Skip(channel);
  if (byte == kEnd) Fail(kInputPastEnd, where);
  std::string item;
  while ((byte = Peek(channel, where)) != kEnd) {
    if (byte == 0) {
      SkipZeros(channel);
      continue;
    }
    Skip(channel);
    if (byte == ' ') {
      channel.behind = Behind::kBlank;
      break;
    }
    if (byte == ',') break;
    if (byte == '\r' || byte == '\n') {
      channel.behind = byte == '\r' ? Behind::kCarriageReturn : Behind::kLineFeed;
      break;
    }
    item += static_cast<char>(byte);
  }
  return item;
}

// --- opening and closing ---

void OpenDevice(Channel& channel, const DeviceName& device, const std::source_location& where) {
  if (device.kind == DeviceKind::kPipe) Fail(kDeviceUnavailable, where);
  if (!DeviceHasDirection(device.kind, channel.mode)) Fail(kBadFileMode, where);
  DeviceOpening opening;
  switch (device.kind) {
    case DeviceKind::kPrinter:
      opening = OpenPrinter(device.unit);
      break;
    case DeviceKind::kSerial:
      if (ErrorNumber error = ParseSerialSettings(device.settings, &channel.serial); error != kNone)
        Fail(error, where);
      opening = OpenSerialPort(device.unit, channel.serial);
      break;
    case DeviceKind::kConsole:
      channel.fd = FdView(HostDevicePaths().console_fd);  // standard output: not ours to close
      break;
    default:  // the screen and the keyboard go through the console and the key buffer
      break;
  }
  if (opening.error != kNone) Fail(opening.error, where);
  if (opening.fd.is_open()) {
    channel.owned_fd = std::move(opening.fd);
    channel.fd = FdView(channel.owned_fd);
  }
  channel.device = device;
}

bool OpenElsewhere(const std::string& complete_name, const struct stat* identity) {
  for (const auto& other : OpenChannels()) {
    if (!other || other->device) continue;
    if (other->complete_name == complete_name) return true;
    if (identity != nullptr && other->has_identity && other->device_id == identity->st_dev &&
        other->inode == identity->st_ino)
      return true;
  }
  return false;
}

// A name that was found may be gone (or renamed) when it is opened, as another program works
// in the folder: it is looked for once more before the failure counts.
bool MayHaveVanished(int error_code) { return error_code == ENOENT || error_code == ENOTDIR; }

// A file to open: how it is found on the host (again, when it vanished in between), and the
// complete name that tells it apart while it does not exist yet.
struct FileToOpen {
  std::function<HostName()> find;
  std::string complete_name;
};

void OpenInputFile(Channel& channel, const FileToOpen& file, const std::source_location& where) {
  // Never waiting in the open: a FIFO without a writer is waited for with patience later.
  constexpr int kFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  HostName host = file.find();
  UniqueFd fd(HostOpen(host.path.c_str(), kFlags));
  if (!fd.is_open() && MayHaveVanished(errno) && host.folders_found) {
    host = file.find();
    fd.Reset(HostOpen(host.path.c_str(), kFlags));
  }
  if (!fd.is_open()) Fail(InputOpenError(errno, host.folders_found), where);
  struct stat info;
  if (::fstat(fd.get(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) Fail(kAccessError, where);
    if (S_ISREG(info.st_mode) && !LockOpenFile(fd.get(), false)) Fail(kPermissionDenied, where);
    channel.has_identity = true;
    channel.device_id = info.st_dev;
    channel.inode = info.st_ino;
    channel.regular_input = S_ISREG(info.st_mode);
    channel.waits_as_device = !channel.regular_input;
  }
  channel.buffer.resize(kInputBufferSize);
  channel.owned_fd = std::move(fd);
  channel.fd = FdView(channel.owned_fd);
  channel.complete_name = file.complete_name;
  channel.host_path = host.path;
}

void OpenOutputFile(Channel& channel, const FileToOpen& file, const std::source_location& where) {
  HostName host = file.find();
  struct stat info;
  const bool exists = ::stat(host.path.c_str(), &info) == 0;
  if (OpenElsewhere(file.complete_name, exists ? &info : nullptr)) Fail(kFileAlreadyOpen, where);
  if (!host.folders_found) Fail(kPathNotFound, where);
  ErrorNumber error = channel.output.Open(host.path, DevicePatience(where));
  if (error == kPathNotFound) {  // vanished since it was found: looked for once more
    host = file.find();
    if (!host.folders_found) Fail(kPathNotFound, where);
    error = channel.output.Open(host.path, DevicePatience(where));
  }
  if (error != kNone) Fail(error, where);
  channel.has_identity = exists;
  channel.device_id = exists ? info.st_dev : 0;
  channel.inode = exists ? info.st_ino : 0;
  channel.complete_name = file.complete_name;
  channel.host_path = host.path;
}

void OpenFile(Channel& channel, const FileToOpen& file, const std::source_location& where) {
  if (channel.mode == kChannelInput) {
    OpenInputFile(channel, file, where);
  } else {
    OpenOutputFile(channel, file, where);
  }
}

// The checks every opening makes of the channel's number and mode; the record to fill.
std::unique_ptr<Channel> NewChannel(int channel, int mode, const std::source_location& where) {
  if (channel < 1 || channel > kLastChannel) Fail(kBadFileNameOrNumber, where);
  if (OpenChannels()[static_cast<std::size_t>(channel)]) Fail(kFileAlreadyOpen, where);
  if (mode != kChannelInput && mode != kChannelOutput) Fail(kBadFileMode, where);
  auto record = std::make_unique<Channel>();
  record->mode = mode;
  record->opened_at = where;
  return record;
}

// Whether the folder that holds the last part of a host path exists.
bool FolderExists(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  struct stat info;
  return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A path of the host, found as given; its own kind of complete name, which no completed typed
// name can equal.
FileToOpen HostPathFile(const std::string& path) {
  return FileToOpen{[path] {
                      return HostName{path, FolderExists(path)};
                    },
                    std::string(1, '\0') + path};
}

// Ends a channel; a failure to complete it is returned, the channel is gone either way. Given
// up at the program end, a FIFO or device is still waited for, but no longer looked at for
// Ctrl+Break: the program is ending already.
ErrorNumber Shut(Channel& channel, bool complete, const std::source_location& where) {
  ErrorNumber error = kNone;
  if (channel.is_disk_output()) {
    const std::string_view buffered(channel.buffer.data(), channel.fill);
    channel.fill = 0;
    Patience patience = DevicePatience(where);
    if (!complete) patience.check = nullptr;
    if (channel.failed != kNone) {
      channel.output.Abandon({}, patience);
      error = complete ? channel.failed : kNone;
    } else if (!complete) {
      error = channel.output.Abandon(buffered, patience);
    } else if (error = channel.output.Write(buffered, patience); error != kNone) {
      channel.output.Abandon({}, patience);
    } else {
      error = channel.output.Finish();
    }
  }
  channel.owned_fd.Reset();
  channel.fd = FdView();
  return error;
}

}  // namespace

void OpenChannel(std::string_view name, int channel, int mode, std::source_location where) {
  CloseWhenTheProgramEnds();
  if (name.empty()) Fail(kBadFileNameOrNumber, where);
  const std::optional<DeviceName> device = RecognizeDevice(name);
  TypedFile file;
  if (!device) {
    // Linux paths only at the keyboard: a script's names keep the PC's rules and errors.
    file = FileOfTypedName(name, CurrentChannelHooks().at_keyboard());
    if (file.error != kNone) Fail(file.error, where);
  }
  std::unique_ptr<Channel> record = NewChannel(channel, mode, where);
  if (device) {
    OpenDevice(*record, *device, where);
  } else if (file.pc_name) {
    const FileName& typed = *file.pc_name;
    OpenFile(*record, FileToOpen{[&] { return FindOnHost(typed); }, typed.complete}, where);
  } else {
    OpenFile(*record, HostPathFile(file.linux_path), where);
  }
  OpenChannels()[static_cast<std::size_t>(channel)] = std::move(record);
}

void OpenHostPathChannel(std::string_view host_path, int channel, int mode,
                         std::source_location where) {
  CloseWhenTheProgramEnds();
  if (host_path.empty()) Fail(kBadFileNameOrNumber, where);
  std::unique_ptr<Channel> record = NewChannel(channel, mode, where);
  OpenFile(*record, HostPathFile(std::string(host_path)), where);
  OpenChannels()[static_cast<std::size_t>(channel)] = std::move(record);
}

void WriteText(int channel, std::string_view text, std::source_location where) {
  Put(ForWriting(channel, where), text, where);
}

void WriteTextLine(int channel, std::string_view text, std::source_location where) {
  Channel& open = ForWriting(channel, where);
  Put(open, text, where);
  Put(open, LineEnd(open), where);
}

std::string IntegerItem(int value) {
  std::string form = value < 0 ? "-" : " ";
  form += std::to_string(value < 0 ? -static_cast<long>(value) : value);
  form += ' ';
  return form;
}

bool ChannelOnDisk(int channel) {
  const Channel* open = OpenChannelNumbered(channel);
  return open != nullptr && !open->device;
}

std::optional<std::string> ChannelHostPath(int channel) {
  const Channel* open = OpenChannelNumbered(channel);
  if (open == nullptr || open->device) return std::nullopt;
  return open->host_path;
}

void WriteIntegerLine(int channel, int value, std::source_location where) {
  Channel& open = ForWriting(channel, where);
  if (value < -32768 || value > 32767) Fail(kOverflow, where);
  Put(open, IntegerItem(value), where);
  Put(open, LineEnd(open), where);
}

std::int16_t ReadInteger(int channel, std::source_location where) {
  Channel& open = ForReading(channel, where);
  if (open.at_end) Fail(kInputPastEnd, where);
  TakeSeparatorBehind(open, where);
  const std::string item = CollectItem(open, where);
  const NumberReading reading = ReadNumber(item, 0);
  if (reading.error != kNone) Fail(reading.error, where);
  return reading.value;
}

std::string_view PeekInput(int channel, std::size_t count, std::source_location where) {
  Channel& open = ForReading(channel, where);
  if (open.device || !open.key.empty()) return {};
  // What is buffered moves to the front, and more is read behind it.
  if (open.position > 0) {
    std::memmove(open.buffer.data(), open.buffer.data() + open.position,
                 open.count - open.position);
    open.count -= open.position;
    open.position = 0;
  }
  count = std::min(count, open.buffer.size());
  while (open.count < count && !open.at_end) {
    CurrentChannelHooks().look_for_break(where);
    const ByteTransfer read = ReadFileBytes(open, open.buffer.data() + open.count,
                                            open.buffer.size() - open.count, where);
    if (read.error != 0) Fail(FileReadError(read.error), where);
    // The end is not marked: the bytes before it are still to be read.
    if (read.count == 0) break;
    open.count += read.count;
  }
  return {open.buffer.data(), open.count};
}

void CloseChannel(int channel, std::source_location where) {
  if (OpenChannelNumbered(channel) == nullptr) return;
  // The channel is free before anything can fail, so the program end does not fail on it again.
  std::unique_ptr<Channel> record = std::move(OpenChannels()[static_cast<std::size_t>(channel)]);
  if (ErrorNumber error = Shut(*record, true, where); error != kNone) Fail(error, where);
}

void AbandonAllChannels() {
  if (HaveChannels()) CurrentChannels().AbandonAll();
}

Channels::Channels() : hooks(DefaultChannelHooks()), previous_(current_channels) {
  current_channels = this;
}

Channels::~Channels() {
  try {
    AbandonAll();
  } catch (const RunTimeError&) {
    // Nothing is left to tell it to: the session ends.
  }
  if (current_channels == this) current_channels = previous_;
}

void Channels::AbandonAll() {
  ErrorNumber first_error = kNone;
  std::source_location opened_at;
  for (auto& slot : table) {
    if (!slot) continue;
    std::unique_ptr<Channel> record = std::move(slot);
    if (ErrorNumber error = Shut(*record, false, record->opened_at);
        error != kNone && first_error == kNone) {
      first_error = error;
      opened_at = record->opened_at;
    }
  }
  if (first_error != kNone) Fail(first_error, opened_at);
}

Channels& CurrentChannels() { return *current_channels; }
bool HaveChannels() { return current_channels != nullptr; }

}  // namespace tabrxed
