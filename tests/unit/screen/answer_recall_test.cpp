/*
 * Checks the list of earlier answers to a prompt and the walk that Up and Down make through it.
 * Both tests are tables: one feeds lines to Remember and compares the resulting lines, the other
 * turns a string of key presses into calls of Older and Newer and collects what they give. The
 * walks share one history filled beforehand, so each case relies on the walks before it having
 * left that history unchanged.
 */
#include "screen/answer_recall.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tabrxed {
namespace {

TEST(AnswerHistoryTest, KeepsEachAnswerOnceNewestFirst) {
  struct Case {
    const char* what;
    std::vector<std::string> given;
    std::vector<std::string> kept;
  };
  const std::vector<Case> cases = {
      {"none", {}, {}},
      {"newest first", {"A.DAT", "B.DAT", "C.DAT"}, {"C.DAT", "B.DAT", "A.DAT"}},
      {"a repeat moves to the front", {"A.DAT", "B.DAT", "A.DAT"}, {"A.DAT", "B.DAT"}},
      {"blank answers are none", {"A.DAT", "", "   "}, {"A.DAT"}},
      {"lines as typed: blanks and quotes count",
       {"a.dat", " a.dat", "\"a, b\""},
       {"\"a, b\"", " a.dat", "a.dat"}},
  };
  for (const Case& c : cases) {
    AnswerHistory history;
    for (const std::string& line : c.given) history.Remember(line);
    EXPECT_EQ(history.lines(), c.kept) << c.what;
  }
  AnswerHistory full;
  // The loop runs up to and including kKept, one line more than fits, so "0" is pushed out and "1"
  // becomes the oldest.
  for (std::size_t i = 0; i <= AnswerHistory::kKept; ++i) full.Remember(std::to_string(i));
  ASSERT_EQ(full.lines().size(), AnswerHistory::kKept);
  EXPECT_EQ(full.lines().front(), std::to_string(AnswerHistory::kKept));
  EXPECT_EQ(full.lines().back(), "1");  // the oldest went
}

// A walk of Up (U) and Down (D) presses: what each gives, "bell" where it gives nothing.
TEST(AnswerWalkTest, UpGoesBackAndDownForwardToAnEmptyLine) {
  AnswerHistory history;
  for (const char* line : {"OLD.DAT", "MID.DAT", "NEW.DAT", "FILE.DAT"}) history.Remember(line);
  struct Case {
    const char* keys;
    std::optional<std::string> first;
    std::vector<std::string> gives;
  };
  // Down from the newest line gives an empty line once and then nothing, as UDD shows. With
  // MID.DAT first, four presses use up all four lines, since it is not offered again in its place
  // in the history, and the fifth finds nothing.
  const std::vector<Case> cases = {
      {"U", std::nullopt, {"FILE.DAT"}},
      {"UUUUU", std::nullopt, {"FILE.DAT", "NEW.DAT", "MID.DAT", "OLD.DAT", "bell"}},
      {"D", std::nullopt, {"bell"}},
      {"UD", std::nullopt, {"FILE.DAT", ""}},
      {"UDD", std::nullopt, {"FILE.DAT", "", "bell"}},
      {"UUDU", std::nullopt, {"FILE.DAT", "NEW.DAT", "FILE.DAT", "NEW.DAT"}},
      // The first entry comes before the history, which then leaves it out.
      {"UUU", "CURRENT.DAT", {"CURRENT.DAT", "FILE.DAT", "NEW.DAT"}},
      {"UUD", "NEW.DAT", {"NEW.DAT", "FILE.DAT", "NEW.DAT"}},
      {"UUUUU", "MID.DAT", {"MID.DAT", "FILE.DAT", "NEW.DAT", "OLD.DAT", "bell"}},
  };
  for (const Case& c : cases) {
    PromptRecall recall{.history = &history, .first = [&c] { return c.first; }};
    AnswerWalk walk(recall);
    std::vector<std::string> gives;
    for (const char* key = c.keys; *key != '\0'; ++key) {
      const std::optional<std::string> line = *key == 'U' ? walk.Older() : walk.Newer();
      // No line and an empty line are different results: only the missing one becomes "bell",
      // while the empty one is recorded as "".
      gives.push_back(line.value_or("bell"));
    }
    EXPECT_EQ(gives, c.gives) << c.keys << " first " << c.first.value_or("none");
  }
  // Without a history or a first entry, Up has nothing.
  AnswerWalk bare(PromptRecall{.history = nullptr, .first = nullptr});
  EXPECT_EQ(bare.Older(), std::nullopt);
}

}  // namespace
}  // namespace tabrxed
