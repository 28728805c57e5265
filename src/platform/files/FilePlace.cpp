#include "platform/files/FilePlace.h"

#include <cerrno>
#include <climits>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/FilePaths.h"
#include "platform/files/Folder.h"

namespace clt::files {

namespace {

// The file that a save to `path` writes: a symbolic link is followed to its
// target (which may not exist yet), so that the link stays a link. 0 or the
// errno.
int LinkTarget(const std::string& path, std::string& at) {
  at = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return 0;
    std::string target(PATH_MAX, '\0');
    const ssize_t n = ::readlink(at.c_str(), target.data(), target.size());
    if (n < 0) return errno;
    target.resize(size_t(n));
    at = (!target.empty() && target[0] == '/') ? target : FolderOf(at) + "/" + target;
  }
  return ELOOP;
}

}  // namespace

int FindPlace(const std::string& path, FilePlace& place, OpenFolder& folder) {
  place = {};
  place.given = path;
  std::string target;
  const int err = LinkTarget(path, target);
  place.folder = FolderOf(err == 0 ? target : path);
  place.name = NameOf(err == 0 ? target : path);
  if (err != 0) return err;
  if (place.name.empty() || place.name == "." || place.name == "..") return EISDIR;
  if (const int openErr = folder.Open(place.folder)) return openErr;
  return folder.Identify(place.dev, place.ino);
}

}  // namespace clt::files
