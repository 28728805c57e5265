// What an open or a later save makes of the journal that a save in place
// of a file left (see Journal.h).
#pragma once

#include <cstdint>
#include <string>

namespace clt::files {

enum class Verdict {
  None,     // no pointer: the file stands
  Gone,     // a pointer to no file: the pointer goes where this user may
  NotUsed,  // not a journal that a save of this file made, or the file is
            // not a mixture that save can leave: both stay, the open says so
  Whole,    // the file holds the old or the new bytes whole: the journal
            // goes without a word where this user may, else it stays
  Mixture,  // each block holds the old or the new bytes: the old go back
};

// The journal that a file points to, looked at: a journal is trusted only
// where it is a regular file with one name, opened without following a
// link, no larger than the header and twice `largestFile`, owned by a user
// who may write the file (its owner, root, or whoever its mode or ACL lets
// write it), and where its header names this file (device and inode), old
// and new lengths of at most `largestFile`, one of them the file's length,
// and the checksums of the bytes that follow it.
class FoundJournal {
 public:
  FoundJournal(int fd, uint64_t largestFile);
  ~FoundJournal();
  FoundJournal(const FoundJournal&) = delete;
  FoundJournal& operator=(const FoundJournal&) = delete;

  Verdict What() const { return verdict_; }
  // Its path, as the file points to it.
  const std::string& Path() const { return path_; }
  // The old bytes (a Mixture's): 0 or the errno.
  int ReadOld(std::string& into) const;
  // The old bytes back into the file open as `fd`, open for writing and
  // locked (a Mixture's): 0 or the errno.
  int PutBack(int fd) const;
  // Removes the journal and the pointer of the file open as `fd`, each
  // where this user may; what it may not stays as it is.
  void Drop(int fd) const;

 private:
  Verdict Look(int fd, uint64_t largestFile);
  std::string path_;
  int journal_ = -1;
  uint64_t oldSize_ = 0;
  Verdict verdict_ = Verdict::None;
};

}  // namespace clt::files
