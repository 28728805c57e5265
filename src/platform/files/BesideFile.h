// The files that a save makes beside its target, ".NAME~XXXXXX": the new
// file of a replacing save, the journal of a save in place.
#pragma once

#include <string>

#include "platform/files/UniqueFd.h"

namespace clt::files {

class OpenFolder;

// ".NAME~": the start of every such name beside the file `name`, followed
// by six letters or digits. A name too long for it keeps its start and gets
// a hash of the whole.
std::string BesidePrefix(const std::string& name);
// Whether `name` has the form of the name of a save's file beside its
// target, ".NAME~XXXXXX": no folder in it, nothing but a name.
bool IsBesideName(const std::string& name);
// Whether `name` is such a name beside the file whose name starts `prefix`
// (its BesidePrefix).
bool IsBesideNameWith(const std::string& name, const std::string& prefix);

// One such file, open for writing and locked while it is open, so that no
// other save takes it for a leftover; removed as this goes unless kept. It
// is made, renamed and removed through a descriptor of the file's folder.
class BesideFile {
 public:
  BesideFile() = default;
  ~BesideFile();
  BesideFile(BesideFile&& other) noexcept;
  BesideFile& operator=(BesideFile&&) = delete;
  BesideFile(const BesideFile&) = delete;

  // Makes the file beside the file `name` of `folder`: 0 or the errno.
  int Create(const OpenFolder& folder, const std::string& name);
  int Fd() const { return fd_.Get(); }
  // Its name in the folder, and its path as the file's path leads to it
  // (for the user's messages).
  const std::string& Name() const { return name_; }
  std::string Path() const;
  // The file stays on the disk (it holds the only whole old bytes).
  void Keep() { keep_ = true; }
  // Removes it now: 0 or the errno.
  int Remove();
  // Renames it over the file `name` beside it: 0 or the errno.
  int RenameOver(const std::string& name);
  // Makes the folder's change of names durable.
  void SyncFolder() const;

 private:
  std::string folderPath_, name_;  // name_ empty: nothing on the disk
  UniqueFd folder_;
  UniqueFd fd_;
  bool keep_ = false;
};

}  // namespace clt::files
