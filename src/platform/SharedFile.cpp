#include "platform/SharedFile.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <string>
#include <thread>
#include <vector>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "platform/TextFile.h"

namespace clt {

namespace {
int gLockWaitMs = 5000;
}  // namespace

void SetLockWaitForTesting(int milliseconds) { gLockWaitMs = milliseconds; }

namespace files {

int Errno(int result) { return result == 0 ? 0 : errno; }

// What a path names when it is not a regular file, in the user's words.
std::string NotARegularFile(mode_t mode) {
  if (S_ISDIR(mode)) return IoReasonText(EISDIR);
  const char* kind = S_ISFIFO(mode)  ? "名前付きパイプ (FIFO)"
                     : S_ISSOCK(mode) ? "ソケット"
                     : S_ISCHR(mode) || S_ISBLK(mode) ? "デバイスファイル"
                                                       : "特殊なファイル";
  return std::string("通常のファイルではなく") + kind + "です。";
}

std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The file that a save to `path` replaces: a symbolic link is followed to
// its target (which may not exist yet), so the link stays a link.
std::string SaveTarget(const std::string& path, const std::string& failure) {
  std::string at = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
    std::string target(PATH_MAX, '\0');
    const ssize_t n = ::readlink(at.c_str(), target.data(), target.size());
    if (n < 0) throw EInOutError(failure + IoReasonText(errno));
    target.resize(size_t(n));
    at = (!target.empty() && target[0] == '/') ? target : FolderOf(at) + "/" + target;
  }
  throw EInOutError(failure + IoReasonText(ELOOP));
}

// Opens `path`, which must be a regular file, with `flags` and without
// waiting (a FIFO would wait for a writer); -1 with `refused` the reason.
int OpenRegular(const std::string& path, int flags, std::string& refused) {
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    refused = IoReasonText(errno);
    return -1;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    refused = IoReasonText(errno);
  } else if (!S_ISREG(st.st_mode)) {
    refused = NotARegularFile(st.st_mode);
    errno = EINVAL;
  }
  else if (const int fl = ::fcntl(fd, F_GETFL); fl < 0 || ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK) != 0)
    refused = IoReasonText(errno);
  if (refused.empty()) return fd;
  const int err = errno;
  ::close(fd);
  errno = err;
  return -1;
}

// ---- saves and opens of one file exclude each other ----
//
// An open holds a shared lock (flock) on the file while it reads; a save
// holds an exclusive one while it changes the file, from before its first
// write into it (or before the rename that replaces it) until the new bytes
// are on the disk. A save in place first copies the old bytes to a journal
// beside the file, under a fixed name derived from the file's, and removes
// it once the new bytes are on the disk. So a journal that no save holds the
// lock of tells that a save ended part-way: the next open or save puts the
// old bytes back from it before anything else.

const char* const kSavingNow = "ほかのユーザーがこのファイルを保存しています。しばらくしてから開き直してください。";
const char* const kInUseNow =
    "ほかのユーザーがこのファイルを保存しているか読み込んでいます。しばらくしてからやり直してください。";

// Takes the lock `op` (LOCK_SH or LOCK_EX) on `fd`, waiting up to the lock
// wait: 0, EWOULDBLOCK when another process held it all along, or the errno.
// A file system that keeps no locks is taken as one where nobody else holds
// any: the file is still read and saved.
int LockWithin(int fd, int op) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(gLockWaitMs);
  for (;;) {
    if (::flock(fd, op | LOCK_NB) == 0) return 0;
    const int err = errno;
    if (err == EINTR) continue;
    if (err == ENOLCK || err == EOPNOTSUPP || err == EINVAL) return 0;
    if (err != EWOULDBLOCK) return err;
    if (std::chrono::steady_clock::now() >= deadline) return EWOULDBLOCK;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// Whether `path` still names the file open as `fd`: a save that replaced the
// file while this process waited for its lock leaves the lock on a file
// that no name leads to any more.
bool SameFile(int fd, const std::string& path) {
  struct stat a, b;
  return ::fstat(fd, &a) == 0 && ::stat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool Exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

// The journal of `target`: ".NAME-journal" beside it. A name too long for
// that keeps its start and gets a hash of the whole in place of its end.
std::string JournalPath(const std::string& target) {
  const size_t slash = target.rfind('/');
  std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  const std::string suffix = "-journal";
  constexpr size_t kNameMax = 255;
  if (1 + name.size() + suffix.size() > kNameMax) {
    uint64_t hash = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : name) hash = (hash ^ c) * 1099511628211ull;
    static const char kHex[] = "0123456789abcdef";
    std::string hex(16, '0');
    for (int i = 15; i >= 0; --i, hash >>= 4) hex[size_t(i)] = kHex[hash & 15];
    name = name.substr(0, kNameMax - 1 - suffix.size() - 1 - hex.size()) + "~" + hex;
  }
  return (slash == std::string::npos ? std::string(".") : FolderOf(target)) + "/." + name + suffix;
}

// Makes a new, removed or renamed name in the folder durable.
void SyncFolder(const std::string& folder) {
  const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}

// Puts the journal's bytes back into the file open for writing as `fd`,
// flushes them and removes the journal: 0 or the errno. `restored` tells
// whether the file holds the journal's bytes (the removal may still fail).
int RollBack(int fd, const std::string& journal, bool& restored) {
  restored = false;
  std::string refused;
  const int from = OpenRegular(journal, O_RDONLY, refused);
  if (from < 0) return errno ? errno : EIO;
  off_t size = 0;
  int err = CopyBytes(from, fd, size);
  ::close(from);
  if (err == 0) err = Errno(::ftruncate(fd, size));
  if (err == 0) err = Errno(::fsync(fd));
  if (err != 0) return err;
  restored = true;
  if (::unlink(journal.c_str()) != 0) return errno;
  SyncFolder(FolderOf(journal));
  return 0;
}

// Why a journal could not be put back, naming it.
std::string RollBackFailed(const std::string& journal, int err) {
  return "前回の保存が途中で中断されたため元の内容に戻そうとしましたが、" + IoReasonText(err) +
         "保存前の内容はファイル「" + journal + "」にあります。";
}

// Copies the whole of `from` over the start of `to`; `size` gets the bytes
// copied. 0 or the errno.
int CopyBytes(int from, int to, off_t& size) {
  std::string chunk(kChunk, '\0');
  for (size = 0;;) {
    const ssize_t n = ::pread(from, chunk.data(), chunk.size(), size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return 0;
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = ::pwrite(to, chunk.data() + done, size_t(n - done), size + done);
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) return w < 0 ? errno : EIO;
      done += w;
    }
    size += n;
  }
}

// The names of the extended attributes of `path` (its ACL among them):
// false where they cannot be listed. A file system without them has none.
bool AttributeNames(const std::string& path, std::vector<std::string>& names) {
  names.clear();
  std::string list;
  for (int tries = 0; tries < 4; ++tries) {
    const ssize_t n = ::listxattr(path.c_str(), nullptr, 0);
    if (n < 0) return errno == ENOTSUP;
    list.resize(size_t(n));
    const ssize_t got = n == 0 ? 0 : ::listxattr(path.c_str(), list.data(), list.size());
    if (got < 0 && errno == ERANGE) continue;  // grew meanwhile
    if (got < 0) return errno == ENOTSUP;
    list.resize(size_t(got));
    for (size_t at = 0; at < list.size();) {
      const size_t end = list.find('\0', at);
      names.push_back(list.substr(at, end - at));
      at = end == std::string::npos ? list.size() : end + 1;
    }
    return true;
  }
  return false;
}

// Copies every extended attribute of the file `from` onto the open file `to`
// (its ACL, user.*, trusted.* and security.* where this process may set
// them), and takes away an ACL that `to` got from its folder's default
// where `from` has none. False where one that matters could not be copied.
bool CopyAttributes(const std::string& from, int to) {
  std::vector<std::string> names;
  if (!AttributeNames(from, names)) return false;
  constexpr const char* kAcl = "system.posix_acl_access";
  bool hasAcl = false;
  for (const std::string& name : names) {
    hasAcl = hasAcl || name == kAcl;
    std::string value;
    ssize_t n = -1;
    for (int tries = 0; tries < 4; ++tries) {
      n = ::getxattr(from.c_str(), name.c_str(), nullptr, 0);
      if (n < 0) break;
      value.resize(size_t(n));
      n = n == 0 ? 0 : ::getxattr(from.c_str(), name.c_str(), value.data(), value.size());
      if (n >= 0 || errno != ERANGE) break;
    }
    const bool copied = n >= 0 && ::fsetxattr(to, name.c_str(), value.data(), size_t(n), 0) == 0;
    // A security label that this user may not set is the new file's own.
    if (!copied && name.rfind("security.", 0) != 0) return false;
  }
  if (!hasAcl && ::fremovexattr(to, kAcl) != 0 && errno != ENODATA && errno != ENOTSUP) return false;
  return true;
}

}  // namespace files
}  // namespace clt
