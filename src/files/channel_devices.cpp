/*
 * Recognizes device names, reads serial port settings, opens printers and serial ports and moves
 * bytes to and from them, turning host errors into the program's error numbers. RecognizeDevice
 * splits a name into kind, unit and the text after the colon. ParseSerialSettings fills the
 * settings by which OpenSerialPort sets up the line and DeviceLineEnd picks a line end. The paths
 * and the time limit for a silent device come from the one shared HostDevicePaths, and waits run
 * the look for a break through DevicePatience.
 */
#include "files/channel_devices.h"

#include <fcntl.h>

#include <cerrno>
#include <charconv>
#include <utility>

#include "common/ascii.h"
#include "files/byte_io.h"
#include "files/channel_hooks.h"

namespace tabrxed {
namespace {

using enum ErrorNumber;

struct DeviceWord {
  std::string_view word;
  DeviceKind kind;
  int unit;
};

// Units count from 1, and the open functions subtract 1 to index their paths; 0 marks a device
// without a number.
constexpr std::array<DeviceWord, 9> kDeviceWords{{
    {"KYBD", DeviceKind::kKeyboard, 0},
    {"SCRN", DeviceKind::kScreen, 0},
    {"CONS", DeviceKind::kConsole, 0},
    {"LPT1", DeviceKind::kPrinter, 1},
    {"LPT2", DeviceKind::kPrinter, 2},
    {"LPT3", DeviceKind::kPrinter, 3},
    {"COM1", DeviceKind::kSerial, 1},
    {"COM2", DeviceKind::kSerial, 2},
    {"PIPE", DeviceKind::kPipe, 0},
}};

// termios takes the B constants, not plain numbers, so a speed has to stand here to be accepted.
constexpr std::array<std::pair<unsigned, speed_t>, 17> kSpeeds{{
    {50, B50},
    {75, B75},
    {110, B110},
    {134, B134},
    {150, B150},
    {200, B200},
    {300, B300},
    {600, B600},
    {1200, B1200},
    {1800, B1800},
    {2400, B2400},
    {4800, B4800},
    {9600, B9600},
    {19200, B19200},
    {38400, B38400},
    {57600, B57600},
    {115200, B115200},
}};

std::string UpperTrimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  std::string result(text);
  for (char& c : result) c = AsciiUpper(c);
  return result;
}

// True only if the whole text is digits that fit: "12x", "+5" and an overflowing number all fail.
// The value may have been written even when the result is false, as with "12x".
bool ParseNumber(std::string_view text, unsigned* value) {
  if (text.empty()) return false;
  auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), *value);
  return failure == std::errc() && end == text.data() + text.size();
}

// An option such as "CS1000": the word, then digits or nothing.
bool IsOptionWithNumber(std::string_view field, std::string_view word) {
  // For the word "CS" both "CS" and "CS1000" pass, while "CSX" does not. The number is checked for
  // form only and then dropped.
  if (field.substr(0, word.size()) != word) return false;
  unsigned ignored;
  return field.size() == word.size() || ParseNumber(field.substr(word.size()), &ignored);
}

// The fields that stand at fixed places: speed, parity, data bits, stop bits. Each reads a
// field that is not empty into the settings.
using FieldReader = ErrorNumber (*)(const std::string& field, SerialSettings* settings);

ErrorNumber ReadSpeed(const std::string& field, SerialSettings* settings) {
  unsigned number = 0;
  if (!ParseNumber(field, &number)) return kBadFileName;
  for (auto [baud, speed] : kSpeeds) {
    if (baud == number) {
      settings->speed = speed;
      return kNone;
    }
  }
  return kBadFileName;
}

ErrorNumber ReadParity(const std::string& field, SerialSettings* settings) {
  // Capitals suffice, since ParseSerialSettings hands over its fields already in upper case.
  if (field.size() != 1 || std::string_view("NEOMS").find(field[0]) == std::string_view::npos)
    return kBadFileName;
  settings->parity = field[0];
  return kNone;
}

ErrorNumber ReadDataBits(const std::string& field, SerialSettings* settings) {
  unsigned number = 0;
  // This range is what lets ApplyFrame use the number as an index.
  if (!ParseNumber(field, &number) || number < 5 || number > 8) return kBadFileName;
  settings->data_bits = static_cast<int>(number);
  return kNone;
}

ErrorNumber ReadStopBits(const std::string& field, SerialSettings* settings) {
  if (field == "1.5") return kDeviceIoError;  // the ports here know 1 or 2 stop bits only
  if (field != "1" && field != "2") return kBadFileName;
  settings->stop_bits = field[0] - '0';
  return kNone;
}

constexpr std::array<FieldReader, 4> kPositionalFields{ReadSpeed, ReadParity, ReadDataBits,
                                                       ReadStopBits};

// The options after them, in any order.
ErrorNumber ReadOption(const std::string& field, SerialSettings* settings) {
  if (field == "LF") {
    settings->line_feed = true;
  } else if (field == "PE") {
    settings->parity_check = true;
  } else if (field == "ASC" || field == "BIN" || field == "RS" || IsOptionWithNumber(field, "CS") ||
             IsOptionWithNumber(field, "DS") || IsOptionWithNumber(field, "CD") ||
             IsOptionWithNumber(field, "OP") || IsOptionWithNumber(field, "RB") ||
             IsOptionWithNumber(field, "TB")) {
    // Handshake time limits and buffer sizes: the host's driver sees to those.
  } else {
    return kBadFileName;
  }
  return kNone;
}

ErrorNumber PrinterOpenError(int error_code) {
  switch (error_code) {
    case ENOENT:  // no device node: there is no such port here
    case ENOTDIR:
      return kDeviceUnavailable;
    case ENOSPC:
      return kOutOfPaper;
    case EACCES:
    case EPERM:
    case EBUSY:
      return kPermissionDenied;
    default:  // there, but switched off, off line or not answering
      return kDeviceTimeout;
  }
}

// Also called for a write that stopped short without an error; its 0 falls to the default.
ErrorNumber PrinterWriteError(const ByteTransfer& sent) {
  switch (sent.error) {
    case ENOSPC:
      return kOutOfPaper;
    case EIO:
      return kDeviceFault;
    case ETIMEDOUT:
    case EAGAIN:
    case EBUSY:
      return kDeviceTimeout;
    default:
      return kDeviceIoError;
  }
}

ErrorNumber SerialOpenError(int error_code) {
  switch (error_code) {
    case ENOENT:
    case ENXIO:
    case ENODEV:
      return kDeviceUnavailable;
    case EACCES:
    case EPERM:
    case EBUSY:
      return kPermissionDenied;
    default:
      return kDeviceIoError;
  }
}

void ApplyFrame(const SerialSettings& settings, termios* t) {
  ::cfmakeraw(t);
  // The old frame bits must go first, because the sizes are OR-ed in: cfmakeraw leaves CS8, whose
  // bits cover those of CS7, so 7 data bits would otherwise stay 8.
  t->c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
  // CLOCAL ignores the modem control lines, so a missing carrier does not matter; CREAD turns the
  // receiver on.
  t->c_cflag |= CLOCAL | CREAD;
  constexpr std::array<tcflag_t, 4> kSizes{CS5, CS6, CS7, CS8};
  // 5 to 8 data bits become index 0 to 3, so 7 picks CS7.
  t->c_cflag |= kSizes[static_cast<std::size_t>(settings.data_bits - 5)];
  switch (settings.parity) {
    case 'E':
      t->c_cflag |= PARENB;
      break;
    case 'O':
      t->c_cflag |= PARENB | PARODD;
      break;
    case 'M':
      // CMSPAR makes the parity bit constant: 1 with PARODD (mark), 0 without it (space).
      t->c_cflag |= PARENB | CMSPAR | PARODD;
      break;
    case 'S':
      t->c_cflag |= PARENB | CMSPAR;
      break;
    default:
      break;
  }
  if (settings.stop_bits == 2) t->c_cflag |= CSTOPB;
  if (settings.parity_check) t->c_iflag |= INPCK;
  // With at least one byte asked for, a read of an empty port fails with EAGAIN, on which
  // ReadSomeBytes waits. A count of 0 it would take for the end of the data.
  t->c_cc[VMIN] = 1;
  t->c_cc[VTIME] = 0;
  ::cfsetispeed(t, settings.speed);
  ::cfsetospeed(t, settings.speed);
}

}  // namespace

// The colon must be the fifth character, and the word must still have four letters once trimmed,
// so "COM :" is no device. From "com1:9600,n" come the serial kind, unit 1 and "9600,n".
std::optional<DeviceName> RecognizeDevice(std::string_view name) {
  if (name.size() < 5 || name[4] != ':') return std::nullopt;
  std::string word = UpperTrimmed(name.substr(0, 4));
  if (word.size() != 4) return std::nullopt;
  for (const DeviceWord& device : kDeviceWords)
    if (device.word == word) return DeviceName{device.kind, device.unit, name.substr(5)};
  return std::nullopt;
}

// The machine's, not the run's: it stays as it is from one session to the next.
DevicePaths& HostDevicePaths() {
  static DevicePaths paths;
  return paths;
}

Patience DevicePatience(const std::source_location& where) {
  // The lambda keeps its own copy of where, so the patience may outlive the caller's reference.
  // The hooks are looked up anew at each check.
  return Patience{HostDevicePaths().silence_timeout_ms,
                  [where] { CurrentChannelHooks().look_for_break(where); }};
}

bool DeviceHasDirection(DeviceKind kind, int mode) {
  switch (kind) {
    case DeviceKind::kKeyboard:
      return mode == 1;
    case DeviceKind::kScreen:
    case DeviceKind::kConsole:
    case DeviceKind::kPrinter:
      return mode == 2;
    case DeviceKind::kSerial:
      return true;
    // PIPE is a known word, yet no mode is accepted for it.
    case DeviceKind::kPipe:
      return false;
  }
  return false;
}

// Starts from the defaults and stops at the first bad field, leaving the fields read before it in
// settings. Empty text is one empty field and gives the defaults.
ErrorNumber ParseSerialSettings(std::string_view text, SerialSettings* settings) {
  *settings = SerialSettings{};
  for (std::size_t position = 0;; ++position) {
    const std::size_t comma = text.find(',');
    const std::string field = UpperTrimmed(text.substr(0, comma));
    ErrorNumber error = kNone;
    if (position < kPositionalFields.size()) {
      // An empty field holds its place: ",E,7" keeps the default speed and stop bits, and sets
      // even parity and 7 data bits.
      if (!field.empty()) error = kPositionalFields[position](field, settings);  // else the default
    } else {
      // An empty field is an error from here on, so "9600,N,8,1," with its last comma is refused.
      error = ReadOption(field, settings);
    }
    if (error != kNone) return error;
    if (comma == std::string_view::npos) return kNone;
    text.remove_prefix(comma + 1);
  }
}

DeviceOpening OpenPrinter(int unit) {
  const std::string& path = HostDevicePaths().printers[static_cast<std::size_t>(unit - 1)];
  DeviceOpening opening;
  // O_APPEND puts new output after what a plain file at this path already holds, and O_NOCTTY
  // keeps a terminal there from becoming the controlling one.
  opening.fd.Reset(::open(path.c_str(), O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC));
  if (!opening.fd.is_open()) opening.error = PrinterOpenError(errno);
  return opening;
}

DeviceOpening OpenSerialPort(int unit, const SerialSettings& settings) {
  const std::string& path = HostDevicePaths().serial_ports[static_cast<std::size_t>(unit - 1)];
  DeviceOpening opening;
  // Without waiting for a carrier; every later wait is limited by poll.
  UniqueFd fd(::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
  if (!fd.is_open()) {
    opening.error = SerialOpenError(errno);
    return opening;
  }
  termios wanted;
  if (::tcgetattr(fd.get(), &wanted) != 0) {  // no port answers behind this name
    opening.error = kDeviceUnavailable;
    return opening;
  }
  ApplyFrame(settings, &wanted);
  termios taken;
  constexpr tcflag_t kFrame = CSIZE | PARENB | PARODD | CMSPAR | CSTOPB;
  // tcsetattr reports success when it could make even one of the changes, so the settings are read
  // back, and a port that did not take the frame or the speed in both directions is an error.
  if (::tcsetattr(fd.get(), TCSANOW, &wanted) != 0 || ::tcgetattr(fd.get(), &taken) != 0 ||
      (taken.c_cflag & kFrame) != (wanted.c_cflag & kFrame) ||
      ::cfgetospeed(&taken) != settings.speed || ::cfgetispeed(&taken) != settings.speed) {
    opening.error = kDeviceIoError;
    return opening;
  }
  // Handed over only now, so the error returns above give an opening without a descriptor.
  opening.fd = std::move(fd);
  return opening;
}

std::string_view DeviceLineEnd(DeviceKind kind, const SerialSettings& settings) {
  if (kind == DeviceKind::kScreen) return "\r";
  if (kind == DeviceKind::kSerial) return settings.line_feed ? "\r\n" : "\r";
  return "\r\n";
}

ErrorNumber SendToDevice(DeviceKind kind, FdView fd, std::string_view bytes,
                         const std::source_location& where) {
  // The screen takes its bytes through the hook, and fd is not used for it.
  if (kind == DeviceKind::kScreen) {
    CurrentChannelHooks().write_console(bytes, where);
    return kNone;
  }
  Patience patience = DevicePatience(where);
  // Only serial ports have the time limit. A wait for another device goes on until it is ready,
  // fails, or the check throws.
  if (kind != DeviceKind::kSerial) patience.timeout_ms = -1;
  ByteTransfer sent = WriteAllBytes(fd.get(), bytes, patience);
  // Both parts count: a descriptor that takes nothing more gives a short count with error 0, which
  // ends as an error below.
  if (sent.count == bytes.size() && sent.error == 0) return kNone;
  if (kind == DeviceKind::kPrinter) return PrinterWriteError(sent);
  return sent.error == ETIMEDOUT ? kDeviceTimeout : kDeviceIoError;
}

DeviceReceipt ReceiveFromSerialPort(FdView fd, char* data, std::size_t size,
                                    const std::source_location& where) {
  // Returns as soon as some bytes are there, so fewer than size is normal; a count of 0 with kNone
  // is the end of the data.
  ByteTransfer received = ReadSomeBytes(fd.get(), data, size, DevicePatience(where));
  DeviceReceipt receipt{received.count, kNone};
  if (received.error == ETIMEDOUT)
    receipt.error = kDeviceTimeout;
  else if (received.error != 0)
    receipt.error = kDeviceIoError;
  return receipt;
}

}  // namespace tabrxed
