// What an open or a later save makes of a journal that a save in place of
// a file left beside it (see Journal.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>
#include <sys/stat.h>

#include "platform/files/Folder.h"
#include "platform/files/Journal.h"
#include "platform/files/JournaledFile.h"
#include "platform/files/UniqueFd.h"

namespace clt::files {

enum class Verdict {
  Gone,     // no file of that name in the folder
  Foreign,  // found by its name only, and not a journal of a save of this
            // file (no header naming it, or made by a user who may not
            // write it): no concern of this file, nothing is said
  NotUsed,  // not a journal that a save of this file made, the file is not
            // a mixture that save can leave, or it was not judged (more of
            // them name the file than are judged): both stay, the open says so
  Whole,    // the file holds the old or the new bytes whole: the journal
            // goes without a word where this user may, else it stays
  Mixture,  // each block holds the old or the new bytes: the old go back
};

// A journal of `file`, looked at by its name in the file's folder and on
// the file's device only, never through a link. It is trusted only where
// it is a regular file with one name, no larger than the header and twice
// `largestFile`, owned by a user who may write the file, and where its
// header names this file (its inode), old and new lengths of at most
// `largestFile`, one of them the file's length (the larger, for a mixture:
// a save makes a longer file longer first, and cuts a shorter one last),
// and the checksums of the bytes that follow it. A journal that the file
// points to and that fails is NotUsed; one found by its name alone is
// Foreign until its header names this file, and is judged as if pointed to
// from there on.
//
// Looking at it reads its header only and keeps no descriptor; only Judge
// reads past it, so that files that others plant cost no more than their
// headers and hold no descriptor unless judged.
class FoundJournal {
 public:
  FoundJournal(JournaledFile& file, const OpenFolder& folder, std::string name, bool pointed, uint64_t largestFile);
  FoundJournal(const FoundJournal&) = delete;
  FoundJournal& operator=(const FoundJournal&) = delete;

  // Whether its header names this file, with lengths the file can have as
  // it stands: it is NotUsed until Judge says otherwise.
  bool ToJudge() const { return toJudge_; }
  // Whether it was changed after `other` (its name the tie-break).
  bool NewerThan(const FoundJournal& other) const;
  // Judges `journals` (each to judge) against `file` together, each opened
  // again by its name and NotUsed unless it is the file looked at: the file
  // is read once for all of them, each one's old bytes once (past the
  // file's length only where the file may be its new bytes whole), and its
  // new bytes only where the file is not its old bytes and may still be its
  // mixture. Only a Mixture's stays open.
  static void Judge(JournaledFile& file, const std::vector<FoundJournal*>& journals);

  Verdict What() const { return verdict_; }
  const std::string& Name() const { return name_; }
  // Its path as the file's path leads to it, for the user.
  std::string Path() const { return folder_.PathOf(name_); }
  // The old bytes (a Mixture's): 0, the errno, or ESTALE where they are
  // not the ones judged (the journal was written since).
  int ReadOld(std::string& into) const;
  // The old bytes back into the file open as `fd`, open for writing and
  // locked (a Mixture's): 0 or the errno.
  int PutBack(int fd) const;
  // Removes the journal, while its name still leads to the file looked at,
  // and the pointer of the file open as `fd` where it names it, each where
  // this user may; what it may not stays as it is.
  void Drop(int fd) const;

 private:
  struct Weighing;
  Verdict Look(JournaledFile& file, bool pointed, uint64_t largestFile);
  bool IsTheOneLookedAt(const struct stat& st) const;
  bool Reopen();
  void WeighChunk(Weighing& w, const char* now, uint64_t at, uint64_t n, std::string& old, std::string& neu) const;
  bool SumNewTo(Weighing& w, uint64_t end) const;
  Verdict Weigh(Weighing& w, uint32_t fileSum) const;
  const OpenFolder& folder_;
  std::string name_;
  UniqueFd journal_;  // open while judged, and after only where a Mixture
  uint64_t dev_ = 0, ino_ = 0, size_ = 0;  // the journal's, as looked at
  JournalHeader header_;
  uint64_t fileSize_ = 0;
  struct timespec changed_ {};
  bool toJudge_ = false;
  Verdict verdict_ = Verdict::Gone;
};

}  // namespace clt::files
