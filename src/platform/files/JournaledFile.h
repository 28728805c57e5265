// The file whose journals an open or a save looks at.
#pragma once

#include <map>
#include <optional>
#include <sys/stat.h>
#include <sys/types.h>

#include "platform/files/FileAcl.h"

namespace clt::files {

// The file whose journals are looked at, open as `fd` for reading (status
// `st`), and what looking at them asks of it once for all of them: others
// may plant any number of files beside it.
class JournaledFile {
 public:
  JournaledFile(int fd, const struct stat& st) : fd_(fd), st_(st) {}
  int Fd() const { return fd_; }
  const struct stat& Status() const { return st_; }
  // Whether `uid` may write it (its owner, root, or whoever its mode or ACL
  // lets write it), the user database asked once per user.
  bool MayBeWrittenBy(uid_t uid);

 private:
  int fd_;
  const struct stat& st_;
  std::optional<Acl> acl_;
  std::map<uid_t, bool> writers_;
};

}  // namespace clt::files
