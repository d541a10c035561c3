// The devices a channel can name instead of a file: KYBD:, SCRN:, CONS:, LPT1: to LPT3:,
// COM1: and COM2: (with their settings after the colon) and PIPE:. The host paths of the
// printer and serial ports are kept in one table that tests can point elsewhere.
#pragma once

#include <termios.h>
#include <unistd.h>

#include <array>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>

#include "common/error_numbers.h"
#include "files/byte_io.h"
#include "files/unique_fd.h"

namespace tabrxed {

enum class DeviceKind { kKeyboard, kScreen, kConsole, kPrinter, kSerial, kPipe };

struct DeviceName {
  DeviceKind kind;
  int unit = 0;               // 1 to 3 for the printers, 1 or 2 for the serial ports
  std::string_view settings;  // the text after the colon
};

// The device that a name such as "com1:9600,n,8,1" names, or nothing for a file name.
std::optional<DeviceName> RecognizeDevice(std::string_view name);

struct DevicePaths {
  std::array<std::string, 3> printers{"/dev/lp0", "/dev/lp1", "/dev/lp2"};
  std::array<std::string, 2> serial_ports{"/dev/ttyS0", "/dev/ttyS1"};
  int console_fd = STDOUT_FILENO;  // CONS:
  // How long a serial port, a FIFO or another device read or written as a file may keep us
  // waiting (for a byte, for room, for a partner) before it is a device timeout.
  int silence_timeout_ms = 30000;
};

DevicePaths& HostDevicePaths();

// How a device is waited for: the table's time limit, and a look for Ctrl+Break (which ends
// the program as at a prompt, its console text raising its errors at where) while it lasts.
Patience DevicePatience(const std::source_location& where);

// Whether the device goes in the direction of the mode (1 input, 2 output).
bool DeviceHasDirection(DeviceKind kind, int mode);

struct SerialSettings {
  speed_t speed = B300;
  char parity = 'E';  // N, E, O, M (mark) or S (space)
  int data_bits = 7;
  int stop_bits = 1;
  bool line_feed = false;     // LF: a line end is 13 10 instead of 13
  bool parity_check = false;  // PE: received bytes are checked
};

// Reads "speed,parity,data,stop" and the options RS, CS, DS, CD, OP, RB, TB (each with an
// optional number), LF, PE, ASC and BIN; an empty field keeps its default (300,E,7,1).
// Returns kNone, kBadFileName for a setting it does not know, or kDeviceIoError for one that no
// port here can apply.
ErrorNumber ParseSerialSettings(std::string_view text, SerialSettings* settings);

struct DeviceOpening {
  UniqueFd fd;
  ErrorNumber error = ErrorNumber::kNone;
};

// The printer port of that unit, for writing; a port without a device node is error 68, a
// printer that is there but does not answer error 24.
DeviceOpening OpenPrinter(int unit);

// The serial port of that unit, set to the settings; a missing port is error 68 and a
// setting the port refuses error 57.
DeviceOpening OpenSerialPort(int unit, const SerialSettings& settings);

// The line end that WriteTextLine and WriteIntegerLine give on the device.
std::string_view DeviceLineEnd(DeviceKind kind, const SerialSettings& settings);

// Sends bytes to an output device (fd for the printer, serial port and console); kNone or the
// error. The screen shows them as console text, which raises its own errors at where.
ErrorNumber SendToDevice(DeviceKind kind, FdView fd, std::string_view bytes,
                         const std::source_location& where);

struct DeviceReceipt {
  std::size_t count = 0;  // 0 at the end of the data
  ErrorNumber error = ErrorNumber::kNone;
};

// Reads what a serial port has, waiting for the first byte with the device patience.
DeviceReceipt ReceiveFromSerialPort(FdView fd, char* data, std::size_t size,
                                    const std::source_location& where);

}  // namespace tabrxed
