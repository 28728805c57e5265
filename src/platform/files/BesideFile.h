// The files that a save makes beside its target, ".NAME~XXXXXX": the new
// file of a replacing save, the journal of a save in place.
#pragma once

#include <string>
#include <sys/types.h>

namespace clt::files {

// The template (for mkostemp) of such a name beside `target`. A name too
// long for it keeps its start and gets a hash of the whole.
std::string BesideTemplate(const std::string& target);
// ".NAME~": the start of every such name beside `target`.
std::string BesidePrefix(const std::string& target);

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

}  // namespace clt::files
