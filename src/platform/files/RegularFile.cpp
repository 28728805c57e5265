/*
 * Opens a name inside a folder descriptor only as a regular file, turning refusals into reasons
 * for the user, and checks whether a name still leads to an open file. OpenRegular opens
 * non-blocking without following a final link, so a FIFO or device never stalls the open. It then
 * checks the type on the descriptor and clears O_NONBLOCK for the reads that follow.
 */
#include "platform/files/RegularFile.h"

#include <cerrno>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/Folder.h"
#include "platform/files/InOutError.h"
#include "platform/files/UniqueFd.h"

namespace clt::files {

std::string NotARegularFile(mode_t mode) {
  if (S_ISDIR(mode)) return IoReasonText(EISDIR);
  const char* kind = S_ISFIFO(mode)  ? "名前付きパイプ (FIFO)"
                     : S_ISSOCK(mode) ? "ソケット"
                     : S_ISCHR(mode) || S_ISBLK(mode) ? "デバイスファイル"
                                                       : "特殊なファイル";
  return std::string("通常のファイルではなく") + kind + "です。";
}

int OpenRegular(const OpenFolder& folder, const std::string& name, int flags, std::string& refused) {
  refused.clear();
  // A folder with no descriptor sets errno to EBADF, so `refused` and errno give the same reason.
  UniqueFd fd(folder.Fd() < 0 ? (errno = EBADF, -1)
                              : ::openat(folder.Fd(), name.c_str(), flags | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (!fd.Valid()) {
    refused = IoReasonText(errno);
    return -1;
  }
  struct stat st;
  if (::fstat(fd.Get(), &st) != 0) {
    refused = IoReasonText(errno);
  } else if (!S_ISREG(st.st_mode)) {
    refused = NotARegularFile(st.st_mode);
    // Sets errno because the open itself succeeded, so a caller reading errno still sees a failure
    // reason.
    errno = EINVAL;
  }
  else if (const int fl = ::fcntl(fd.Get(), F_GETFL); fl < 0 || ::fcntl(fd.Get(), F_SETFL, fl & ~O_NONBLOCK) != 0)
    refused = IoReasonText(errno);
  if (refused.empty()) return fd.Release();
  return -1;  // errno stays the reason's
}

// A save that replaced the file while this process waited for its lock
// leaves the lock on a file that no name leads to any more.
bool SameFile(int fd, const OpenFolder& folder, const std::string& name) {
  struct stat a, b;
  return ::fstat(fd, &a) == 0 && folder.Fd() >= 0 &&
         ::fstatat(folder.Fd(), name.c_str(), &b, AT_SYMLINK_NOFOLLOW) == 0 && a.st_dev == b.st_dev &&
         a.st_ino == b.st_ino;
}

}  // namespace clt::files
