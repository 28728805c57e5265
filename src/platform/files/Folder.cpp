#include "platform/files/Folder.h"

#include <cerrno>
#include <utility>
#include <fcntl.h>
#include <unistd.h>

namespace clt::files {

void SyncFolder(const std::string& folder) {
  const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}

OpenFolder::OpenFolder(std::string path) : path_(std::move(path)) {
  fd_ = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A folder this user may pass through but not list is still reached by
  // name; it is not searched, and its changes are not flushed.
  if (fd_ < 0 && errno == EACCES) fd_ = ::open(path_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

OpenFolder::~OpenFolder() {
  if (fd_ >= 0) ::close(fd_);
}

void OpenFolder::Sync() const {
  if (fd_ >= 0) ::fsync(fd_);
}

}  // namespace clt::files
