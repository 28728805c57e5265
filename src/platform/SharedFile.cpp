#include "platform/SharedFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/TextFile.h"

namespace clt::files {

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

std::string NameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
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

// Makes a new, removed or renamed name in the folder durable.
void SyncFolder(const std::string& folder) {
  const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}

int CopyBytes(int from, off_t fromAt, int to, off_t toAt, off_t length, off_t& copied) {
  std::string chunk(kChunk, '\0');
  for (copied = 0; length < 0 || copied < length;) {
    const size_t want = length < 0 ? chunk.size() : size_t(std::min<off_t>(off_t(chunk.size()), length - copied));
    const ssize_t n = ::pread(from, chunk.data(), want, fromAt + copied);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return length < 0 ? 0 : EIO;
    if (const int err = WriteAll(to, std::string_view(chunk.data(), size_t(n)), toAt + copied)) return err;
    copied += n;
  }
  return 0;
}

int WriteAll(int fd, std::string_view bytes, off_t at) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, at + off_t(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : EIO;
    done += size_t(n);
  }
  return 0;
}

int ReadExactly(int fd, char* into, size_t size, off_t at) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pread(fd, into + done, size - done, at + off_t(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    done += size_t(n);
  }
  return 0;
}

}  // namespace clt::files
