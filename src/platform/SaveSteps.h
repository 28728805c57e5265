// The steps of a save, which tests may break one by one, and the way a
// save fails: the caller's words, then the reason in the user's.
#pragma once

#include <string>
#include <utility>

namespace clt {

// The steps of a save, for tests that break a save between two of them. A hook
// runs before each step; a non-zero result is an errno that fails that step.
enum class SaveStep {
  Write,         // replacing: the new bytes into the temporary file
  Flush,         // replacing: flushing the temporary file
  Rename,        // replacing: the temporary file over the target
  Backup,        // in place: the old and the new bytes into the journal, flushed
  Point,         // in place: the file's attribute pointing to the journal, flushed
  Overwrite,     // in place: the new bytes over the old ones
  Truncate,      // in place: cutting the file to the new length
  FlushTarget,   // in place: flushing the target
  Restore,       // in place, after a failure: the backup's bytes back
  RemoveBackup,  // in place: removing the journal, the new bytes on the disk
  Unpoint,       // in place: taking the file's pointer to the journal away
};
using SaveStepHook = int (*)(SaveStep);
void SetSaveStepHookForTesting(SaveStepHook hook);

namespace files {

// What the test's hook makes of a step: 0, or the errno to fail it with.
int StepHook(SaveStep step);

// Runs one step of a save: 0, or the errno it failed with (a test's first).
template <class F>
int RunStep(SaveStep step, F&& f) {
  if (const int err = StepHook(step)) return err;
  return f();
}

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
  const std::string& Words() const { return failure_; }

 private:
  std::string failure_, target_;
};

// The reason of a failed write (EFBIG names the file-size limit).
std::string WriteReasonText(int err);

}  // namespace files
}  // namespace clt
