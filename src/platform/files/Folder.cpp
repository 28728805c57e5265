/*
 * Keeps a folder open by descriptor, so that the files in it are reached, listed and removed by
 * name relative to that descriptor rather than by path. Open or Adopt sets the descriptor, and
 * Reopen also checks that it is still the folder a FilePlace recorded. Where no descriptor is
 * held, Identify returns EBADF, Names returns nothing, RemoveIfStill returns false and Sync does
 * nothing.
 */
#include "platform/files/Folder.h"

#include <cerrno>
#include <utility>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/FilePlace.h"

namespace clt::files {

// O_PATH only needs permission to pass through the folder. On failure the old descriptor is
// dropped but the path is still kept, so later messages name the folder that failed.
int OpenFolder::Open(const std::string& path) {
  UniqueFd found(::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!found.Valid()) {
    const int err = errno;
    fd_.Reset();
    path_ = path;
    return err;
  }
  return Adopt(path, std::move(found));
}

// A folder this user may pass through but not list is still reached by
// name; it is not searched, and its changes are not flushed.
int OpenFolder::Adopt(const std::string& path, UniqueFd fd) {
  path_ = path;
  // An O_PATH descriptor cannot be read or flushed, so a readable one is opened through it. An
  // invalid `fd` sets errno to EBADF by hand, so the return below reports that instead of a stale
  // errno.
  fd_.Reset(fd.Valid() ? ::openat(fd.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC) : (errno = EBADF, -1));
  // EACCES means the folder may be passed through but not read, so the O_PATH descriptor is kept;
  // any other error leaves no descriptor.
  if (!fd_.Valid() && errno == EACCES) fd_ = std::move(fd);
  return fd_.Valid() ? 0 : errno;
}

int OpenFolder::Reopen(const FilePlace& place) {
  if (const int err = Open(place.folder)) return err;
  uint64_t dev = 0, ino = 0;
  if (const int err = Identify(dev, ino)) {
    fd_.Reset();
    return err;
  }
  // The path leading to a folder with a different device or inode than the one found earlier
  // counts as a moved folder, and nothing open is kept.
  if (dev == place.dev && ino == place.ino) return 0;
  fd_.Reset();
  return ESTALE;
}

int OpenFolder::Identify(uint64_t& dev, uint64_t& ino) const {
  struct stat st;
  if (!fd_.Valid()) return EBADF;
  if (::fstat(fd_.Get(), &st) != 0) return errno;
  dev = uint64_t(st.st_dev);
  ino = uint64_t(st.st_ino);
  return 0;
}

std::vector<std::string> OpenFolder::Names(bool (*keep)(const std::string&, const std::string&),
                                           const std::string& arg) const {
  std::vector<std::string> names;
  // A second descriptor is opened because closedir closes the one it was given, and fd_ must stay
  // open.
  UniqueFd listed(fd_.Valid() ? ::openat(fd_.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1);
  if (!listed.Valid()) return names;
  DIR* dir = ::fdopendir(listed.Get());
  if (dir == nullptr) return names;
  listed.Release();  // the stream closes it
  while (const struct dirent* e = ::readdir(dir))
    if (keep(e->d_name, arg)) names.emplace_back(e->d_name);
  ::closedir(dir);
  return names;
}

bool OpenFolder::RemoveIfStill(const std::string& name, int fd) const {
  struct stat st;
  return fd >= 0 && ::fstat(fd, &st) == 0 && RemoveIfStill(name, uint64_t(st.st_dev), uint64_t(st.st_ino));
}

bool OpenFolder::RemoveIfStill(const std::string& name, uint64_t dev, uint64_t ino) const {
  struct stat now;
  // Only a name that still leads to the same device and inode is unlinked, without following a
  // link. A name reused by another file meanwhile is left alone and gives false.
  return fd_.Valid() && ::fstatat(fd_.Get(), name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
         uint64_t(now.st_dev) == dev && uint64_t(now.st_ino) == ino && ::unlinkat(fd_.Get(), name.c_str(), 0) == 0;
}

void OpenFolder::Sync() const {
  if (fd_.Valid()) ::fsync(fd_.Get());
}

}  // namespace clt::files
