#include "platform/files/Leftovers.h"

#include <string>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/BesideFile.h"
#include "platform/files/FileAcl.h"
#include "platform/files/FileLocks.h"
#include "platform/files/FilePaths.h"
#include "platform/files/Folder.h"
#include "platform/files/Journal.h"

namespace clt::files {

void RemoveLeftovers(const std::string& target, int fd) {
  struct stat file;
  if (::fstat(fd, &file) != 0) return;
  const OpenFolder folder(FolderOf(target));
  const int listed = folder.Fd() < 0 ? -1 : ::openat(folder.Fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listed < 0) return;
  DIR* dir = ::fdopendir(listed);
  if (dir == nullptr) {
    ::close(listed);
    return;
  }
  const std::string prefix = BesidePrefix(target);
  // Only a user who may write the file can have saved it: what anybody else
  // made under such a name is not a save's leftover and stays.
  const Acl acl = AclOf(fd, file);
  auto madeByASaver = [&](uid_t uid) { return uid == file.st_uid || MayWrite(acl, file, uid); };
  bool removed = false;
  while (const struct dirent* e = ::readdir(dir)) {
    const std::string name = e->d_name;
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0 || !IsBesideName(name))
      continue;
    const int leftover =
        ::openat(folder.Fd(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (leftover < 0) continue;  // not this user's to look at: it stays
    struct stat st;
    bool known = false;
    JournalHeader header;
    const bool remove = ::fstat(leftover, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1 &&
                        st.st_dev == file.st_dev && madeByASaver(st.st_uid) && !HeldByAnother(leftover, known) &&
                        known && !ReadHeader(leftover, header);
    struct stat now;
    // Removed only while the name still leads to the file looked at.
    if (remove && ::fstatat(folder.Fd(), name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_dev == st.st_dev &&
        now.st_ino == st.st_ino && ::unlinkat(folder.Fd(), name.c_str(), 0) == 0)
      removed = true;
    ::close(leftover);
  }
  ::closedir(dir);
  if (removed) folder.Sync();
}

}  // namespace clt::files
