/*
 * Serves reads either from the open file or from bytes an open already read, and caches each
 * user's write check, loading the file's ACL at most once.
 */
#include "platform/files/JournaledFile.h"

#include <cerrno>
#include <cstring>

#include "platform/files/FileAcl.h"
#include "platform/files/FileBytes.h"

namespace clt::files {

int JournaledFile::Read(char* into, size_t size, uint64_t at) const {
  if (bytes_ == nullptr) return ReadExactly(fd_, into, size, off_t(at));
  // Written as `size > size() - at` so that at + size is never computed and cannot overflow.
  if (at > bytes_->size() || size > bytes_->size() - at) return EIO;
  std::memcpy(into, bytes_->data() + at, size);
  return 0;
}

bool JournaledFile::MayBeWrittenBy(uid_t uid) {
  if (uid == st_.st_uid) return true;
  const auto known = writers_.find(uid);
  if (known != writers_.end()) return known->second;
  if (!acl_) acl_ = AclOf(fd_, st_);
  return writers_[uid] = MayWrite(*acl_, st_, uid);
}

}  // namespace clt::files
