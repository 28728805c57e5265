// The files that a save makes beside its target, ".NAME~XXXXXX" (the new
// file of a replacing save, the journal of a save in place), and the
// removal of those that a save killed part-way left.
#pragma once

#include <string>
#include <sys/types.h>

namespace clt::files {

// The template (for mkostemp) of such a name beside `target`. A name too
// long for it keeps its start and gets a hash of the whole.
std::string BesideTemplate(const std::string& target);

// One such file, open for writing and locked while it is open, so that no
// other save takes it for a leftover; removed as this goes unless kept.
class BesideFile {
 public:
  BesideFile() = default;
  ~BesideFile();
  BesideFile(BesideFile&& other) noexcept;
  BesideFile& operator=(BesideFile&&) = delete;
  BesideFile(const BesideFile&) = delete;

  // Makes the file beside `target`: 0 or the errno.
  int Create(const std::string& target);
  int Fd() const { return fd_; }
  bool Made() const { return !path_.empty(); }
  // The name, as the target's path leads to it; and from the root, links
  // in its folder's path resolved.
  const std::string& Path() const { return path_; }
  std::string AbsolutePath() const;
  // The file stays on the disk (it holds the only whole old bytes).
  void Keep() { keep_ = true; }
  // Removes it now: 0 or the errno.
  int Remove();
  // The name is no longer this file's (renamed over the target).
  void Renamed();

 private:
  std::string path_;
  int fd_ = -1;
  bool keep_ = false;
};

// Removes the files that saves of the file at `target` (open as `fd`,
// locked exclusively) left beside it: names of the template that no live
// save holds, that this user may open and remove, made by a user who may
// write the file, other than the journal that the file points to and than
// journals of other files.
void RemoveLeftovers(const std::string& target, int fd);

}  // namespace clt::files
