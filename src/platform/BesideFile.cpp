/*
 * Builds the ".NAME~XXXXXX" names that a save uses beside its target, and cleans them up.
 * BesidePrefix is shared by BesideTemplate and RemoveLeftovers, so creation and cleanup match the
 * same names. A BesideFile owns one such descriptor and its name. Create locks the file at once,
 * and RemoveLeftovers takes only files that no other holder has locked.
 */
#include "platform/BesideFile.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileAcl.h"
#include "platform/FileLocks.h"
#include "platform/Journal.h"
#include "platform/SharedFile.h"

namespace clt::files {

namespace {

constexpr size_t kNameMax = 255;
constexpr const char* kUnique = "XXXXXX";

// ".NAME~" for `target`, the name cut where the whole would be too long.
std::string BesidePrefix(const std::string& target) {
  std::string name = NameOf(target);
  // Dot, name, tilde and six characters must fit in kNameMax. A 250-byte name needs 258, so it
  // keeps 230 bytes plus "~" and 16 hex digits, 255 in all.
  if (1 + name.size() + 1 + 6 > kNameMax) {
    uint64_t hash = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : name) hash = (hash ^ c) * 1099511628211ull;
    static const char kHex[] = "0123456789abcdef";
    std::string hex(16, '0');
    for (int i = 15; i >= 0; --i, hash >>= 4) hex[size_t(i)] = kHex[hash & 15];
    name = name.substr(0, kNameMax - 1 - 1 - hex.size() - 1 - 6) + "~" + hex;
  }
  return "." + name + "~";
}

}  // namespace

std::string BesideTemplate(const std::string& target) {
  return FolderOf(target) + "/" + BesidePrefix(target) + kUnique;
}

BesideFile::~BesideFile() {
  // The file is unlinked before it is closed, while this descriptor still holds its lock.
  if (!keep_ && !path_.empty()) ::unlink(path_.c_str());
  if (fd_ >= 0) ::close(fd_);
}

BesideFile::BesideFile(BesideFile&& o) noexcept
    : path_(std::move(o.path_)), fd_(std::exchange(o.fd_, -1)), keep_(o.keep_) {
  // The source is left with an empty path and -1, so its destructor does nothing.
  o.path_.clear();
}

int BesideFile::Create(const std::string& target) {
  std::string path = BesideTemplate(target);
  // mkostemp fills in the X's in place. On failure path_ stays empty, so Made() is false.
  fd_ = ::mkostemp(path.data(), O_CLOEXEC);
  if (fd_ < 0) return errno;
  path_ = std::move(path);
  LockNow(fd_);
  return 0;
}

std::string BesideFile::AbsolutePath() const {
  char folder[PATH_MAX];
  // Only the folder is resolved, not the file's own name. A failed lookup gives an empty string.
  if (::realpath(FolderOf(path_).c_str(), folder) == nullptr) return {};
  return std::string(folder) + "/" + NameOf(path_);
}

int BesideFile::Remove() {
  if (path_.empty()) return 0;
  // On failure path_ is kept, so the destructor tries the unlink again unless the file is kept.
  if (::unlink(path_.c_str()) != 0) return errno;
  path_.clear();
  return 0;
}

// Only the unlink is dropped. The descriptor stays open until destruction.
void BesideFile::Renamed() { path_.clear(); }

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
    // Takes only the prefix followed by exactly six characters.
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string path = folder + "/" + name;
    // O_NOFOLLOW skips links, and O_NONBLOCK keeps a FIFO from blocking the open.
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
