// A descriptor that one owner holds and closes as it goes: every path out of
// an open or a save, a thrown error among them, lets it go once.
#pragma once

#include <cerrno>
#include <utility>
#include <unistd.h>

namespace clt::files {

class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  ~UniqueFd() { Reset(); }
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.Release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;

  int Get() const { return fd_; }
  bool Valid() const { return fd_ >= 0; }
  // Closes what it holds and takes `fd` (-1: nothing); errno stays as it
  // was, so that a failed open's reason survives the closing of another.
  void Reset(int fd = -1) {
    if (fd_ >= 0) {
      const int err = errno;
      ::close(fd_);
      errno = err;
    }
    fd_ = fd;
  }
  // Gives the descriptor up without closing it.
  int Release() { return std::exchange(fd_, -1); }

 private:
  int fd_ = -1;
};

}  // namespace clt::files
