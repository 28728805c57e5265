/*
 * Keeps a file's journal pointer in a user extended attribute. PointTo writes it and fsyncs it,
 * Unpoint removes it only while it still names the given journal, and JournalPointedTo asks for
 * the value's size and then reads it.
 */
#include "platform/files/JournalPointer.h"

#include <cerrno>
#include <sys/xattr.h>
#include <unistd.h>

#include "platform/files/FileBytes.h"

namespace clt::files {

int PointTo(int fd, const std::string& name) {
  if (::fsetxattr(fd, kJournalPointer, name.data(), name.size(), 0) != 0) return errno;
  return Errno(::fsync(fd));
}

void Unpoint(int fd, const std::string& name) {
  if (JournalPointedTo(fd) == name) (void)::fremovexattr(fd, kJournalPointer);
}

std::string JournalPointedTo(int fd) {
  // Gives up and returns empty after four tries where the value keeps growing between sizing and
  // reading.
  for (int tries = 0; tries < 4; ++tries) {
    const ssize_t size = ::fgetxattr(fd, kJournalPointer, nullptr, 0);
    if (size <= 0) return {};
    std::string value(size_t(size), '\0');
    const ssize_t n = ::fgetxattr(fd, kJournalPointer, value.data(), value.size());
    if (n < 0 && errno == ERANGE) continue;  // it grew meanwhile
    if (n <= 0) return {};
    value.resize(size_t(n));
    return value;
  }
  return {};
}

}  // namespace clt::files
