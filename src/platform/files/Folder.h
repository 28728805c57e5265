// The folder a file lies in: the file itself and what lies beside it (a
// save's journal, its temporary files) are reached through a descriptor of
// the folder alone, by name, never by a path that links could lead
// elsewhere.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/files/FilePaths.h"
#include "platform/files/UniqueFd.h"

namespace clt::files {

struct FilePlace;

// A folder, open for as long as this lives.
class OpenFolder {
 public:
  OpenFolder() = default;
  OpenFolder(const OpenFolder&) = delete;
  OpenFolder& operator=(const OpenFolder&) = delete;

  // Opens the folder at `path` (its links followed, as the user's path
  // goes): 0 or the errno.
  int Open(const std::string& path);
  // Takes the folder open as `fd` (to pass through, O_PATH) that a walk of
  // `path` ended in, never opening the path again: 0 or the errno.
  int Adopt(const std::string& path, UniqueFd fd);
  // Opens the folder of `place` again: 0, the errno, or ESTALE where its
  // path leads to another folder now (moved, or replaced by a link).
  int Reopen(const FilePlace& place);
  // The open folder's device and inode: 0 or the errno.
  int Identify(uint64_t& dev, uint64_t& ino) const;

  int Fd() const { return fd_.Get(); }
  // The folder's path, for the user's messages only.
  const std::string& Path() const { return path_; }
  std::string PathOf(const std::string& name) const { return PathIn(path_, name); }
  // Makes a change of its names durable.
  void Sync() const;
  // Removes `name` while it still leads to the file open as `fd`, or to
  // the file of device `dev` and inode `ino`: whether it did.
  bool RemoveIfStill(const std::string& name, int fd) const;
  bool RemoveIfStill(const std::string& name, uint64_t dev, uint64_t ino) const;
  // The names in it that `keep` keeps; none where it cannot be listed.
  std::vector<std::string> Names(bool (*keep)(const std::string& name, const std::string& arg),
                                 const std::string& arg) const;

 private:
  std::string path_;
  UniqueFd fd_;
};

}  // namespace clt::files
