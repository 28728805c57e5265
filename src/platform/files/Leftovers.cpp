#include "platform/files/Leftovers.h"

#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/BesideFile.h"
#include "platform/files/FileAcl.h"
#include "platform/files/FileLocks.h"
#include "platform/files/Folder.h"
#include "platform/files/Journal.h"
#include "platform/files/UniqueFd.h"

namespace clt::files {

void RemoveLeftovers(const OpenFolder& folder, const std::string& fileName, int fd) {
  struct stat file;
  if (::fstat(fd, &file) != 0) return;
  // Only a user who may write the file can have saved it: what anybody else
  // made under such a name is not a save's leftover and stays.
  const Acl acl = AclOf(fd, file);
  auto madeByASaver = [&](uid_t uid) { return uid == file.st_uid || MayWrite(acl, file, uid); };
  bool removed = false;
  for (const std::string& name : folder.Names(IsBesideNameWith, BesidePrefix(fileName))) {
    const UniqueFd opened(::openat(folder.Fd(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    const int leftover = opened.Get();
    if (leftover < 0) continue;  // not this user's to look at: it stays
    struct stat st;
    bool known = false;
    JournalHeader header;
    const bool remove = ::fstat(leftover, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1 &&
                        st.st_dev == file.st_dev && madeByASaver(st.st_uid) && !HeldByAnother(leftover, known) &&
                        known && !ReadHeader(leftover, header);
    // Removed only while the name still leads to the file looked at.
    if (remove && folder.RemoveIfStill(name, leftover)) removed = true;
  }
  if (removed) folder.Sync();
}

}  // namespace clt::files
