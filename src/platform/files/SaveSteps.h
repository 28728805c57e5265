// The steps of a save, and the reading of an open, which tests may break
// or hold one by one.
#pragma once

namespace clt {

// The steps of a save, for tests that break a save between two of them. A hook
// runs before each step; a non-zero result is an errno that fails that step.
enum class SaveStep {
  Find,          // a name chosen for writing: the find has opened the name
                 // (not following a link) and has yet to see what it is
  Write,         // replacing: the new bytes into the temporary file
  Flush,         // replacing: flushing the temporary file
  Lock,          // either way: opening and locking the target by its name
  Rename,        // replacing: the temporary file over the target
  Backup,        // in place: the old and the new bytes into the journal, flushed
  Point,         // in place: the file's attribute pointing to the journal, flushed
  Overwrite,     // in place: the new bytes over the old ones
  Truncate,      // in place: cutting the file to the new length
  FlushTarget,   // in place: flushing the target
  Check,         // in place without a lock: reading the file back after the last write
  Restore,       // in place, after a failure: the backup's bytes back
  RemoveBackup,  // in place: removing the journal, the new bytes on the disk
  Unpoint,       // in place: taking the file's pointer to the journal away
  Read,          // an open without a lock: reading the next piece of the file
  Judge,         // an open's or a save's journals, looked at: opening one again
                 // by its name to judge it (an errno: not used)
  Drop,          // an open's or a save's journal that is done with (of a whole
                 // file, or put back): removing it (an errno: it stays)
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

}  // namespace files
}  // namespace clt
