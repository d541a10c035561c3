// Earlier answers for Up and Down at a prompt: the lines accepted at the prompts of one kind in
// this run, newest first, and the walk through them that one prompted input makes.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tabrxed {

class AnswerHistory {
 public:
  static constexpr std::size_t kKept = 100;

  // A line accepted at the prompt. A line of blanks alone is kept not at all, a line given
  // before moves to the front, and beyond kKept the oldest goes.
  void Remember(std::string_view line);
  void Forget() { lines_.clear(); }
  const std::vector<std::string>& lines() const { return lines_; }  // newest first

 private:
  std::vector<std::string> lines_;
};

// What Up and Down offer at one prompt: the line that first gives (the current file at
// "File name : "), when it gives one, then the history's lines without it. first is asked only
// when Up is pressed.
struct PromptRecall {
  AnswerHistory* history = nullptr;  // the accepted line is kept here; not owned
  std::function<std::optional<std::string>()> first;
};

// One prompted input's place among the entries (newest first). It starts on the line being
// typed, before the newest.
class AnswerWalk {
 public:
  explicit AnswerWalk(const PromptRecall& recall) : recall_(recall) {}

  // Up: the next older entry; nothing (the bell) when there is none.
  std::optional<std::string> Older();
  // Down: the next newer entry, or past the newest the empty line; nothing (the bell) on the
  // line being typed.
  std::optional<std::string> Newer();

 private:
  PromptRecall recall_;
  std::optional<std::vector<std::string>> entries_;  // made at the first Up
  std::size_t next_ = 0;  // entries_[next_] comes with the next Older; 0: none shown
};

}  // namespace tabrxed
