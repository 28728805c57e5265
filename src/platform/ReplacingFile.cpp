// Saving: Cp932Writer, CommitFileBytes and ReplacingFile of TextFile.h.
#include "platform/TextFile.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <utility>
#include <fcntl.h>
#include <sys/ioctl.h>
#if __has_include(<linux/fs.h>)
#include <linux/fs.h>  // the file attributes
#endif
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/SharedFile.h"

namespace clt {

using namespace files;

void Cp932Writer::WriteLine(const std::string& utf8) {
  data_ += Utf8ToCp932(utf8);
  data_ += "\r\n";
}

namespace {

SaveStepHook gSaveStepHook = nullptr;

// Runs one step of a save: 0, or the errno it failed with (a test's first).
template <class F>
int Run(SaveStep step, F&& f) {
  if (gSaveStepHook)
    if (const int err = gSaveStepHook(step)) return err;
  return f();
}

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

// Writes all of `bytes` at the start of `fd`: 0 or the errno.
int WriteAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, off_t(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : EIO;
    done += size_t(n);
  }
  return 0;
}

// Gives the journal its name, never over another one: under the lock there
// is none, but a file system that keeps no locks lets two saves meet here.
// EEXIST where a journal is there already.
int NameJournal(const std::string& from, const std::string& journal) {
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, journal.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;  // else a file system without it
#endif
  if (Exists(journal)) return EEXIST;
  return Errno(::rename(from.c_str(), journal.c_str()));
}

// A write beyond the file-size limit of the process (ulimit -f) fails with
// EFBIG: the reason names the limit.
std::string WriteReasonText(int err) {
  std::string reason = IoReasonText(err);
  struct rlimit limit;
  if (err == EFBIG && ::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
    reason += "このプログラムが書けるファイルの大きさには上限 (ulimit -f) があり、" +
              std::to_string(uint64_t(limit.rlim_cur)) + " バイトまでです。";
  return reason;
}

}  // namespace

void SetSaveStepHookForTesting(SaveStepHook hook) { gSaveStepHook = hook; }

void Cp932Writer::CommitTo(const std::string& path) const { CommitFileBytes(data_, path); }

void CommitFileBytes(const std::string& bytes, const std::string& path) {
  ReplacingFile(path, WriteFailed(path, "")).Commit(bytes);
}

ReplacingFile::ReplacingFile(const std::string& path, std::string failure) : failure_(std::move(failure)) {
  target_ = SaveTarget(path, failure_);
  journal_ = JournalPath(target_);

  // The new file takes the old one's mode (else what a plain create would
  // give under the process umask; mkostemp itself creates 0600). A file that
  // nobody may write is read-only: it is not replaced, and neither is one
  // that this user may not write, although the folder would let a new file
  // take its place. A device, pipe or folder is no file to replace.
  struct stat old;
  const bool exists = ::stat(target_.c_str(), &old) == 0;
  if (exists) {
    if (!S_ISREG(old.st_mode)) throw EInOutError(failure_ + NotARegularFile(old.st_mode));
    if ((old.st_mode & 0222) == 0) throw EInOutError(failure_ + "読み取り専用のファイルです。上書きしませんでした。");
    if (const char* attribute = RewriteForbiddenBy(target_))
      throw EInOutError(failure_ + "このファイルには" + attribute + "が付いています。上書きしませんでした。");
    if (::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) {
      const int err = errno;
      if (err == EACCES || err == EPERM)
        throw EInOutError(failure_ + "このファイルへの書き込みが許可されていません。上書きしませんでした。");
      Fail(err);
    }
    mode_ = old.st_mode & 07777;
  } else {
    mode_ = 0666 & ~CurrentUmask();
  }

  // A short name of its own, so that a long file name still leaves room;
  // the target's extension tells what a file left by a crash was to be.
  // The new file is made beside the old one; where the folder forbids that,
  // the folder is the cause, whatever the file's own rights.
  const size_t slash = target_.rfind('/'), dot = target_.rfind('.');
  std::string ext = dot != std::string::npos && (slash == std::string::npos || dot > slash) ? target_.substr(dot + 1) : "";
  if (ext.empty() || ext.size() > 4) ext = "tmp";
  tmp_ = FolderOf(target_) + "/." + ext + "~XXXXXX";
  fd_ = ::mkostemp(tmp_.data(), O_CLOEXEC);
  if (fd_ < 0) {
    tmp_.clear();
    FailInFolder(errno);
  }
  if (!exists) return;

  // A replacement is a new file with one name, owned by this user until
  // given away, and only root may give a file away: where the old file has
  // other names, or the new one cannot take its owner and group or every
  // extended attribute (the ACL among them), the new bytes go into the old
  // file itself and the new file becomes its journal.
  inPlace_ = old.st_nlink > 1 || ::fchown(fd_, old.st_uid, old.st_gid) != 0 || !CopyAttributes(target_, fd_);
  if (!inPlace_) return;
  std::string refused;
  targetFd_ = OpenRegular(target_, O_RDWR, refused);
  if (targetFd_ < 0) FailWith(refused);
  // Whoever may read the file may read its journal, nobody may write it but
  // this user (the old bytes come back from it).
  const mode_t readers = ::fchown(fd_, uid_t(-1), old.st_gid) == 0 ? 0044 : 0004;
  if (::fchmod(fd_, 0600 | (old.st_mode & readers)) != 0) Fail(errno);
}

ReplacingFile::~ReplacingFile() {
  CloseAll();
  // A journal stays while the file may hold a mixture.
  if (!tmp_.empty() && !keepTmp_) ::unlink(tmp_.c_str());
}

void ReplacingFile::CloseAll() {
  if (fd_ >= 0) ::close(fd_);
  if (targetFd_ >= 0) ::close(targetFd_);
  if (lockFd_ >= 0) ::close(lockFd_);
  fd_ = targetFd_ = lockFd_ = -1;
}

void ReplacingFile::Fail(int err) { FailWith(WriteReasonText(err)); }

void ReplacingFile::FailInFolder(int err) {
  if (err != EACCES && err != EPERM) Fail(err);
  FailWith("フォルダー「" + FolderOf(target_) + "」への書き込みが許可されていません。");
}

void ReplacingFile::FailWith(const std::string& reason) {
  CloseAll();
  if (!tmp_.empty()) ::unlink(tmp_.c_str());
  tmp_.clear();
  throw EInOutError(failure_ + reason);
}

void ReplacingFile::Commit(std::string_view bytes) {
  if (fd_ < 0) Fail(EBADF);
  if (inPlace_)
    CommitInPlace(bytes);
  else
    CommitReplacing(bytes);
}

void ReplacingFile::LockTarget() {
  std::string refused;
  for (int round = 0; round < 8; ++round) {
    int& fd = inPlace_ ? targetFd_ : lockFd_;
    if (fd < 0) {
      // The replacing path locks the old file that it replaces; a new file
      // has nothing to lock.
      fd = OpenRegular(target_, inPlace_ ? O_RDWR : O_RDONLY, refused);
      if (fd < 0 && !inPlace_ && errno == EACCES) fd = OpenRegular(target_, O_WRONLY, refused);
      if (fd < 0 && !inPlace_ && errno == ENOENT) return;
      if (fd < 0) FailWith(refused);
    }
    if (const int err = LockWithin(fd, LOCK_EX)) {
      if (err == EWOULDBLOCK) FailWith(kInUseNow);
      Fail(err);
    }
    if (SameFile(fd, target_)) break;
    ::close(std::exchange(fd, -1));  // replaced meanwhile: lock the file that stands
    if (round == 7) FailWith(kInUseNow);
  }
  if (!Exists(journal_)) return;
  // No save holds the lock, yet the journal is there: the last save ended
  // part-way. Its old bytes go back first, so that this save starts from a
  // whole file and its own journal (if any) is made from them.
  int rw = targetFd_;
  if (rw < 0) {
    rw = OpenRegular(target_, O_RDWR, refused);
    if (rw < 0) FailWith(refused);
  }
  bool restored = false;
  const int err = RollBack(rw, journal_, restored);
  if (rw != targetFd_) ::close(rw);
  if (err != 0) FailWith(RollBackFailed(journal_, err));
}

void ReplacingFile::CommitReplacing(std::string_view bytes) {
  if (const int err = Run(SaveStep::Write, [&] { return WriteAll(fd_, bytes); })) Fail(err);
  if (::fchmod(fd_, mode_) != 0) Fail(errno);
  if (const int err = Run(SaveStep::Flush, [&] { return Errno(::fsync(fd_)); })) Fail(err);
  if (::close(std::exchange(fd_, -1)) != 0) Fail(errno);
  LockTarget();
  // In a sticky folder another user's file may not be replaced: the folder
  // is the cause.
  if (const int err = Run(SaveStep::Rename, [&] { return Errno(::rename(tmp_.c_str(), target_.c_str())); }))
    FailInFolder(err);
  tmp_.clear();
  // Make the rename itself durable; a failure here leaves a complete file.
  SyncFolder(FolderOf(target_));
  CloseAll();
}

void ReplacingFile::CommitInPlace(std::string_view bytes) {
  LockTarget();
  // The old bytes are whole in the journal, and on the disk under its name,
  // before the first of them is overwritten: the journal gets its name only
  // once it holds them all.
  off_t oldSize = 0;
  if (const int err = Run(SaveStep::Backup, [&] {
        int e = CopyBytes(targetFd_, fd_, oldSize);
        if (e == 0) e = Errno(::fsync(fd_));
        if (e == 0) e = NameJournal(tmp_, journal_);
        return e;
      })) {
    if (err == EEXIST) FailWith(kInUseNow);
    Fail(err);
  }
  tmp_ = journal_;
  SyncFolder(FolderOf(target_));
  // Room for the longer text is claimed first where the file system can, so
  // that a full disk fails here with the file untouched.
  const off_t newSize = off_t(bytes.size());
#ifdef FALLOC_FL_KEEP_SIZE
  if (newSize > oldSize && ::fallocate(targetFd_, FALLOC_FL_KEEP_SIZE, 0, newSize) != 0 &&
      (errno == ENOSPC || errno == EDQUOT || errno == EFBIG))
    Fail(errno);
#endif

  keepTmp_ = true;
  if (const int err = Run(SaveStep::Overwrite, [&] { return WriteAll(targetFd_, bytes); })) Restore(err, oldSize);
  if (const int err = Run(SaveStep::Truncate, [&] { return Errno(::ftruncate(targetFd_, newSize)); }))
    Restore(err, oldSize);
  if (const int err = Run(SaveStep::FlushTarget, [&] { return Errno(::fsync(targetFd_)); })) Restore(err, oldSize);
  // The new bytes are on the disk; the journal goes. A journal that stayed
  // would put the old bytes back at the next open: the save fails instead.
  if (const int err = Run(SaveStep::RemoveBackup, [&] { return Errno(::unlink(journal_.c_str())); }))
    Restore(err, oldSize);
  keepTmp_ = false;
  tmp_.clear();
  SyncFolder(FolderOf(target_));
  CloseAll();
}

void ReplacingFile::Restore(int err, off_t oldSize) {
  off_t copied = 0;
  int again = Run(SaveStep::Restore, [&] { return CopyBytes(fd_, targetFd_, copied); });
  if (again == 0 && copied != oldSize) again = EIO;
  if (again == 0) again = Errno(::ftruncate(targetFd_, oldSize));
  if (again == 0) again = Errno(::fsync(targetFd_));
  keepTmp_ = again != 0;
  if (again == 0) Fail(err);  // the old bytes are back: the journal goes
  // The journal now holds the only whole copy of the old bytes: it stays,
  // and the next open puts them back.
  CloseAll();
  const std::string backup = std::exchange(tmp_, {});
  throw EInOutError(failure_ + WriteReasonText(err) + "元に戻すこともできなかったため、元の内容をファイル「" + backup +
                    "」に残しました。");
}

}  // namespace clt
