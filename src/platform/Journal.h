// The journal of a save in place: before the first byte of the file is
// overwritten, its old bytes and the new ones are written beside it after a
// header that names the file, and an extended attribute of the file (which
// every name of it shares) points to the journal until the new bytes are on
// the disk. And what an open or a later save makes of the journal that a
// file points to.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/types.h>

namespace clt::files {

// The attribute that points to the journal (its path from the root).
constexpr const char* kJournalPointer = "user.clt.journal";

// ---- the save ----

// The header, the old bytes of the file open as `fd` (whose status is
// `st`) and `newBytes` into `journal`, flushed: 0 or the errno. `oldSize`
// gets the old bytes' length.
int WriteJournal(int journal, int fd, const struct stat& st, std::string_view newBytes, off_t& oldSize);
// The old bytes of `journal` back into `fd`, cut to their length and
// flushed: 0 or the errno.
int PutBackFrom(int journal, int fd, off_t oldSize);
// Points the file open as `fd` to the journal at `absolutePath`, on the
// disk: 0 or the errno.
int PointTo(int fd, const std::string& absolutePath);
// Takes the pointer away where it still points to `absolutePath` and this
// user may.
void Unpoint(int fd, const std::string& absolutePath);
// Where the file open as `fd` points to; empty where it points nowhere.
std::string JournalPointedTo(int fd);
// Whether the file open as `fd` is a journal made for a file other than
// the one whose status is `file`.
bool IsJournalOfAnother(int fd, const struct stat& file);

// ---- an open, or a later save ----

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

// ---- what the user is told ----

std::string RestoredNotice(const std::string& path, const std::string& journal);
// The user may not write the file (or it lies on a read-only drive): the
// old bytes were read from the journal.
std::string OpenedFromJournalNotice(const std::string& path, const std::string& journal, bool readOnlyDrive);
std::string NotUsedNotice(const std::string& path, const std::string& journal);
// Why the journal's old bytes could not be put back, naming it.
std::string RollBackFailed(const std::string& journal, int err);

}  // namespace clt::files
