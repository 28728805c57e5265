#include "platform/files/JournaledFile.h"

#include "platform/files/FileAcl.h"

namespace clt::files {

bool JournaledFile::MayBeWrittenBy(uid_t uid) {
  if (uid == st_.st_uid) return true;
  const auto known = writers_.find(uid);
  if (known != writers_.end()) return known->second;
  if (!acl_) acl_ = AclOf(fd_, st_);
  return writers_[uid] = MayWrite(*acl_, st_, uid);
}

}  // namespace clt::files
