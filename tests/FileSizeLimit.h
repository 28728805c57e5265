// A file-size limit for the length of a scope: a write beyond it fails
// part-way (EFBIG), as on a full disk, and the signal that would otherwise
// end the process is ignored meanwhile.
#pragma once

#include <csignal>
#include <sys/resource.h>

namespace clt {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    set_ = ::getrlimit(RLIMIT_FSIZE, &saved_) == 0;
    handler_ = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved_;
    small.rlim_cur = bytes;
    set_ = set_ && ::setrlimit(RLIMIT_FSIZE, &small) == 0;
  }
  ~FileSizeLimit() {
    if (set_) ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, handler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  // Whether the limit is in force.
  bool Set() const { return set_; }

 private:
  struct rlimit saved_;
  void (*handler_)(int);
  bool set_ = false;
};

}  // namespace clt
