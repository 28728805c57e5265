#include "platform/files/ProcessUmask.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <fcntl.h>
#include <unistd.h>

namespace clt::files {

// Read, not set: setting it and setting it back changes it for every thread
// in between, and Qt's threads create files too. Kernels since 4.7 report
// it; older ones get the usual 022.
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

}  // namespace clt::files
