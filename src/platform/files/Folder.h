// The folder a file lies in: what lies beside the file (a save's journal,
// its temporary files) is reached through a descriptor of the folder alone,
// by name, never by a path that links could lead elsewhere.
#pragma once

#include <string>
#include <vector>

namespace clt::files {

// Makes a new, removed or renamed name in the folder durable.
void SyncFolder(const std::string& folder);

// The folder of a file, open for as long as this lives.
class OpenFolder {
 public:
  // Opens `path`, the folder as the file's path leads to it (its links
  // followed, as the user's path goes); Fd() is -1 where it cannot be.
  explicit OpenFolder(std::string path);
  ~OpenFolder();
  OpenFolder(const OpenFolder&) = delete;
  OpenFolder& operator=(const OpenFolder&) = delete;

  int Fd() const { return fd_; }
  // The folder's path, for the user's messages only.
  const std::string& Path() const { return path_; }
  std::string PathOf(const std::string& name) const { return path_ + "/" + name; }
  // Makes a change of its names durable.
  void Sync() const;
  // Removes `name` while it still leads to the file open as `fd`: whether
  // it did.
  bool RemoveIfStill(const std::string& name, int fd) const;
  // The names in it that `keep` keeps; none where it cannot be listed.
  std::vector<std::string> Names(bool (*keep)(const std::string& name, const std::string& arg),
                                 const std::string& arg) const;

 private:
  std::string path_;
  int fd_ = -1;
};

}  // namespace clt::files
