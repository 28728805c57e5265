// A save that never damages the old file, whichever way it goes: the checks
// before anything is spent on the contents, the lock on the target, what an
// earlier save left beside it, and the choice between replacing the file
// and saving into it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/files/BesideFile.h"
#include "platform/files/FileAccess.h"
#include "platform/files/FilePlace.h"
#include "platform/files/Folder.h"
#include "platform/files/SaveFailure.h"
#include "platform/files/UniqueFd.h"

namespace clt {

// Writes bytes to `path` as FileSave does; the place it wrote to.
FilePlace CommitFileBytes(const std::string& bytes, const std::string& path, const FileAccess& access = {});
// Writes bytes to the file at `place`, found before, as FileSave does.
void CommitFileBytes(const std::string& bytes, const FilePlace& place, const FileAccess& access = {});

// The new contents of a file, saved so that a failed save never damages the
// old one. The file is found once (FilePlace.h): from a path, or at a
// place found before (by the open of the file). A path is a name chosen
// for writing: a symbolic link, at the name or as a folder on the way, is
// followed only where this user or root made it; another user's link,
// whatever it names, is named and nothing is written anywhere. A name that
// leads to a link as the save looks at it, after the find saw a file or
// nothing there, is found again, a few times at most; a name that changes
// every time is said to have, and nothing is written.
// From there on the file is reached only through its folder's descriptor,
// by its name, and no link is followed: where the name leads to a link or
// to anything but a regular file, or the place's folder is no longer the
// one found, nothing is written anywhere and the message points to
// 名前を付けて保存. A regular file that took the name meanwhile (another
// user's replacing save) is saved into.
//
// Refused at once, the old file untouched: a target that is not a regular
// file (a pipe, a device, a folder), a read-only one, one this user may not
// write, one with the append-only or immutable attribute, and a folder
// where this user may not make a file beside the target (the message names
// the folder).
//
// Two ways, chosen per save (see SaveReplacing.h and SaveInPlace.h):
// - Replacing: a new file beside the target takes the old file's mode,
//   owner, group and extended attributes (its ACL, user.*, and security.*
//   where this user may set them), and is renamed over the target.
// - In place, for a file with more than one name, or whose owner, group or
//   extended attributes the replacement could not keep (another member's
//   file in a shared folder): through a journal (Journal.h).
//
// The commit holds an exclusive lock on the target, on a descriptor open
// for writing, from before the first byte is written into it, or before
// the rename, until the new bytes are on the disk and every file the save
// made beside the target is gone; opens hold a shared one while they read
// (Cp932Reader). A lock held by another process for longer than a few
// seconds fails the save. Under the lock, the journals of the target are
// looked at first (JournalSearch.h; a save in place that ended part-way:
// its old bytes go back, silently, where the file is its mixture), and what
// saves killed part-way left beside the target, other than journals, is
// removed. Where no lock can be held, a save may be running beside this
// one: no journal and nothing beside the target is touched, and a save in
// place reads the file back and writes its text again where the other
// wrote meanwhile (SaveInPlace.h).
//
// Every failure throws EInOutError: `failure` followed by the reason; nothing
// is left beside the target but a journal that the message names (a save in
// place that could not put the old bytes back or, holding no lock, make the
// file hold its text). A write past the file-size limit fails with
// EFBIG, named, once StartUpProcess has turned the signal off.
class FileSave {
 public:
  // Makes the new file: a target that cannot be written fails here, before
  // anything is spent on the contents.
  FileSave(const std::string& path, std::string failure, const FileAccess& access = {});
  FileSave(const FilePlace& place, std::string failure, const FileAccess& access = {});
  ~FileSave();
  FileSave(const FileSave&) = delete;
  FileSave& operator=(const FileSave&) = delete;

  // Where the file is.
  const FilePlace& Place() const { return place_; }
  // Writes the bytes, flushes them to the disk and puts them in place; once only.
  void Commit(std::string_view bytes);

 private:
  FileSave(std::string failure, const FileAccess& access);
  // The checks and the new file, once the folder is open: false, with
  // nothing made, where a name chosen for writing leads to a link now
  // (changed since it was found: it is found again).
  bool Prepare();
  files::SaveFailure Failure() const { return {failure_, place_.Path()}; }
  // A name that leads to a link, or a folder that moved: nothing is written.
  [[noreturn]] void FailSwapped(const std::string& what) const;
  // The name no longer leads to a file that OpenRegular opens (`err` its
  // errno, `refused` its words).
  [[noreturn]] void FailNotOpened(const std::string& refused, int err) const;
  // Takes the exclusive lock on the target (following a replacement made
  // meanwhile), deals with its journal and removes leftovers beside it.
  void LockTarget();
  void DealWithJournal();
  // Removes what this save made beside the target, then lets the lock go.
  void Release();

  std::string failure_;
  FileAccess access_;
  FilePlace place_;
  files::OpenFolder folder_;
  std::optional<files::BesideFile> tmp_;  // replacing: the new file
  files::UniqueFd lockFd_;  // the target, open for writing (in place: and reading)
  bool foundBefore_ = false;  // at a place found by the open, not by a path
  bool lockHeld_ = false;
  bool inPlace_ = false;
  bool committed_ = false;
  unsigned mode_ = 0;  // of a replacement
};

}  // namespace clt
