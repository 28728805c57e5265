// What an open or a later save makes of a journal that a save in place of
// a file left beside it (see Journal.h).
#pragma once

#include <cstdint>
#include <string>
#include <sys/stat.h>

#include "platform/files/Folder.h"

namespace clt::files {

enum class Verdict {
  Gone,     // no file of that name in the folder
  Foreign,  // found by its name only, and not a journal of a save of this
            // file (no header naming it, or made by a user who may not
            // write it): no concern of this file, nothing is said
  NotUsed,  // not a journal that a save of this file made, or the file is
            // not a mixture that save can leave: both stay, the open says so
  Whole,    // the file holds the old or the new bytes whole: the journal
            // goes without a word where this user may, else it stays
  Mixture,  // each block holds the old or the new bytes: the old go back
};

// A journal of the file open as `fd` (status `file`), looked at by its name
// in the file's folder and on the file's device only, never through a link.
// It is trusted only where it is a regular file with one name, no larger
// than the header and twice `largestFile`, owned by a user who may write
// the file (its owner, root, or whoever its mode or ACL lets write it), and
// where its header names this file (its inode), old and new lengths of at
// most `largestFile`, one of them the file's length, and the checksums of
// the bytes that follow it. A journal that the file points to and that
// fails is NotUsed; one found by its name alone is Foreign until its header
// names this file, and is judged as if pointed to from there on.
class FoundJournal {
 public:
  FoundJournal(int fd, const struct stat& file, const OpenFolder& folder, std::string name, bool pointed,
               uint64_t largestFile);
  ~FoundJournal();
  FoundJournal(const FoundJournal&) = delete;
  FoundJournal& operator=(const FoundJournal&) = delete;

  Verdict What() const { return verdict_; }
  const std::string& Name() const { return name_; }
  // Its path as the file's path leads to it, for the user.
  std::string Path() const { return folder_.PathOf(name_); }
  // The old bytes (a Mixture's): 0 or the errno.
  int ReadOld(std::string& into) const;
  // The old bytes back into the file open as `fd`, open for writing and
  // locked (a Mixture's): 0 or the errno.
  int PutBack(int fd) const;
  // Removes the journal, while its name still leads to it, and the pointer
  // of the file open as `fd` where it names it, each where this user may;
  // what it may not stays as it is.
  void Drop(int fd) const;

 private:
  Verdict Look(int fd, const struct stat& file, bool pointed, uint64_t largestFile);
  const OpenFolder& folder_;
  std::string name_;
  int journal_ = -1;
  uint64_t oldSize_ = 0;
  Verdict verdict_ = Verdict::Gone;
};

}  // namespace clt::files
