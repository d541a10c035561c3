/*
 * Keeps accepted lines without duplicates and lets a walk step through a list that it copies once,
 * at its first Older.
 */
#include "screen/answer_recall.h"

#include <algorithm>

namespace tabrxed {

void AnswerHistory::Remember(std::string_view line) {
  if (line.find_first_not_of(' ') == std::string_view::npos) return;
  std::erase(lines_, line);
  lines_.insert(lines_.begin(), std::string(line));
  if (lines_.size() > kKept) lines_.resize(kKept);
}

std::optional<std::string> AnswerWalk::Older() {
  if (!entries_) {
    entries_.emplace();
    const std::optional<std::string> first = recall_.first ? recall_.first() : std::nullopt;
    if (first) entries_->push_back(*first);
    if (recall_.history != nullptr) {
      for (const std::string& line : recall_.history->lines())
        if (line != first) entries_->push_back(line);
    }
  }
  if (next_ == entries_->size()) return std::nullopt;
  return (*entries_)[next_++];
}

std::optional<std::string> AnswerWalk::Newer() {
  if (next_ == 0) return std::nullopt;
  --next_;
  // next_ counts the entries stepped into, so the one on show is next_ - 1: with A and B both
  // passed, next_ drops from 2 to 1 and A returns.
  return next_ == 0 ? std::string() : (*entries_)[next_ - 1];
}

}  // namespace tabrxed
