#include "platform/files/FilePaths.h"

#include <cerrno>
#include <climits>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/InOutError.h"

namespace clt::files {

std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file that a save to `path` replaces: a symbolic link is followed to
// its target (which may not exist yet), so the link stays a link.
std::string SaveTarget(const std::string& path, const std::string& failure) {
  std::string at = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
    std::string target(PATH_MAX, '\0');
    const ssize_t n = ::readlink(at.c_str(), target.data(), target.size());
    if (n < 0) throw EInOutError(failure + IoReasonText(errno));
    target.resize(size_t(n));
    at = (!target.empty() && target[0] == '/') ? target : FolderOf(at) + "/" + target;
  }
  throw EInOutError(failure + IoReasonText(ELOOP));
}

}  // namespace clt::files
