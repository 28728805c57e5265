#include "platform/files/SaveChecks.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <fcntl.h>
#include <sys/ioctl.h>
#if __has_include(<linux/fs.h>)
#include <linux/fs.h>  // the file attributes
#endif
#include <unistd.h>

namespace clt::files {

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

}  // namespace clt::files
