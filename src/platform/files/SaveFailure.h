// The way a save fails: the caller's words, then the reason in the user's.
#pragma once

#include <string>
#include <utility>

namespace clt::files {

// How a save of the file at `target` fails: throws EInOutError, `failure`
// (the caller's words) followed by the reason.
class SaveFailure {
 public:
  SaveFailure(std::string failure, std::string target) : failure_(std::move(failure)), target_(std::move(target)) {}
  // The reason of `err` (a write past the file-size limit names the limit).
  [[noreturn]] void Fail(int err) const;
  // A folder that refuses a file beside the target is named as the cause.
  [[noreturn]] void FailInFolder(int err) const;
  [[noreturn]] void FailWith(const std::string& reason) const;

 private:
  std::string failure_, target_;
};

// The words of a save that found at the name, or as the folder, something
// else than what the path led to when it was found: a link at the name
// (put there by whoever may, since the links were followed), and what
// ends every such refusal.
extern const char* const kLinkAtName;
extern const char* const kChooseAgain;

// The reason of a failed write (EFBIG names the file-size limit).
std::string WriteReasonText(int err);

}  // namespace clt::files
