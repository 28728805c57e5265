#include "platform/ReplacingFile.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <utility>
#include <fcntl.h>
#include <sys/ioctl.h>
#if __has_include(<linux/fs.h>)
#include <linux/fs.h>  // the file attributes
#endif
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileAttributes.h"
#include "platform/FileLocks.h"
#include "platform/Journal.h"
#include "platform/SaveInPlace.h"
#include "platform/SaveReplacing.h"
#include "platform/SharedFile.h"
#include "platform/TextFile.h"

namespace clt {

using namespace files;

namespace {

std::string WriteFailed(const std::string& path, const std::string& reason) {
  return "ファイル「" + path + "」に保存できません: " + reason;
}

// The process's umask, read without setting it: setting it and setting it
// back changes it for every thread in between, and Qt's threads create files
// too. Kernels since 4.7 report it; older ones get the usual 022.
mode_t CurrentUmask() {
  const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 022;
  std::string status(4096, '\0');  // the umask is on the second line
  ssize_t n;
  do n = ::read(fd, status.data(), status.size());
  while (n < 0 && errno == EINTR);
  ::close(fd);
  status.resize(n > 0 ? size_t(n) : 0);
  const size_t at = status.find("\nUmask:");
  if (at == std::string::npos) return 022;
  const char* digits = status.c_str() + at + 7;
  char* end = nullptr;
  const unsigned long mask = std::strtoul(digits, &end, 8);
  return end != digits ? mode_t(mask & 0777) : 022;
}

// The file attribute that forbids rewriting the file, or nullptr. Without
// this look the rename's refusal would be blamed on the folder.
const char* RewriteForbiddenBy(const std::string& path) {
#ifdef FS_IOC_GETFLAGS
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return nullptr;
  int flags = 0;  // the kernel reads and writes an int, whatever the header says
  const bool known = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  ::close(fd);
  if (known && (flags & FS_APPEND_FL)) return "追記だけを許す属性 (append-only)";
  if (known && (flags & FS_IMMUTABLE_FL)) return "変更を禁じる属性 (immutable)";
#else
  (void)path;
#endif
  return nullptr;
}

}  // namespace

void CommitFileBytes(const std::string& bytes, const std::string& path, const FileAccess& access) {
  ReplacingFile(path, WriteFailed(path, ""), access).Commit(bytes);
}

ReplacingFile::ReplacingFile(const std::string& path, std::string failure, const FileAccess& access)
    : failure_(std::move(failure)), access_(access) {
  target_ = SaveTarget(path, failure_);
  try {
    // The new file takes the old one's mode (else what a plain create would
    // give under the process umask; mkostemp itself creates 0600). A file
    // that nobody may write is read-only: it is not replaced, and neither is
    // one that this user may not write, although the folder would let a new
    // file take its place. A device, pipe or folder is no file to replace.
    struct stat old;
    const bool exists = ::stat(target_.c_str(), &old) == 0;
    if (exists) {
      if (!S_ISREG(old.st_mode)) Failure().FailWith(NotARegularFile(old.st_mode));
      if ((old.st_mode & 0222) == 0) Failure().FailWith("読み取り専用のファイルです。上書きしませんでした。");
      if (const char* attribute = RewriteForbiddenBy(target_))
        Failure().FailWith(std::string("このファイルには") + attribute + "が付いています。上書きしませんでした。");
      if (::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) {
        const int err = errno;
        if (err == EACCES || err == EPERM)
          Failure().FailWith("このファイルへの書き込みが許可されていません。上書きしませんでした。");
        Failure().Fail(err);
      }
      mode_ = old.st_mode & 07777;
    } else {
      mode_ = 0666 & ~CurrentUmask();
    }

    // The new file is made beside the old one; where the folder forbids
    // that, the folder is the cause, whatever the file's own rights.
    tmp_.emplace();
    if (const int err = tmp_->Create(target_)) Failure().FailInFolder(err);
    if (!exists) return;

    // A replacement is a new file with one name, owned by this user until
    // given away, and only root may give a file away: where the old file has
    // other names, or the new one cannot take its owner and group or every
    // extended attribute (the ACL among them), the new bytes go into the old
    // file itself.
    inPlace_ = old.st_nlink > 1 || ::fchown(tmp_->Fd(), old.st_uid, old.st_gid) != 0 ||
               !CopyAttributes(target_, tmp_->Fd());
    if (!inPlace_) return;
    tmp_.reset();
    std::string refused;
    lockFd_ = OpenRegular(target_, O_RDWR, refused);
    if (lockFd_ < 0) Failure().FailWith(refused);
  } catch (...) {
    Release();
    throw;
  }
}

ReplacingFile::~ReplacingFile() { Release(); }

void ReplacingFile::Release() {
  tmp_.reset();  // removes the new file, unless it was renamed over the target
  if (lockFd_ >= 0) ::close(std::exchange(lockFd_, -1));
  lockHeld_ = false;
}

void ReplacingFile::Commit(std::string_view bytes) {
  if (committed_ || (!inPlace_ && !tmp_)) Failure().Fail(EBADF);
  committed_ = true;
  try {
    if (inPlace_) {
      LockTarget();
      SaveInPlace(lockFd_, target_, bytes, Failure());
    } else {
      WriteReplacement(*tmp_, bytes, mode_t(mode_), Failure());
      LockTarget();
      PutReplacement(*tmp_, target_, Failure());
    }
  } catch (...) {
    Release();
    throw;
  }
  Release();
}

void ReplacingFile::LockTarget() {
  std::string refused;
  for (int round = 0; round < 8; ++round) {
    if (lockFd_ < 0) {
      // The replacing path locks the old file that it replaces (a new file
      // has nothing to lock), on a descriptor open for writing: a network
      // file system grants an exclusive lock on no other.
      lockFd_ = OpenRegular(target_, O_RDWR, refused);
      if (lockFd_ < 0 && !inPlace_ && errno == EACCES) lockFd_ = OpenRegular(target_, O_WRONLY, refused);
      if (lockFd_ < 0 && !inPlace_ && errno == ENOENT) return;
      if (lockFd_ < 0) Failure().FailWith(refused);
    }
    if (const int err = LockWithin(lockFd_, Lock::Exclusive, access_.waitCursor, &lockHeld_)) {
      if (err == EWOULDBLOCK) Failure().FailWith(kInUseNow);
      Failure().Fail(err);
    }
    if (SameFile(lockFd_, target_)) break;
    ::close(std::exchange(lockFd_, -1));  // replaced meanwhile: lock the file that stands
    if (round == 7) Failure().FailWith(kInUseNow);
  }
  DealWithJournal();
  // Only where saves hold locks can this one tell a leftover from the file
  // of a save that runs now.
  if (lockHeld_) RemoveLeftovers(target_, lockFd_);
}

// The journal that the target points to: no save holds the lock, so the
// save that made it ended part-way. Where the target is its mixture, the
// old bytes go back first (silently: this save replaces them anyway); where
// the target holds the old or the new bytes whole, it goes; anything else
// stays as it is and has no say in this save.
void ReplacingFile::DealWithJournal() {
  int readable = lockFd_;
  if ((::fcntl(lockFd_, F_GETFL) & O_ACCMODE) == O_WRONLY) {
    std::string refused;
    readable = OpenRegular(target_, O_RDONLY, refused);
    if (readable < 0) return;  // nothing to compare the journal with
  }
  const FoundJournal journal(readable, access_.largestFile);
  if (readable != lockFd_) ::close(readable);
  switch (journal.What()) {
    case Verdict::None:
    case Verdict::NotUsed:
      return;
    case Verdict::Mixture:
      if (const int err = journal.PutBack(lockFd_)) Failure().FailWith(RollBackFailed(journal.Path(), err));
      [[fallthrough]];
    case Verdict::Gone:
    case Verdict::Whole:
      journal.Drop(lockFd_);
      return;
  }
}

}  // namespace clt
