#include "platform/files/JournalSearch.h"

#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

#include "platform/files/BesideFile.h"
#include "platform/files/JournalPointer.h"

namespace clt::files {

JournalSearch::JournalSearch(int fd, const OpenFolder& folder, const std::string& fileName, uint64_t largestFile,
                             const std::string* bytes)
    : folder_(folder) {
  pointerText_ = JournalPointedTo(fd);
  struct stat file;
  const bool here = Here(fd, fileName, file);
  JournaledFile journaled(fd, file, bytes);
  if (!pointerText_.empty()) {
    if (!IsBesideName(pointerText_)) {
      pointer_ = PointerState::NotAName;
    } else if (here) {
      auto pointed = std::make_unique<FoundJournal>(journaled, folder_, pointerText_, true, largestFile);
      if (pointed->What() != Verdict::Gone) {
        pointer_ = PointerState::Beside;
        journals_.push_back(std::move(pointed));
      } else {
        pointer_ = file.st_nlink > 1 ? PointerState::Elsewhere : PointerState::Gone;
      }
    }
  }
  if (!here) return;
  // Every save's name in the folder, not only this name's: a project
  // renamed within its folder since the kill finds its journal by the
  // header alone, where no pointer leads to it.
  const auto anySave = [](const std::string& name, const std::string&) { return IsBesideName(name); };
  for (const std::string& name : folder_.Names(anySave, {})) {
    if (pointer_ == PointerState::Beside && name == pointerText_) continue;
    auto found = std::make_unique<FoundJournal>(journaled, folder_, name, false, largestFile);
    if (found->What() != Verdict::Gone && found->What() != Verdict::Foreign) journals_.push_back(std::move(found));
  }
  // The one pointed to first, then the newest. Others may plant any number
  // of files whose headers name this file: only the first few are read
  // past their headers, the rest are not used.
  std::stable_sort(journals_.begin() + (pointer_ == PointerState::Beside ? 1 : 0), journals_.end(),
                   [](const auto& a, const auto& b) { return a->NewerThan(*b); });
  Judge(journaled);
}

JournalSearch::JournalSearch(int fd, const OpenFolder& folder, const std::string& fileName,
                             const std::string& journal, uint64_t largestFile)
    : folder_(folder) {
  struct stat file;
  if (!Here(fd, fileName, file)) return;
  JournaledFile journaled(fd, file);
  auto found = std::make_unique<FoundJournal>(journaled, folder_, journal, true, largestFile);
  if (found->What() != Verdict::Gone) journals_.push_back(std::move(found));
  Judge(journaled);
}

bool JournalSearch::Here(int fd, const std::string& name, struct stat& file) const {
  struct stat named;
  return folder_.Fd() >= 0 && ::fstat(fd, &file) == 0 &&
         ::fstatat(folder_.Fd(), name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == file.st_dev &&
         named.st_ino == file.st_ino;
}

void JournalSearch::Judge(JournaledFile& file) const {
  std::vector<FoundJournal*> judged;
  for (const auto& journal : journals_)
    if (journal->ToJudge() && judged.size() < kJudgedJournals) judged.push_back(journal.get());
  FoundJournal::Judge(file, judged);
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
