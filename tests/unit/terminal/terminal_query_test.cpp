#include "host/terminal/terminal_query.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace tabrxed {
namespace {

TEST(TerminalQueryTest, AnswersAreToldFromKeysTypedMeanwhile) {
  struct Case {
    std::string bytes;
    std::optional<int> style;
    bool complete;
    std::string typed;
  };
  const Case cases[] = {
      {"\x1bP1$r2 q\x1b\\\x1b[?1;2c", 2, true, ""},
      {"\x1bP1$r q\x1b\\\x1b[?62;22c", 0, true, ""},
      {"\x1bP1$r14 q\x1b\\\x1b[?6c", 14, true, ""},
      // The style question unknown: only the attributes come, or a refusal.
      {"\x1b[?1;2c", std::nullopt, true, ""},
      {"\x1bP0$r\x1b\\\x1b[?1;2c", std::nullopt, true, ""},
      {"\x1bP1$r2 m\x1b\\\x1b[?1;2c", std::nullopt, true, ""},  // another setting's answer
      // Keys typed before, between and after the answers stay keys, in order.
      {"9\x1bP1$r4 q\x1b\\x\x1b[A\x1b[?1;2cy", 4, true, "9x\x1b[Ay"},
      // Still on the way.
      {"", std::nullopt, false, ""},
      {"\x1bP1$r4 q\x1b\\", 4, false, ""},
      {"\x1bP1$r4 q", std::nullopt, false, "\x1bP1$r4 q"},
      {"\x1bP1$r4 q\x1b\\\x1b[?1;", 4, false, "\x1b[?1;"},
  };
  for (const Case& c : cases) {
    TerminalAnswers answers = ReadTerminalAnswers(c.bytes);
    EXPECT_EQ(answers.cursor_style, c.style) << c.bytes.substr(1);
    EXPECT_EQ(answers.complete, c.complete) << c.bytes.substr(1);
    EXPECT_EQ(answers.typed, c.typed) << c.bytes.substr(1);
  }
}

class QueryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::pipe(answers_), 0);
    ASSERT_EQ(::pipe(questions_), 0);
  }
  void TearDown() override {
    for (int fd : {answers_[0], answers_[1], questions_[0], questions_[1]}) ::close(fd);
  }
  void Answer(std::string_view bytes) {
    ASSERT_EQ(::write(answers_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  TerminalAnswers Query(int timeout_ms) {
    return QueryCursorStyle(answers_[0], questions_[1], timeout_ms);
  }
  std::string Asked() {
    char buffer[64];
    ssize_t n = ::read(questions_[0], buffer, sizeof buffer);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
  }

  int answers_[2];
  int questions_[2];
};

TEST_F(QueryTest, TheAttributesEndTheWait) {
  Answer("\x1bP1$r2 q\x1b\\\x1b[?1;2c");
  auto start = std::chrono::steady_clock::now();
  TerminalAnswers answers = Query(10000);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(answers.cursor_style, 2);
  EXPECT_TRUE(answers.complete);
  EXPECT_EQ(Asked(), kCursorStyleQuery);
}

TEST_F(QueryTest, ATerminalThatDoesNotAnswerCostsTheTimeOut) {
  Answer("ab");
  TerminalAnswers answers = Query(50);
  EXPECT_EQ(answers.cursor_style, std::nullopt);
  EXPECT_FALSE(answers.complete);
  EXPECT_EQ(answers.typed, "ab");
}

}  // namespace
}  // namespace tabrxed
