#include "host/stream/stream_host.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/blocked_thread.h"

namespace tabrxed {
namespace {

// A StreamHost reading the far end of a pipe that the test writes into.
class PipedHost {
 public:
  PipedHost() {
    if (::pipe(ends_) != 0) ends_[0] = ends_[1] = -1;
    host_ = std::make_unique<StreamHost>(ends_[0], -1);
  }
  ~PipedHost() {
    CloseInput();
    if (ends_[0] >= 0) ::close(ends_[0]);
  }
  StreamHost& host() { return *host_; }
  void Write(const std::string& bytes) {
    ASSERT_EQ(::write(ends_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void CloseInput() {
    if (ends_[1] >= 0) ::close(ends_[1]);
    ends_[1] = -1;
  }
  // Every key that the bytes written so far make up, without waiting for more.
  void TakeKeys(std::vector<std::string>* keys) {
    for (;;) {
      HostEvent event = host_->WaitEvent(0);
      if (event.kind != HostEvent::Kind::kKey) {
        ASSERT_EQ(event.kind, HostEvent::Kind::kNone);
        return;
      }
      keys->push_back(event.key);
    }
  }

 private:
  int ends_[2];
  std::unique_ptr<StreamHost> host_;
};

std::string Printable(const std::vector<std::string>& pieces) {
  std::string text;
  for (const std::string& piece : pieces) {
    text += '[';
    for (char c : piece) {
      if (c >= 32 && c < 127)
        text += c;
      else
        text += "\\" + std::to_string(static_cast<unsigned char>(c));
    }
    text += ']';
  }
  return text;
}

// However the bytes are cut into writes, each arriving before the next is written, the keys
// are the same: NUL and the byte after it make one extended key, and CR, LF and CR LF end a
// line once (as CR). A NUL as the very last byte of the input makes no key.
TEST(StreamHostTest, KeysDoNotDependOnHowTheBytesArrive) {
  using namespace std::string_literals;
  struct Case {
    std::string bytes;
    std::vector<std::string> keys;
  };
  const std::vector<Case> cases{
      {"\0M9\n"s, {"\0M"s, "9", "\r"}},
      {"1\r\n\0M1x"s, {"1", "\r", "\0M"s, "1", "x"}},
      {"ab\0K\0P\r\r\n"s, {"a", "b", "\0K"s, "\0P"s, "\r", "\r"}},
      {"\n\r\0\0\n"s, {"\r", "\r", "\0\0"s, "\r"}},
      {"\r\0H\nx\0"s, {"\r", "\0H"s, "\r", "x"}},
  };
  for (const Case& c : cases) {
    const std::size_t gaps = c.bytes.size() - 1;
    for (unsigned cuts = 0; cuts < 1u << gaps; ++cuts) {
      std::vector<std::string> pieces{std::string(1, c.bytes[0])};
      for (std::size_t i = 1; i < c.bytes.size(); ++i) {
        if (cuts & 1u << (i - 1)) pieces.emplace_back();
        pieces.back() += c.bytes[i];
      }
      PipedHost piped;
      std::vector<std::string> keys;
      for (const std::string& piece : pieces) {
        piped.Write(piece);
        piped.TakeKeys(&keys);
      }
      piped.CloseInput();
      HostEvent last = piped.host().WaitEvent(0);
      for (; last.kind == HostEvent::Kind::kKey; last = piped.host().WaitEvent(0))
        keys.push_back(last.key);
      EXPECT_EQ(Printable(keys), Printable(c.keys)) << "written as " << Printable(pieces);
      EXPECT_EQ(last.kind, HostEvent::Kind::kEndOfInput) << "written as " << Printable(pieces);
      EXPECT_EQ(piped.host().WaitEvent(-1).kind, HostEvent::Kind::kEndOfInput);
    }
  }
}

// CR, LF and CR LF each end one line, given to the program as CR; an LF right after a CR is
// the same line end, a CR after an LF and a second LF each a new one.
TEST(StreamHostTest, EachLineEndEndsOneLine) {
  struct Case {
    std::string bytes;
    std::string lines;  // the keys, one byte each
  };
  const Case cases[] = {
      {"a\r\nb", "a\rb"},   {"a\rb", "a\rb"},   {"a\nb", "a\rb"},
      {"\n\n", "\r\r"},     {"\r\r", "\r\r"},   {"\n\r", "\r\r"},
      {"\r\n\r\n", "\r\r"}, {"\r\n\n", "\r\r"}, {"x\r", "x\r"},
  };
  for (const Case& c : cases) {
    PipedHost piped;
    piped.Write(c.bytes);
    piped.CloseInput();
    std::string lines;
    for (HostEvent event = piped.host().WaitEvent(-1); event.kind == HostEvent::Kind::kKey;
         event = piped.host().WaitEvent(-1)) {
      ASSERT_EQ(event.key.size(), 1u);
      lines += event.key;
    }
    EXPECT_EQ(Printable({lines}), Printable({c.lines})) << Printable({c.bytes});
  }
}

// A wait without a time limit for a key whose NUL has come alone waits for its second byte.
TEST(StreamHostTest, AWaitForAnExtendedKeyTakesItsSecondByteWhenItComes) {
  using namespace std::string_literals;
  PipedHost piped;
  piped.Write("\0"s);
  EXPECT_EQ(piped.host().WaitEvent(0).kind, HostEvent::Kind::kNone);
  const pid_t waiting = testing::ThisThreadId();
  std::thread later([&] {
    EXPECT_TRUE(testing::WaitUntilPolling(waiting)) << "the host did not wait for the key";
    piped.Write("P");
  });
  HostEvent event = piped.host().WaitEvent(-1);
  later.join();
  EXPECT_EQ(event.kind, HostEvent::Kind::kKey);
  EXPECT_EQ(event.key, "\0P"s);
}

// A script's input is read only as far as keys are asked for: one read's worth ahead at most,
// however long the input is.
TEST(StreamHostTest, ReadsTheInputOnlyAsFarAsKeysAreTaken) {
  FILE* input = std::tmpfile();
  ASSERT_NE(input, nullptr);
  const std::string bytes(1 << 20, 'k');
  ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), input), bytes.size());
  ASSERT_EQ(std::fflush(input), 0);
  const int fd = ::fileno(input);
  ASSERT_EQ(::lseek(fd, 0, SEEK_SET), 0);
  StreamHost host(fd, -1);
  for (int taken = 1; taken <= 20000; ++taken) {
    ASSERT_EQ(host.WaitEvent(0).key, "k");
    ASSERT_LE(::lseek(fd, 0, SEEK_CUR), taken + 4096) << "after " << taken << " keys";
  }
  std::fclose(input);
}

// SIGPIPE ignored for the test, as the program ignores it.
class IgnoredSigpipe {
 public:
  IgnoredSigpipe() { old_ = ::signal(SIGPIPE, SIG_IGN); }
  ~IgnoredSigpipe() { ::signal(SIGPIPE, old_); }

 private:
  sighandler_t old_;
};

TEST(StreamHostTest, OutputWhoseReaderHasGoneFails) {
  IgnoredSigpipe ignored;
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  ::close(ends[0]);
  StreamHost host(-1, ends[1]);
  int error_code = 0;
  try {
    host.WriteConsole("? ");
  } catch (const ConsoleOutputFailure& failure) {
    error_code = failure.error_code;
  }
  EXPECT_EQ(error_code, EPIPE);
  ::close(ends[1]);
}

// An output that another program made non-blocking is waited for when full, not cut short.
TEST(StreamHostTest, AFullOutputThatDoesNotBlockIsWaitedFor) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  ASSERT_EQ(::fcntl(ends[1], F_SETFL, O_NONBLOCK), 0);
  std::string filler(4096, 'f');
  std::size_t written = 0;
  for (ssize_t n; (n = ::write(ends[1], filler.data(), filler.size())) > 0;)
    written += static_cast<std::size_t>(n);
  ASSERT_EQ(errno, EAGAIN);
  std::string received;
  const pid_t writing = testing::ThisThreadId();
  std::thread reader([&] {
    EXPECT_TRUE(testing::WaitUntilPolling(writing)) << "the host did not wait for room";
    char chunk[4096];
    for (ssize_t n; (n = ::read(ends[0], chunk, sizeof chunk)) > 0;)
      received.append(chunk, static_cast<std::size_t>(n));
  });
  StreamHost host(-1, ends[1]);
  const std::string text = std::string(10000, 'm') + "\r\n";
  host.WriteConsole(text);
  ::close(ends[1]);
  reader.join();
  ::close(ends[0]);
  EXPECT_EQ(received.size(), written + text.size());
  EXPECT_EQ(received.substr(written), text);
}

}  // namespace
}  // namespace tabrxed
