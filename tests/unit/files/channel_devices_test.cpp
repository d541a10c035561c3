/*
 * Opens channels on named devices and checks what arrives at the other end. HostDevicePaths() is
 * shared, changeable state that leads printers, serial ports and the console to host paths and
 * descriptors. The fixture points the ports into the test folder, and a test then puts a file,
 * socket, pipe or pseudo-terminal in the place of a device before it calls OpenChannel. Reading
 * and writing use the same channel calls for the different devices, and ErrorOf turns a failure
 * into its number.
 */
#include "files/channel_devices.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <termios.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "files/text_channel.h"
#include "screen/screen_state.h"
#include "support/folder_test.h"
#include "support/pseudo_terminal.h"
#include "support/screen_rows.h"

namespace tabrxed {
namespace {

using testing::ErrorOf;
using testing::FolderTest;
using testing::ReadWholeFile;
using testing::Row;
using testing::WriteWholeFile;

// What the other end of a pipe or terminal has received, waiting up to ten seconds for it.
std::string Received(int fd, std::size_t expected) {
  std::string bytes;
  while (bytes.size() < expected) {
    pollfd entry{fd, POLLIN, 0};
    // The ten seconds apply to each wait. When they run out, the bytes so far are returned, and
    // the short answer fails the caller's check instead of hanging the test.
    if (::poll(&entry, 1, 10000) <= 0) break;
    char chunk[256];
    ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n <= 0) break;
    bytes.append(chunk, static_cast<std::size_t>(n));
  }
  return bytes;
}

class ChannelDevicesTest : public FolderTest {
 protected:
  // Entries are in port order, so LPT1 is LP0 and COM2 is the second serial path. The whole set is
  // saved first, console descriptor and silence limit included, because tests change those too.
  void SetUp() override {
    FolderTest::SetUp();
    saved_ = HostDevicePaths();
    HostDevicePaths().printers = {folder_ + "/LP0", folder_ + "/LP1", folder_ + "/NOPRINTER"};
    HostDevicePaths().serial_ports = {folder_ + "/NOPORT", folder_ + "/NOPORT"};
  }
  // Runs after a failed ASSERT as well, so changed device paths do not reach the next test.
  void TearDown() override {
    FolderTest::TearDown();
    HostDevicePaths() = saved_;
  }

 private:
  DevicePaths saved_;
};

TEST_F(ChannelDevicesTest, DevicesAreNamedByTheirWordAndAColon) {
  struct Case {
    const char* name;
    bool device;
    DeviceKind kind;
    int unit;
  };
  // The word matches in any letter case, and text after the colon changes neither kind nor unit.
  // The number must be in range: LPT3: is a printer, LPT4: is no device.
  for (Case c :
       {Case{"KYBD:", true, DeviceKind::kKeyboard, 0}, Case{"scrn:", true, DeviceKind::kScreen, 0},
        Case{"Cons:anything", true, DeviceKind::kConsole, 0},
        Case{"lpt3:", true, DeviceKind::kPrinter, 3},
        Case{"COM2:9600", true, DeviceKind::kSerial, 2}, Case{"PIPE:", true, DeviceKind::kPipe, 0},
        Case{"COM1", false, DeviceKind::kSerial, 0}, Case{"LPT4:", false, DeviceKind::kPrinter, 0},
        Case{"CON:", false, DeviceKind::kConsole, 0}}) {
    std::optional<DeviceName> device = RecognizeDevice(c.name);
    ASSERT_EQ(device.has_value(), c.device) << c.name;
    if (!device) continue;
    EXPECT_EQ(device->kind, c.kind) << c.name;
    EXPECT_EQ(device->unit, c.unit) << c.name;
  }
}

TEST_F(ChannelDevicesTest, ADeviceOpensOnlyInItsDirections) {
  struct Case {
    const char* name;
    int mode;
    int error;
  };
  // LPT1: for input gives 54 although its node is missing too, so the direction is judged before
  // the node is looked for.
  for (Case c : {Case{"PIPE:", kChannelOutput, 68}, Case{"PIPE:", kChannelInput, 68},
                 Case{"KYBD:", kChannelOutput, 54}, Case{"SCRN:", kChannelInput, 54},
                 Case{"CONS:", kChannelInput, 54}, Case{"LPT1:", kChannelInput, 54},
                 Case{"LPT3:", kChannelOutput, 68},               // no such device node
                 Case{"COM1:9600,N,8,1", kChannelOutput, 68}}) {  // no such device node
    // A refused open has to leave channel 1 free: the next case opens the same number, and nothing
    // closes it in between.
    EXPECT_EQ(ErrorOf([&] { OpenChannel(c.name, 1, c.mode); }), c.error) << c.name;
  }
}

// A printer port is unavailable when its device node is missing, its folder included, and
// times out when something is there that does not answer (here a socket, which no one can
// open as a file).
TEST_F(ChannelDevicesTest, AMissingPrinterIsUnavailableAndASilentOneTimesOut) {
  // A plain file in the place of a folder makes the host report a different cause than a missing
  // entry does; both have to count as unavailable.
  WriteWholeFile(folder_ + "/NOTADIR", "");
  const std::string socket_path = folder_ + "/SILENT";
  int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // copy() adds no terminating zero. The address starts as zeros, and a path strictly shorter than
  // the array leaves at least one of them behind it.
  ASSERT_LT(socket_path.size(), sizeof address.sun_path);
  socket_path.copy(address.sun_path, socket_path.size());
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  struct Case {
    std::string path;
    int error;
  };
  for (const Case& c : {Case{folder_ + "/NOPRINTER", 68}, Case{folder_ + "/NODIR/LP0", 68},
                        Case{folder_ + "/NOTADIR/LP0", 68}, Case{socket_path, 24}}) {
    HostDevicePaths().printers[0] = c.path;
    EXPECT_EQ(ErrorOf([] { OpenChannel("LPT1:", 1, kChannelOutput); }), c.error) << c.path;
  }
  ::close(listener);
}

TEST_F(ChannelDevicesTest, TheConsoleGetsTheBytesAtOnce) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  HostDevicePaths().console_fd = ends[1];
  OpenChannel("CONS:", 1, kChannelOutput);
  WriteText(1, "level ");
  WriteIntegerLine(1, -3);
  // Six bytes of text, then sign, digit and blank, then the two of the line end: 6 + 3 + 2 = 11.
  EXPECT_EQ(Received(ends[0], 11), "level -3 \r\n") << "before the channel is closed";
  CloseChannel(1);
  // The console's descriptor is not the channel's to close.
  EXPECT_EQ(::write(ends[1], "x", 1), 1);
  ::close(ends[1]);
  // Two bytes are asked for and one is expected. The write end is closed, so the next read finds
  // the end at once, which shows that closing the channel sent nothing more.
  EXPECT_EQ(Received(ends[0], 2), "x");
  ::close(ends[0]);
}

TEST_F(ChannelDevicesTest, AConsoleWhoseReaderHasGoneIsADeviceError) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  ::close(ends[0]);
  HostDevicePaths().console_fd = ends[1];
  OpenChannel("CONS:", 1, kChannelOutput);
  // Writing to a pipe without a reader also raises SIGPIPE, which ends the process by default; the
  // error can be reported only while that signal is ignored or blocked.
  EXPECT_EQ(ErrorOf([] { WriteTextLine(1, "nobody reads this"); }), 57);
  CloseChannel(1);
  ::close(ends[1]);
}

TEST_F(ChannelDevicesTest, TheScreenShowsItemsAsConsoleText) {
  OpenChannel("SCRN:", 1, kChannelOutput);
  WriteText(1, "AB");
  WriteTextLine(1, "CD");
  WriteIntegerLine(1, 7);
  WriteTextLine(1, std::string(85, 'w'));
  CloseChannel(1);
  EXPECT_EQ(Row(1), "ABCD");
  EXPECT_EQ(Row(2), " 7");
  EXPECT_EQ(Row(3), std::string(80, 'w')) << "wrapped at the screen width";
  EXPECT_EQ(Row(4), "wwwww");
}

TEST_F(ChannelDevicesTest, TheKeyboardGivesTypedNumbersWithoutEcho) {
  host.TypeText(" 12 \r34,5\r");
  OpenChannel("KYBD:", 1, kChannelInput);
  EXPECT_EQ(ReadInteger(1), 12);
  EXPECT_EQ(ReadInteger(1), 34);
  // The last number ends with its carriage return: the read does not wait for a key after it
  // (the script has none; waiting would be the end of the input).
  EXPECT_EQ(ReadInteger(1), 5);
  EXPECT_EQ(host.pending(), 0u);
  EXPECT_EQ(Row(1), "") << "no echo";
  host.Type("\x1a");  // Ctrl+Z ends the data
  EXPECT_EQ(ErrorOf([] { ReadInteger(1); }), 62);
  CloseChannel(1);
}

TEST_F(ChannelDevicesTest, APrinterGetsItsBytesWithFullLineEnds) {
  // The file has to exist beforehand, since opening a printer does not create its node and a
  // missing one is error 68.
  WriteWholeFile(folder_ + "/LP0", "");
  OpenChannel("lpt1:", 1, kChannelOutput);
  WriteText(1, " .db %");
  WriteTextLine(1, "01");
  WriteIntegerLine(1, 2);
  CloseChannel(1);
  EXPECT_EQ(ReadWholeFile(folder_ + "/LP0"), " .db %01\r\n 2 \r\n");

  HostDevicePaths().printers[1] = "/dev/full";  // a printer that takes nothing: out of paper
  OpenChannel("LPT2:", 1, kChannelOutput);
  EXPECT_EQ(ErrorOf([] { WriteTextLine(1, "x"); }), 27);
  CloseChannel(1);
}

TEST_F(ChannelDevicesTest, ASerialPortIsSetUpAndCarriesBytesBothWays) {
  // The far end of the pseudo-terminal stands in for the serial port.
  testing::PseudoTerminal line;
  ASSERT_TRUE(line.IsOpen());
  HostDevicePaths().serial_ports[0] = line.name;

  OpenChannel("COM1:9600,N,8,1", 1, kChannelOutput);
  // Line settings belong to the terminal and not to one descriptor, so a second open of the same
  // name reads what the channel has set. O_NOCTTY keeps it from becoming the controlling terminal.
  int port = ::open(line.name.c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(port, 0);
  termios settings;
  ASSERT_EQ(::tcgetattr(port, &settings), 0);
  ::close(port);
  EXPECT_EQ(::cfgetospeed(&settings), static_cast<speed_t>(B9600));
  EXPECT_EQ(settings.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_EQ(settings.c_cflag & (PARENB | CSTOPB), 0u);
  EXPECT_EQ(settings.c_lflag & (ECHO | ICANON), 0u) << "raw bytes, no echo";
  WriteTextLine(1, "AB");
  WriteIntegerLine(1, 5);
  EXPECT_EQ(Received(line.master, 7), "AB\r 5 \r") << "13 alone ends a line";
  CloseChannel(1);

  OpenChannel("com1:19200,n,8,2,LF", 1, kChannelOutput);
  WriteTextLine(1, "C");
  EXPECT_EQ(Received(line.master, 3), "C\r\n");
  CloseChannel(1);

  OpenChannel("COM1:9600,N,8,1,RS,CS0,DS0,CD0", 2, kChannelInput);
  // A carriage return alone ends each number here, so -7 is returned without a line feed after it.
  ASSERT_EQ(::write(line.master, " 42 \r-7\r", 8), 8);
  EXPECT_EQ(ReadInteger(2), 42);
  EXPECT_EQ(ReadInteger(2), -7);
  CloseChannel(2);
}

TEST_F(ChannelDevicesTest, SerialSettingsThatCannotBeUsedAreRefused) {
  testing::PseudoTerminal line;
  ASSERT_TRUE(line.IsOpen());
  HostDevicePaths().serial_ports[1] = line.name;
  struct Case {
    const char* name;
    int error;
  };
  // Settings that cannot be understood give 64, those the port does not take give 57. COM2: alone
  // fails while ,N,8 passes without speed or stop bits, so leaving out parity and data bits does
  // not mean none and 8.
  for (Case c :
       {Case{"COM2:9601,N,8,1", 64}, Case{"COM2:fast", 64}, Case{"COM2:9600,X,8,1", 64},
        Case{"COM2:9600,N,9,1", 64}, Case{"COM2:9600,N,8,3", 64}, Case{"COM2:9600,N,8,1,XX", 64},
        // Well formed, but a pseudo-terminal carries 8 bits without parity only.
        Case{"COM2:9600,E,7,1", 57}, Case{"COM2:", 57}, Case{"COM2:9600,N,5,1.5", 57},
        Case{"COM2:,N,8", 0}}) {
    EXPECT_EQ(ErrorOf([&] {
                OpenChannel(c.name, 1, kChannelOutput);
                CloseChannel(1);
              }),
              c.error)
        << c.name;
  }
}

TEST_F(ChannelDevicesTest, ASilentSerialPortTimesOut) {
  testing::PseudoTerminal line;
  ASSERT_TRUE(line.IsOpen());
  HostDevicePaths().serial_ports[0] = line.name;
  // A limit of 50 ms keeps the test short. The far end stays open, so the read meets silence and
  // not a closed line.
  HostDevicePaths().silence_timeout_ms = 50;
  OpenChannel("COM1:9600,N,8,1", 1, kChannelInput);
  EXPECT_EQ(ErrorOf([] { ReadInteger(1); }), 24);
  CloseChannel(1);
}

}  // namespace
}  // namespace tabrxed
