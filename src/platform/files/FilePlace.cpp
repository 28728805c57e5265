#include "platform/files/FilePlace.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <deque>
#include <string>
#include <utility>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/FilePaths.h"
#include "platform/files/Folder.h"
#include "platform/files/SaveSteps.h"
#include "platform/files/UniqueFd.h"

namespace clt::files {

namespace {

constexpr int kMostLinks = 40;  // as many as the kernel follows in one path

// The names of `path` in order; empty ones (doubled and trailing slashes)
// left out.
std::deque<std::string> NamesOf(const std::string& path) {
  std::deque<std::string> names;
  for (size_t start = 0; start <= path.size();) {
    const size_t slash = std::min(path.find('/', start), path.size());
    if (slash > start) names.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return names;
}

// Takes `at` for the path that leads to the file: its folder and name are
// the place's. 0, or the errno of a path that leads to no file a save
// could write.
int Aim(FilePlace& place, const std::string& at) {
  place.folder = FolderOf(at);
  place.name = NameOf(at);
  if (place.name.empty() || place.name == "." || place.name == "..") return EISDIR;
  return at.size() >= PATH_MAX ? ENAMETOOLONG : 0;
}

// Whether a link of status `link` is followed where `trust` says: for
// writing, only a link this user or root made. Another user's is refused
// whatever it names, even a name beside it: once followed, what it leads
// to would be judged as if this user had chosen it.
bool MayFollow(LinkTrust trust, const struct stat& link) {
  return trust == LinkTrust::Any || link.st_uid == ::geteuid() || link.st_uid == 0;
}

// What the link open as `fd` (O_PATH) holds, read through that descriptor:
// 0 or the errno.
int ReadLink(int fd, std::string& target) {
  target.assign(PATH_MAX, '\0');
  const ssize_t n = ::readlinkat(fd, "", target.data(), target.size());
  if (n < 0) return errno;
  if (size_t(n) >= target.size()) return ENAMETOOLONG;
  target.resize(size_t(n));
  return target.empty() ? ENOENT : 0;
}

int OpenRoot(UniqueFd& folder) {
  folder.Reset(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
  return folder.Valid() ? 0 : errno;
}

}  // namespace

int FindPlace(const std::string& path, FilePlace& place, OpenFolder& folder, LinkTrust trust,
              std::string* refusedLink) {
  place = {};
  place.given = path;
  // `at` is the path that leads to the file, a link at its name replaced
  // by the link's target. `shown` is the walk's path to the folder it
  // stands in, for naming a link.
  std::string at = path;
  if (const int err = Aim(place, at)) return err;
  const bool absolute = !at.empty() && at[0] == '/';
  UniqueFd walked(::open(absolute ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!walked.Valid()) return errno;
  std::string shown = absolute ? "/" : "";
  std::deque<std::string> names = NamesOf(at);
  int links = 0;
  while (!names.empty()) {
    const std::string name = std::move(names.front());
    names.pop_front();
    if (name == ".") continue;
    const bool last = names.empty();
    UniqueFd next(::openat(walked.Get(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    const int openErr = next.Valid() ? 0 : errno;
    // A save's find has looked at its name: what the name leads to from
    // here on is read through the descriptor, whatever the name becomes.
    if (last && trust == LinkTrust::Trusted)
      if (const int err = RunStep(SaveStep::Find, [] { return 0; })) return err;
    struct stat st;
    // Nothing at the name yet (a new file), or what the save's own checks
    // name.
    if (openErr != 0 && last) break;
    if (openErr != 0) return openErr;
    if (::fstat(next.Get(), &st) != 0) return errno;
    if (S_ISLNK(st.st_mode)) {
      if (++links > kMostLinks) return ELOOP;
      // A refused link is not even read: nothing past it is looked at.
      if (!MayFollow(trust, st)) {
        if (refusedLink) *refusedLink = PathIn(shown, name);
        return EPERM;
      }
      std::string target;
      if (const int err = ReadLink(next.Get(), target)) return err;
      if (last) {
        // The link stays a link: a save writes to its target.
        at = target[0] == '/' ? target : FolderOf(at) + "/" + target;
        if (const int err = Aim(place, at)) return err;
      }
      if (target[0] == '/') {
        if (const int err = OpenRoot(walked)) return err;
        shown.assign(1, '/');
      }
      std::deque<std::string> spliced = NamesOf(target);
      names.insert(names.begin(), spliced.begin(), spliced.end());
      continue;
    }
    if (last) break;  // the file itself, of whatever kind: the save names it
    if (!S_ISDIR(st.st_mode)) return ENOTDIR;
    walked = std::move(next);
    shown = PathIn(shown, name);
  }
  if (const int err = folder.Adopt(place.folder, std::move(walked))) return err;
  return folder.Identify(place.dev, place.ino);
}

}  // namespace clt::files
