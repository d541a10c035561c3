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

TEST(TerminalQueryTest, WhatTheTerminalShowsOfPixels) {
  struct Case {
    std::string bytes;
    bool sixel, kitty;
    int cell_width, cell_height;
    bool complete;
    std::string typed;
  };
  const Case cases[] = {
      // Sixels are attribute 4 of the device attributes, wherever it stands, never the class.
      {"\x1b[?62;4;22c", true, false, 0, 0, true, ""},
      {"\x1b[?4c", false, false, 0, 0, true, ""},
      {"\x1b[?62;14;22c", false, false, 0, 0, true, ""},
      {"\x1b[?1;2c", false, false, 0, 0, true, ""},
      // kitty says OK, or why not.
      {"\x1b_Gi=31;OK\x1b\\\x1b[?62c", false, true, 0, 0, true, ""},
      {"\x1b_Gi=31;ENOTSUPPORTED:no\x1b\\\x1b[?62c", false, false, 0, 0, true, ""},
      // The cell size, height first; other reports of the same form are keys.
      {"\x1b[6;20;10t\x1b[?62;4c", true, false, 10, 20, true, ""},
      {"\x1b[4;600;800t\x1b[?62c", false, false, 0, 0, true, "\x1b[4;600;800t"},
      // All of them with a key typed between, in the order they are asked.
      {"\x1bP1$r2 q\x1b\\\x1b_Gi=31;OK\x1b\\a\x1b[6;16;8t\x1b[?65;4;1c", true, true, 8, 16, true,
       "a"},
      // Cut short: still on the way.
      {"\x1b_Gi=31;OK", false, false, 0, 0, false, "\x1b_Gi=31;OK"},
      {"\x1b[6;20;10t\x1b[?62;4", false, false, 10, 20, false, "\x1b[?62;4"},
  };
  for (const Case& c : cases) {
    TerminalAnswers answers = ReadTerminalAnswers(c.bytes);
    EXPECT_EQ(answers.sixel, c.sixel) << c.bytes.substr(1);
    EXPECT_EQ(answers.kitty, c.kitty) << c.bytes.substr(1);
    EXPECT_EQ(answers.cell_width, c.cell_width) << c.bytes.substr(1);
    EXPECT_EQ(answers.cell_height, c.cell_height) << c.bytes.substr(1);
    EXPECT_EQ(answers.complete, c.complete) << c.bytes.substr(1);
    EXPECT_EQ(answers.typed, c.typed) << c.bytes.substr(1);
  }
  // The kitty question only when asked for; the attributes always last.
  EXPECT_NE(TerminalQuestions(true).find("\x1b_G"), std::string::npos);
  EXPECT_EQ(TerminalQuestions(false).find("\x1b_G"), std::string::npos);
  EXPECT_TRUE(TerminalQuestions(false).ends_with("\x1b[c"));
}

TEST(TerminalQueryTest, TheLargestSixelGraphic) {
  struct Case {
    std::string bytes;
    int width, height;
    std::string typed;
  };
  const Case cases[] = {
      {"\x1b[?2;0;1000;1000S\x1b[?62;4c", 1000, 1000, ""},
      {"x\x1b[?2;0;2560;1600Sy\x1b[?62;4c", 2560, 1600, "xy"},
      // A refusal, or another attribute's answer: no size, and no keys either.
      {"\x1b[?2;3;0S\x1b[?62;4c", 0, 0, ""},
      {"\x1b[?1;0;256S\x1b[?62;4c", 0, 0, ""},
      // Not asked about, or not known: no size.
      {"\x1b[?62;4c", 0, 0, ""},
  };
  for (const Case& c : cases) {
    TerminalAnswers answers = ReadTerminalAnswers(c.bytes);
    EXPECT_EQ(answers.graphic_width, c.width) << c.bytes.substr(1);
    EXPECT_EQ(answers.graphic_height, c.height) << c.bytes.substr(1);
    EXPECT_EQ(answers.typed, c.typed) << c.bytes.substr(1);
    EXPECT_TRUE(answers.complete);
  }
  // Asked in the same round, before the attributes.
  const std::string questions = TerminalQuestions(false);
  EXPECT_LT(questions.find("\x1b[?2;1S"), questions.find("\x1b[c"));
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
    return QueryTerminal(answers_[0], questions_[1], timeout_ms, true);
  }
  std::string Asked() {
    char buffer[256];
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
  EXPECT_EQ(Asked(), TerminalQuestions(true));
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
