#include "platform/files/FileAcl.h"

#include <algorithm>
#include <cerrno>
#include <map>
#include <string>
#include <grp.h>
#include <pwd.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace clt::files {

namespace {

constexpr uint16_t kAclUserObj = 0x01, kAclUser = 0x02, kAclGroupObj = 0x04, kAclGroup = 0x08, kAclMask = 0x10,
                   kAclOther = 0x20;
constexpr uint32_t kAclVersion = 2, kNoId = uint32_t(-1);
constexpr uint16_t kRead = 4, kWrite = 2;

uint32_t Le(const unsigned char* p, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}
void PutLe(std::string& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i, v >>= 8) out += char(v & 0xff);
}

const AclEntry* Find(const Acl& acl, uint16_t tag) {
  for (const AclEntry& e : acl)
    if (e.tag == tag) return &e;
  return nullptr;
}
uint16_t PermOf(const Acl& acl, uint16_t tag) {
  const AclEntry* e = Find(acl, tag);
  return e ? e->perm : 0;
}
uint16_t MaskOf(const Acl& acl) {
  const AclEntry* e = Find(acl, kAclMask);
  return e ? e->perm : 7;
}

// The groups of `uid` as the user database has them: its own and those that
// list it. None for a user the database does not know.
std::vector<gid_t> GroupsOf(uid_t uid) {
  struct passwd pw {}, *found = nullptr;
  std::string buf(16384, '\0');
  if (::getpwuid_r(uid, &pw, buf.data(), buf.size(), &found) != 0 || found == nullptr) return {};
  std::vector<gid_t> groups(64);
  for (int tries = 0; tries < 4; ++tries) {
    int n = int(groups.size());
    if (::getgrouplist(pw.pw_name, pw.pw_gid, groups.data(), &n) >= 0) {
      groups.resize(size_t(n));
      return groups;
    }
    groups.resize(size_t(n) > groups.size() ? size_t(n) : groups.size() * 2);
  }
  return {pw.pw_gid};
}

}  // namespace

Acl AclOf(int fd, const struct stat& st) {
  std::string value(1024, '\0');
  ssize_t n = ::fgetxattr(fd, kAclAttribute, value.data(), value.size());
  if (n < 0 && errno == ERANGE) {
    n = ::fgetxattr(fd, kAclAttribute, nullptr, 0);
    if (n > 0) {
      value.resize(size_t(n));
      n = ::fgetxattr(fd, kAclAttribute, value.data(), value.size());
    }
  }
  Acl acl;
  const auto* p = reinterpret_cast<const unsigned char*>(value.data());
  if (n >= 4 && (n - 4) % 8 == 0 && Le(p, 4) == kAclVersion) {
    for (ssize_t at = 4; at < n; at += 8)
      acl.push_back({uint16_t(Le(p + at, 2)), uint16_t(Le(p + at + 2, 2)), Le(p + at + 4, 4)});
  }
  if (Find(acl, kAclUserObj) && Find(acl, kAclGroupObj) && Find(acl, kAclOther)) return acl;
  return {{kAclUserObj, uint16_t((st.st_mode >> 6) & 7), kNoId},
          {kAclGroupObj, uint16_t((st.st_mode >> 3) & 7), kNoId},
          {kAclOther, uint16_t(st.st_mode & 7), kNoId}};
}

// As the kernel decides: the owner by the owner's entry, a named user by its
// entry within the mask, a member of any group the list names by those
// entries within the mask (and by nothing else), everybody else by the
// entry for others. Root may write anything.
bool MayWrite(const Acl& acl, const struct stat& st, uid_t uid) {
  if (uid == 0) return true;
  if (uid == st.st_uid) return PermOf(acl, kAclUserObj) & kWrite;
  const uint16_t mask = MaskOf(acl);
  for (const AclEntry& e : acl)
    if (e.tag == kAclUser && e.id == uid) return e.perm & mask & kWrite;
  const std::vector<gid_t> groups = GroupsOf(uid);
  auto member = [&](gid_t gid) { return std::find(groups.begin(), groups.end(), gid) != groups.end(); };
  bool matched = false;
  for (const AclEntry& e : acl) {
    if ((e.tag == kAclGroupObj && member(st.st_gid)) || (e.tag == kAclGroup && member(gid_t(e.id)))) {
      matched = true;
      if (e.perm & mask & kWrite) return true;
    }
  }
  return !matched && (PermOf(acl, kAclOther) & kWrite);
}

Acl ReadersAcl(const Acl& acl, const struct stat& st, uid_t owner, gid_t group) {
  const uint16_t mask = MaskOf(acl);
  Acl users, groups;
  // The file's owner reads by its own entry; named users within the mask.
  if (st.st_uid != owner) users.push_back({kAclUser, uint16_t(PermOf(acl, kAclUserObj) & kRead), uint32_t(st.st_uid)});
  for (const AclEntry& e : acl)
    if (e.tag == kAclUser && e.id != owner && e.id != st.st_uid)
      users.push_back({kAclUser, uint16_t(e.perm & mask & kRead), e.id});
  // The file's group and the named groups, within the mask; the new file's
  // own group gets what that group had, or nothing.
  std::map<gid_t, uint16_t> named;
  uint16_t ownGroup = 0;
  auto addGroup = [&](gid_t gid, uint16_t perm) { (gid == group ? ownGroup : named[gid]) |= perm; };
  addGroup(st.st_gid, PermOf(acl, kAclGroupObj) & mask & kRead);
  for (const AclEntry& e : acl)
    if (e.tag == kAclGroup) addGroup(gid_t(e.id), e.perm & mask & kRead);
  for (const auto& [gid, perm] : named) groups.push_back({kAclGroup, perm, uint32_t(gid)});
  auto byId = [](const AclEntry& a, const AclEntry& b) { return a.id < b.id; };
  std::sort(users.begin(), users.end(), byId);
  Acl out{{kAclUserObj, kRead | kWrite, kNoId}};
  out.insert(out.end(), users.begin(), users.end());
  out.push_back({kAclGroupObj, ownGroup, kNoId});
  out.insert(out.end(), groups.begin(), groups.end());
  if (!users.empty() || !groups.empty()) out.push_back({kAclMask, kRead, kNoId});
  out.push_back({kAclOther, uint16_t(PermOf(acl, kAclOther) & kRead), kNoId});
  return out;
}

bool ApplyAcl(int fd, const Acl& acl) {
  if (acl.size() == 3)
    return ::fchmod(fd, mode_t(PermOf(acl, kAclUserObj) << 6 | PermOf(acl, kAclGroupObj) << 3 |
                               PermOf(acl, kAclOther))) == 0;
  std::string value;
  PutLe(value, kAclVersion, 4);
  for (const AclEntry& e : acl) {
    PutLe(value, e.tag, 2);
    PutLe(value, e.perm, 2);
    PutLe(value, e.id, 4);
  }
  return ::fsetxattr(fd, kAclAttribute, value.data(), value.size(), 0) == 0;
}

void ShareReading(int to, int from, const struct stat& st) {
  gid_t group = st.st_gid;
  if (::fchown(to, uid_t(-1), st.st_gid) != 0) {  // not a member of the file's group
    struct stat own;
    if (::fstat(to, &own) != 0) {
      ::fchmod(to, 0600);
      return;
    }
    group = own.st_gid;
  }
  const Acl acl = AclOf(from, st);
  const Acl readers = ReadersAcl(acl, st, ::geteuid(), group);
  if (ApplyAcl(to, readers)) return;
  // A file system that keeps no ACLs: the mode alone, where the file's own
  // readers are told by its mode (it can then have no entry that denies).
  const Acl mode{readers.front(), *Find(readers, kAclGroupObj), readers.back()};
  if (acl.size() != 3 || !ApplyAcl(to, mode)) ::fchmod(to, 0600);
}

}  // namespace clt::files
