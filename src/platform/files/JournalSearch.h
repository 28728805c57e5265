// Where an open or a save looks for the journals of a file: the one that
// the file's pointer names, and every ".NAME~XXXXXX" in the file's folder
// (under any name) whose header names it (a file system without user attributes, a pointer that
// could not be written, or a folder reached by another path since loses
// nothing). Only the file's own folder is looked in, through a descriptor.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include <sys/stat.h>

#include "platform/files/Folder.h"
#include "platform/files/FoundJournal.h"
#include "platform/files/JournaledFile.h"

namespace clt::files {

enum class PointerState {
  None,       // no pointer
  Beside,     // names a file beside this name: the first of the journals
  NotAName,   // not the name of a save's file beside a file (a path, say):
              // no journal; named, and left
  Elsewhere,  // names no file here, and the file has names in other
              // folders, beside one of which it may lie: named, and left
  Gone,       // names no file here, and the file has no other name: the
              // save ended after removing it; the pointer goes silently
};

// How many journals of a file an open or a save reads past their headers
// at the most: the one pointed to, then the newest; the rest are NotUsed.
constexpr size_t kJudgedJournals = 8;

class JournalSearch {
 public:
  // The journals of the file open as `fd` for reading, whose name in
  // `folder` (which outlives this) is `name`; nothing is found where the
  // name no longer leads to it. Where given `bytes` (which outlive this),
  // the file's bytes as an open read them: they are judged.
  JournalSearch(int fd, const OpenFolder& folder, const std::string& name, uint64_t largestFile,
                const std::string* bytes = nullptr);
  // The journal named `journal` alone, judged as one pointed to, and no
  // pointer: an open about to put its old bytes back judges it again under
  // its exclusive lock, reading that journal and the file, no other.
  JournalSearch(int fd, const OpenFolder& folder, const std::string& name, const std::string& journal,
                uint64_t largestFile);
  JournalSearch(const JournalSearch&) = delete;
  JournalSearch& operator=(const JournalSearch&) = delete;

  PointerState Pointer() const { return pointer_; }
  const std::string& PointerText() const { return pointerText_; }
  // The journal pointed to first (where it is Beside), then those found by
  // their names and headers, the newest first; none of them Gone or Foreign.
  const std::vector<std::unique_ptr<FoundJournal>>& Journals() const { return journals_; }
  // The first journal of a mixture, or nullptr.
  const FoundJournal* Mixture() const;
  // Takes a Gone pointer away, where this user may.
  void DropGonePointer(int fd) const;

 private:
  // Whether `folder` holds this very file under `name`: the journals beside
  // it are this file's only then.
  bool Here(int fd, const std::string& name, struct stat& file) const;
  // Judges the first few of those to judge, together.
  void Judge(JournaledFile& file) const;
  const OpenFolder& folder_;
  PointerState pointer_ = PointerState::None;
  std::string pointerText_;
  std::vector<std::unique_ptr<FoundJournal>> journals_;
};

}  // namespace clt::files
