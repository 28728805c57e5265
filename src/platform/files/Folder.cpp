#include "platform/files/Folder.h"

#include <fcntl.h>
#include <unistd.h>

namespace clt::files {

// Makes a new, removed or renamed name in the folder durable.
void SyncFolder(const std::string& folder) {
  const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}

}  // namespace clt::files
