/*
 * Makes, checks, renames and removes the files a save puts beside its target, named ".NAME~" plus
 * six random letters or digits. BesidePrefix builds the fixed start and
 * IsBesideName/IsBesideNameWith recognise the whole form. A BesideFile keeps its own duplicate of
 * the folder's descriptor, so each create, rename and removal goes through that descriptor. While
 * name_ is set, the destructor unlinks the file unless Keep was called; Remove and RenameOver
 * clear name_.
 */
#include "platform/files/BesideFile.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <random>
#include <utility>
#include <fcntl.h>
#include <unistd.h>

#include "platform/files/FileLocks.h"
#include "platform/files/FilePaths.h"
#include "platform/files/Folder.h"

namespace clt::files {

namespace {

constexpr size_t kNameMax = 255;
constexpr size_t kUnique = 6;  // letters and digits that make the name unique
}  // namespace

// ".NAME~" for the file `name`, the name cut where the whole would be too
// long.
std::string BesidePrefix(const std::string& fileName) {
  std::string name = fileName;
  // The whole name is "." + name + "~" + 6 characters. Example: a 250-byte name gives 258 > 255,
  // so its first 230 bytes are kept, then "~" and 16 hex digits, for exactly 255 in all.
  if (1 + name.size() + 1 + kUnique > kNameMax) {
    uint64_t hash = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : name) hash = (hash ^ c) * 1099511628211ull;
    static const char kHex[] = "0123456789abcdef";
    std::string hex(16, '0');
    // Fills from the right, so the last hex digit holds the hash's lowest four bits.
    for (int i = 15; i >= 0; --i, hash >>= 4) hex[size_t(i)] = kHex[hash & 15];
    name = name.substr(0, kNameMax - 1 - 1 - hex.size() - 1 - kUnique) + "~" + hex;
  }
  return "." + name + "~";
}

bool IsBesideName(const std::string& name) {
  // At least 9 bytes: the dot, one name byte, the "~" and six suffix characters.
  if (name.size() < 1 + 1 + 1 + kUnique || name.size() > kNameMax || name[0] != '.' ||
      name[name.size() - kUnique - 1] != '~' || name.find_first_of(std::string("/\0", 2)) != std::string::npos)
    return false;
  for (size_t i = name.size() - kUnique; i < name.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
  return true;
}

bool IsBesideNameWith(const std::string& name, const std::string& prefix) {
  // The exact length puts the six characters right after the prefix.
  return name.size() == prefix.size() + kUnique && name.compare(0, prefix.size(), prefix) == 0 && IsBesideName(name);
}

BesideFile::~BesideFile() {
  if (!keep_ && !name_.empty()) ::unlinkat(folder_.Get(), name_.c_str(), 0);
}

BesideFile::BesideFile(BesideFile&& o) noexcept
    : folderPath_(std::move(o.folderPath_)),
      name_(std::exchange(o.name_, {})),
      folder_(std::move(o.folder_)),
      fd_(std::move(o.fd_)),
      keep_(o.keep_) {}

std::string BesideFile::Path() const { return PathIn(folderPath_, name_); }

int BesideFile::Create(const OpenFolder& folder, const std::string& fileName) {
  folderPath_ = folder.Path();
  // A descriptor of its own of the very folder: the file outlives no
  // folder, and its removal never goes through a path.
  folder_.Reset(folder.Fd() < 0 ? (errno = EBADF, -1) : ::fcntl(folder.Fd(), F_DUPFD_CLOEXEC, 0));
  if (!folder_.Valid()) return errno;
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  const std::string prefix = BesidePrefix(fileName);
  for (int tries = 0; tries < 100; ++tries) {
    std::string name = prefix;
    // sizeof counts the terminating NUL, hence the minus one: 62 choices.
    for (size_t i = 0; i < kUnique; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
    fd_.Reset(::openat(folder_.Get(), name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY,
                       0600));
    // Only a name already taken leads to another try; any other error ends Create.
    if (!fd_.Valid() && errno == EEXIST) continue;
    if (!fd_.Valid()) return errno;
    name_ = std::move(name);
    LockNow(fd_.Get());
    return 0;
  }
  return EEXIST;
}

int BesideFile::Remove() {
  if (name_.empty()) return 0;
  if (::unlinkat(folder_.Get(), name_.c_str(), 0) != 0) return errno;
  name_.clear();
  return 0;
}

int BesideFile::RenameOver(const std::string& fileName) {
  if (::renameat(folder_.Get(), name_.c_str(), folder_.Get(), fileName.c_str()) != 0) return errno;
  // The old name no longer exists, and clearing name_ stops the destructor from unlinking.
  name_.clear();
  return 0;
}

// A folder open only to pass through (O_PATH) cannot be flushed.
void BesideFile::SyncFolder() const {
  if (folder_.Valid()) ::fsync(folder_.Get());
}

}  // namespace clt::files
