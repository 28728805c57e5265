#include "platform/files/JournalSearch.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include "platform/files/BesideFile.h"
#include "platform/files/FilePaths.h"
#include "platform/files/Journal.h"

namespace clt::files {

namespace {

// The names in the folder open as `folder` that start with `prefix` and
// have the form of a save's file beside a target; none where the folder
// cannot be read.
std::vector<std::string> BesideNames(int folder, const std::string& prefix) {
  std::vector<std::string> names;
  const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listed < 0) return names;
  DIR* dir = ::fdopendir(listed);
  if (dir == nullptr) {
    ::close(listed);
    return names;
  }
  while (const struct dirent* e = ::readdir(dir)) {
    const std::string name = e->d_name;
    if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0 && IsBesideName(name))
      names.push_back(name);
  }
  ::closedir(dir);
  return names;
}

}  // namespace

JournalSearch::JournalSearch(int fd, const std::string& target, uint64_t largestFile) : folder_(FolderOf(target)) {
  pointerText_ = JournalPointedTo(fd);
  struct stat file, named;
  // The folder must hold this very file under the target's name: the
  // journals beside it are this file's only then.
  const bool here = folder_.Fd() >= 0 && ::fstat(fd, &file) == 0 &&
                    ::fstatat(folder_.Fd(), NameOf(target).c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
                    named.st_dev == file.st_dev && named.st_ino == file.st_ino;
  if (!pointerText_.empty()) {
    if (!IsBesideName(pointerText_)) {
      pointer_ = PointerState::NotAName;
    } else if (here) {
      auto pointed = std::make_unique<FoundJournal>(fd, file, folder_, pointerText_, true, largestFile);
      if (pointed->What() != Verdict::Gone) {
        pointer_ = PointerState::Beside;
        journals_.push_back(std::move(pointed));
      } else {
        pointer_ = file.st_nlink > 1 ? PointerState::Elsewhere : PointerState::Gone;
      }
    }
  }
  if (!here) return;
  for (const std::string& name : BesideNames(folder_.Fd(), BesidePrefix(target))) {
    if (pointer_ == PointerState::Beside && name == pointerText_) continue;
    auto found = std::make_unique<FoundJournal>(fd, file, folder_, name, false, largestFile);
    if (found->What() != Verdict::Gone && found->What() != Verdict::Foreign) journals_.push_back(std::move(found));
  }
}

const FoundJournal* JournalSearch::Mixture() const {
  for (const auto& j : journals_)
    if (j->What() == Verdict::Mixture) return j.get();
  return nullptr;
}

void JournalSearch::DropGonePointer(int fd) const {
  if (pointer_ == PointerState::Gone) Unpoint(fd, pointerText_);
}

}  // namespace clt::files
