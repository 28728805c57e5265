// The locks that keep the saves and the opens of one file apart: an open
// holds a shared lock while it reads, a save an exclusive one while it
// changes the file. They are open-file-description locks: a network file
// system keeps them too, and closing another descriptor of the file does
// not release them.
#pragma once

#include "platform/files/FileAccess.h"

namespace clt {

// How long an open or a save waits for another process's lock on the file.
void SetLockWaitForTesting(int milliseconds);
// Makes every lock fail as on a file system that keeps none.
void SetNoLocksForTesting(bool none);

namespace files {

// The reasons of a lock held past the wait: for an open, for a save.
extern const char* const kSavingNow;
extern const char* const kInUseNow;

enum class Lock { Shared, Exclusive };

// Takes `lock` on the whole file open as `fd` (open for reading for a shared
// lock, for writing for an exclusive one), waiting up to the lock wait with
// the wait cursor shown meanwhile: 0, EWOULDBLOCK when another process held
// it all along, or the errno. A file system that keeps no locks gives 0,
// and `held` (where given) false: the file is still read and saved.
int LockWithin(int fd, Lock lock, WaitCursor* cursor, bool* held = nullptr);
// Takes an exclusive lock on `fd` (open for writing) at once, or not at all:
// a file that a save made holds it while the save lives.
void LockNow(int fd);
// Whether another open file description holds a lock on the file open as
// `fd`; false also where that cannot be told.
bool HeldByAnother(int fd, bool& known);

}  // namespace files
}  // namespace clt
