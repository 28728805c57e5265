// The file whose journals an open or a save looks at.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

#include "platform/files/FileAcl.h"

namespace clt::files {

// The file whose journals are looked at, open as `fd` for reading (status
// `st`), and what looking at them asks of it once for all of them: others
// may plant any number of files beside it. Where given `bytes`, its bytes
// as an open read them (its length theirs): those are judged, not what the
// file holds by then.
class JournaledFile {
 public:
  JournaledFile(int fd, const struct stat& st, const std::string* bytes = nullptr)
      : fd_(fd), st_(st), bytes_(bytes) {
    if (bytes_) st_.st_size = off_t(bytes_->size());
  }
  int Fd() const { return fd_; }
  const struct stat& Status() const { return st_; }
  // Exactly `size` of its bytes at `at` into `into`: 0 or the errno (EIO
  // where it ends before).
  int Read(char* into, size_t size, uint64_t at) const;
  // Whether `uid` may write it (its owner, root, or whoever its mode or ACL
  // lets write it), the user database asked once per user.
  bool MayBeWrittenBy(uid_t uid);

 private:
  int fd_;
  struct stat st_;
  const std::string* bytes_;
  std::optional<Acl> acl_;
  std::map<uid_t, bool> writers_;
};

}  // namespace clt::files
