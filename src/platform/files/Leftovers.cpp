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
#include "platform/files/Journal.h"

namespace clt::files {

void RemoveLeftovers(const std::string& target, int fd) {
  struct stat file;
  if (::fstat(fd, &file) != 0) return;
  struct stat pointed {};
  const std::string journal = JournalPointedTo(fd);
  const bool hasJournal = !journal.empty() && ::lstat(journal.c_str(), &pointed) == 0;
  const std::string folder = FolderOf(target), prefix = BesidePrefix(target);
  // Only a user who may write the file can have saved it: what anybody else
  // made under such a name is not a save's leftover and stays.
  const Acl acl = AclOf(fd, file);
  auto madeByASaver = [&](uid_t uid) { return uid == file.st_uid || MayWrite(acl, file, uid); };
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  while (const struct dirent* e = ::readdir(dir)) {
    const std::string name = e->d_name;
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string path = folder + "/" + name;
    const int leftover = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (leftover < 0) continue;  // not this user's to look at: it stays
    struct stat st;
    bool known = false;
    const bool remove = ::fstat(leftover, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1 && madeByASaver(st.st_uid) &&
                        !(hasJournal && st.st_dev == pointed.st_dev && st.st_ino == pointed.st_ino) &&
                        !HeldByAnother(leftover, known) && known && !IsJournalOfAnother(leftover, file);
    struct stat now;
    // Removed only while the name still leads to the file looked at.
    if (remove && ::lstat(path.c_str(), &now) == 0 && now.st_dev == st.st_dev && now.st_ino == st.st_ino)
      ::unlink(path.c_str());
    ::close(leftover);
  }
  ::closedir(dir);
}

}  // namespace clt::files
