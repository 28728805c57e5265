// Access control lists as the file system keeps them (the attribute
// system.posix_acl_access, or the mode where a file has none): who may
// write a file, and the list that lets exactly a file's readers read
// another one.
#pragma once

#include <cstdint>
#include <vector>
#include <sys/stat.h>
#include <sys/types.h>

namespace clt::files {

constexpr const char* kAclAttribute = "system.posix_acl_access";

struct AclEntry {
  uint16_t tag;   // kAclUserObj .. kAclOther
  uint16_t perm;  // 4 read, 2 write, 1 execute
  uint32_t id;    // of a named user or group
};
using Acl = std::vector<AclEntry>;

// The list of the file open as `fd` whose status is `st`: its ACL, or the
// one that its mode stands for.
Acl AclOf(int fd, const struct stat& st);
// Whether `uid`, with the groups that the user database gives it, may
// write the file whose status is `st` and whose list is `acl`.
bool MayWrite(const Acl& acl, const struct stat& st, uid_t uid);
// The list for a file owned by `owner` in group `group` that lets read it
// exactly whoever may read the file of `st` and `acl`, and lets only its
// owner write it.
Acl ReadersAcl(const Acl& acl, const struct stat& st, uid_t owner, gid_t group);
// Gives the file open as `fd` the list `acl`, by its mode where the list
// is no more than a mode: false where it cannot be.
bool ApplyAcl(int fd, const Acl& acl);
// Gives the file open as `to`, which this user owns, the group of the file
// open as `from` (status `st`) and the list that lets exactly the readers
// of that file read it; where that cannot be done, it is private (0600).
void ShareReading(int to, int from, const struct stat& st);

}  // namespace clt::files
