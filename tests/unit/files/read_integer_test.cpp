#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "files/text_channel.h"
#include "support/folder_test.h"

namespace tabrxed {
namespace {

using testing::ErrorOf;
using testing::FolderTest;
using testing::WriteWholeFile;

struct Reading {
  std::vector<int> values;
  int error = 0;  // the error that ended the reading
};

// Reads numbers from a file holding bytes until a read fails.
Reading ReadAll(const std::string& bytes) {
  WriteWholeFile("IN.DAT", bytes);
  OpenChannel("IN.DAT", 1, kChannelInput);
  Reading reading;
  for (int i = 0; i < 1000 && reading.error == 0; ++i) {
    reading.error = ErrorOf([&] { reading.values.push_back(ReadInteger(1)); });
  }
  CloseChannel(1);
  return reading;
}

class ReadIntegerTest : public FolderTest {};

TEST_F(ReadIntegerTest, ItemsAndSeparatorsReadAsNumbers) {
  struct Case {
    const char* label;
    std::string bytes;
    std::vector<int> values;
    int error;
  };
  const std::vector<Case> cases = {
      {"three lines", " 1 \r\n 2 \r\n 3 \r\n", {1, 2, 3}, 62},
      {"comma and blank", "1,2 3\r\n", {1, 2, 3}, 62},
      {"blanks before a comma", " 1 , 2 \r\n", {1, 2}, 62},
      {"empty lines", "\r\n\r\n 5 \r\n", {0, 0, 5}, 62},
      {"empty items", "1,,2\r\n", {1, 0, 2}, 62},
      {"no final line end", " 1 \r\n 7", {1, 7}, 62},
      {"signs", "-5\r\n+6\r\n", {-5, 6}, 62},
      {"not a number", "x\r\n", {0}, 62},
      {"rounded", "3.5\r\n2.5\r\n", {4, 2}, 62},
      {"hexadecimal", "&H10\r\n", {16}, 62},
      {"text after the number", "12xy\r\n", {12}, 62},
      {"byte 26 ends the data", " 1 \r\n\x1a 2 \r\n", {1}, 62},
      {"byte 26 inside an item",
       "12\x1a"
       "3\r\n",
       {12},
       62},
      {"byte 0 in an item",
       std::string("1\0"
                   "2\r\n",
                   5),
       {12},
       62},
      {"line feeds alone", " 1 \n 2 \n 3 \n", {1, 2, 3}, 62},
      {"line feeds, no blanks", "1\n2\n", {1, 2}, 62},
      {"empty lines of line feeds", "\n\n7\n", {0, 0, 7}, 62},
      {"carriage returns alone", " 1 \r 2 \r", {1, 2}, 62},
      {"line feed before carriage return", "1\n\r2\n\r", {1, 2}, 62},
      {"comma at the line end", "1,\r\n2\r\n", {1, 0, 2}, 62},
      {"empty file", "", {}, 62},
      {"blanks only", "   ", {}, 62},
      {"overflow", " 1 \r\n 40000 \r\n", {1}, 6},
      {"negative overflow", "-32769\r\n", {}, 6},
      {"type mark that does not fit", "1.5%\r\n", {}, 13},
  };
  for (const Case& c : cases) {
    Reading reading = ReadAll(c.bytes);
    EXPECT_EQ(reading.values, c.values) << c.label;
    EXPECT_EQ(reading.error, c.error) << c.label;
  }
}

TEST_F(ReadIntegerTest, AfterTheEndEveryReadFails) {
  WriteWholeFile("IN.DAT", " 9\x1a 5 \r\n");
  OpenChannel("IN.DAT", 1, kChannelInput);
  EXPECT_EQ(ReadInteger(1), 9);
  EXPECT_EQ(ErrorOf([] { ReadInteger(1); }), 62);
  EXPECT_EQ(ErrorOf([] { ReadInteger(1); }), 62);
  CloseChannel(1);
}

// A look ahead takes nothing: the numbers read from where the reading stood, also after a read
// and across the look's end; the bytes come as they are, a byte 26 and what follows included.
TEST_F(ReadIntegerTest, ALookAheadTakesNothing) {
  std::string bytes = " 1 \r\n 2 \r\n";
  for (int i = 0; i < 20000; ++i) bytes += " 3 \r\n";  // beyond a buffer of 64 KiB
  bytes += " 4\x1a 5 \r\n";
  WriteWholeFile("IN.DAT", bytes);
  OpenHostPathChannel("IN.DAT", 1, kChannelInput);
  EXPECT_TRUE(PeekInput(1, 3).starts_with(" 1 \r\n 2 "));  // at least 3 bytes
  EXPECT_EQ(ReadInteger(1), 1);
  const std::string_view ahead = PeekInput(1, 1 << 20);
  EXPECT_EQ(ahead.size(), 64u * 1024);
  EXPECT_TRUE(ahead.starts_with("\r\n 2 \r\n 3 "));
  EXPECT_EQ(ReadInteger(1), 2);
  for (int i = 0; i < 20000; ++i) ASSERT_EQ(ReadInteger(1), 3);
  EXPECT_TRUE(PeekInput(1, 100) == "\r\n 4\x1a 5 \r\n");  // all that is left
  EXPECT_EQ(ReadInteger(1), 4);
  EXPECT_EQ(ErrorOf([] { ReadInteger(1); }), 62);
  CloseChannel(1);
}

TEST_F(ReadIntegerTest, ItemsCrossTheBlocksOfTheFile) {
  std::string bytes;
  std::vector<int> values;
  for (int i = 0; i < 400; ++i) {  // about 2800 bytes: items across every 512-byte border
    bytes += (i % 2 ? "-" : " ") + std::to_string(i * 73 % 32768) + " \r\n";
    values.push_back((i % 2 ? -1 : 1) * (i * 73 % 32768));
  }
  Reading reading = ReadAll(bytes);
  EXPECT_EQ(reading.values, values);
  EXPECT_EQ(reading.error, 62);
}

// Bytes 0 drop inside an item, however many there are: runs longer than a read, and the holes
// of a sparse file, which read as bytes 0. Outside an item a byte 0 is still a byte that
// starts the next item.
TEST_F(ReadIntegerTest, RunsOfBytesZeroDropInsideAnItemOnly) {
  const std::string zeros(200000, '\0');
  struct Case {
    const char* label;
    std::string bytes;
    std::vector<int> values;
  };
  const std::vector<Case> cases = {
      {"a long run inside an item", "1" + zeros + "2 \r\n 3 \r\n", {12, 3}},
      {"a long run before an item", zeros + "45 \r\n", {45}},
      {"a run that ends the file", " 6" + zeros, {6}},
      {"a byte 0 after the blank behind an item", std::string("1 \0,2\r\n", 7), {1, 0, 2}},
      {"words of zeros between other bytes",
       std::string("1\0\0\0\0\0\0\0\0\0"
                   "7\0,8",
                   14),
       {17, 8}},
  };
  for (const Case& c : cases) {
    Reading reading = ReadAll(c.bytes);
    EXPECT_EQ(reading.values, c.values) << c.label;
    EXPECT_EQ(reading.error, 62) << c.label;
  }

  // A hole of 256 MiB after " 8": inside the item when digits follow it, after the item when
  // a blank does, or up to the end of the file.
  struct SparseCase {
    std::string tail;
    std::vector<int> values;
  };
  for (const SparseCase& c :
       {SparseCase{"9 \r\n", {89}}, SparseCase{" 9 \r\n", {8, 9}}, SparseCase{"", {8}}}) {
    const int fd = ::open("SPARSE.DAT", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    const off_t hole = off_t{256} << 20;
    ASSERT_EQ(::pwrite(fd, " 8", 2, 0), 2);
    if (c.tail.empty()) {
      ASSERT_EQ(::ftruncate(fd, 2 + hole), 0);
    } else {
      ASSERT_EQ(::pwrite(fd, c.tail.data(), c.tail.size(), 2 + hole),
                static_cast<ssize_t>(c.tail.size()));
    }
    ::close(fd);
    Reading reading;
    OpenChannel("SPARSE.DAT", 1, kChannelInput);
    for (int i = 0; i < 3 && reading.error == 0; ++i)
      reading.error = ErrorOf([&] { reading.values.push_back(ReadInteger(1)); });
    CloseChannel(1);
    EXPECT_EQ(reading.values, c.values) << "tail '" << c.tail << "'";
    EXPECT_EQ(reading.error, 62) << "tail '" << c.tail << "'";
  }
}

}  // namespace
}  // namespace tabrxed
