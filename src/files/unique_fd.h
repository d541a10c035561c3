// File descriptors with their ownership in the type: a UniqueFd owns an open descriptor and
// closes it when it goes (moved, never copied); an FdView only uses one that someone else
// owns, such as standard output behind CONS:.
#pragma once

#include <utility>

namespace tabrxed {

class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.Release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd() { Reset(); }

  int get() const { return fd_; }
  bool is_open() const { return fd_ >= 0; }
  // Gives the descriptor up without closing it.
  int Release() { return std::exchange(fd_, -1); }
  // Closes the descriptor held (if any) and holds fd instead.
  void Reset(int fd = -1);
  // Closes now: 0, or the errno of a close that failed (the descriptor is gone either way).
  int Close();

 private:
  int fd_ = -1;
};

class FdView {
 public:
  FdView() = default;
  explicit FdView(int fd) : fd_(fd) {}
  explicit FdView(const UniqueFd& owner) : fd_(owner.get()) {}
  int get() const { return fd_; }
  bool is_open() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace tabrxed
