#include "platform/files/RegularFile.h"

#include <cerrno>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/InOutError.h"

namespace clt::files {

// What a path names when it is not a regular file, in the user's words.
std::string NotARegularFile(mode_t mode) {
  if (S_ISDIR(mode)) return IoReasonText(EISDIR);
  const char* kind = S_ISFIFO(mode)  ? "名前付きパイプ (FIFO)"
                     : S_ISSOCK(mode) ? "ソケット"
                     : S_ISCHR(mode) || S_ISBLK(mode) ? "デバイスファイル"
                                                       : "特殊なファイル";
  return std::string("通常のファイルではなく") + kind + "です。";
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

}  // namespace clt::files
