#include "platform/files/BesideFile.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/FileAcl.h"
#include "platform/files/FileLocks.h"
#include "platform/files/Journal.h"
#include "platform/files/FileBytes.h"
#include "platform/files/FilePaths.h"
#include "platform/files/Folder.h"
#include "platform/files/RegularFile.h"

namespace clt::files {

namespace {

constexpr size_t kNameMax = 255;
constexpr const char* kUnique = "XXXXXX";

}  // namespace

// ".NAME~" for `target`, the name cut where the whole would be too long.
std::string BesidePrefix(const std::string& target) {
  std::string name = NameOf(target);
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

std::string BesideTemplate(const std::string& target) {
  return FolderOf(target) + "/" + BesidePrefix(target) + kUnique;
}

BesideFile::~BesideFile() {
  if (!keep_ && !path_.empty()) ::unlink(path_.c_str());
  if (fd_ >= 0) ::close(fd_);
}

BesideFile::BesideFile(BesideFile&& o) noexcept
    : path_(std::move(o.path_)), fd_(std::exchange(o.fd_, -1)), keep_(o.keep_) {
  o.path_.clear();
}

int BesideFile::Create(const std::string& target) {
  std::string path = BesideTemplate(target);
  fd_ = ::mkostemp(path.data(), O_CLOEXEC);
  if (fd_ < 0) return errno;
  path_ = std::move(path);
  LockNow(fd_);
  return 0;
}

std::string BesideFile::AbsolutePath() const {
  char folder[PATH_MAX];
  if (::realpath(FolderOf(path_).c_str(), folder) == nullptr) return {};
  return std::string(folder) + "/" + NameOf(path_);
}

int BesideFile::Remove() {
  if (path_.empty()) return 0;
  if (::unlink(path_.c_str()) != 0) return errno;
  path_.clear();
  return 0;
}

void BesideFile::Renamed() { path_.clear(); }

}  // namespace clt::files
