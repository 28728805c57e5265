/*
 * Exclusive and shared locks on the whole of a file, as open-file-description locks. LockWithin
 * polls a non-blocking lock every 10 ms until a deadline, and shows the wait cursor from the first
 * refusal until it returns. Two test switches set the wait and make every lock behave as on a file
 * system without locks.
 */
#include "platform/files/FileLocks.h"

#include <cerrno>
#include <chrono>
#include <optional>
#include <thread>
#include <fcntl.h>

namespace clt {

namespace {
// The lock wait in milliseconds, used by every LockWithin.
int gLockWaitMs = 5000;
bool gNoLocks = false;
}  // namespace

void SetLockWaitForTesting(int milliseconds) { gLockWaitMs = milliseconds; }
void SetNoLocksForTesting(bool none) { gNoLocks = none; }

namespace files {

const char* const kSavingNow = "ほかのユーザーがこのファイルを保存しています。しばらくしてから開き直してください。";
const char* const kInUseNow =
    "ほかのユーザーがこのファイルを保存しているか読み込んでいます。しばらくしてからやり直してください。";

namespace {

struct flock WholeFile(short type) {
  struct flock fl {};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = 0;
  fl.l_len = 0;  // to the end, however far the file grows
  return fl;
}

// The wait cursor for as long as this lives.
class Waiting {
 public:
  explicit Waiting(WaitCursor* cursor) : cursor_(cursor) {
    if (cursor_) cursor_->Begin();
  }
  ~Waiting() {
    if (cursor_) cursor_->End();
  }
  Waiting(const Waiting&) = delete;
  Waiting& operator=(const Waiting&) = delete;

 private:
  WaitCursor* cursor_;
};

// A file system without locks, or a kernel without this kind of lock.
bool NoLocksHere(int err) { return err == ENOLCK || err == EOPNOTSUPP || err == EINVAL; }

}  // namespace

int LockWithin(int fd, Lock lock, WaitCursor* cursor, bool* held) {
  if (held) *held = false;
  struct flock fl = WholeFile(lock == Lock::Exclusive ? F_WRLCK : F_RDLCK);
  // Stays empty while the lock is taken at the first try, so no cursor is shown then.
  std::optional<Waiting> waiting;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(gLockWaitMs);
  for (;;) {
    if (gNoLocks) {
      // Behaves as a refusal from a file system without locks: the call returns 0 with held left
      // false.
      errno = ENOLCK;
    } else if (::fcntl(fd, F_OFD_SETLK, &fl) == 0) {
      if (held) *held = true;
      return 0;
    }
    const int err = errno;
    if (err == EINTR) continue;
    if (NoLocksHere(err)) return 0;
    if (err != EAGAIN && err != EACCES) return err;
    // The deadline is checked only after a refusal, so a lock wait of 0 still makes one try.
    if (std::chrono::steady_clock::now() >= deadline) return EWOULDBLOCK;
    if (!waiting) waiting.emplace(cursor);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

void LockNow(int fd) {
  struct flock fl = WholeFile(F_WRLCK);
  (void)::fcntl(fd, F_OFD_SETLK, &fl);
}

bool HeldByAnother(int fd, bool& known) {
  struct flock fl = WholeFile(F_WRLCK);
  // A write-lock probe conflicts with any read or write lock held through another description;
  // with no conflict the kernel sets l_type to F_UNLCK.
  known = ::fcntl(fd, F_OFD_GETLK, &fl) == 0;
  return known && fl.l_type != F_UNLCK;
}

}  // namespace files
}  // namespace clt
