// The error that an open or a save of a file raises: the user's words,
// naming the file, then the reason.
#pragma once

#include <stdexcept>
#include <string>

namespace clt {

// An I/O failure of a file (open, read, write, close, rename).
class EInOutError : public std::runtime_error {
 public:
  explicit EInOutError(const std::string& msg) : std::runtime_error(msg) {}
};

// The reason of a failed system call in the user's words.
std::string IoReasonText(int err);

}  // namespace clt
