#include "platform/files/FileAttributes.h"

#include <cerrno>
#include <sys/xattr.h>

#include "platform/files/FileAcl.h"
#include "platform/files/JournalPointer.h"

namespace clt::files {

bool AttributeNames(int fd, std::vector<std::string>& names) {
  names.clear();
  std::string list;
  for (int tries = 0; tries < 4; ++tries) {
    const ssize_t n = ::flistxattr(fd, nullptr, 0);
    if (n < 0) return errno == ENOTSUP;
    list.resize(size_t(n));
    const ssize_t got = n == 0 ? 0 : ::flistxattr(fd, list.data(), list.size());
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

// Copies every extended attribute of the open file `from` onto the open file `to`
// (its ACL, user.*, trusted.* and security.* where this process may set
// them), and takes away an ACL that `to` got from its folder's default
// where `from` has none. False where one that matters could not be copied.
bool CopyAttributes(int from, int to) {
  std::vector<std::string> names;
  if (!AttributeNames(from, names)) return false;
  bool hasAcl = false;
  for (const std::string& name : names) {
    if (name == kJournalPointer) continue;
    hasAcl = hasAcl || name == kAclAttribute;
    std::string value;
    ssize_t n = -1;
    for (int tries = 0; tries < 4; ++tries) {
      n = ::fgetxattr(from, name.c_str(), nullptr, 0);
      if (n < 0) break;
      value.resize(size_t(n));
      n = n == 0 ? 0 : ::fgetxattr(from, name.c_str(), value.data(), value.size());
      if (n >= 0 || errno != ERANGE) break;
    }
    const bool copied = n >= 0 && ::fsetxattr(to, name.c_str(), value.data(), size_t(n), 0) == 0;
    // A security label that this user may not set is the new file's own.
    if (!copied && name.rfind("security.", 0) != 0) return false;
  }
  if (!hasAcl && ::fremovexattr(to, kAclAttribute) != 0 && errno != ENODATA && errno != ENOTSUP) return false;
  return true;
}

}  // namespace clt::files
