// An open of a file that other processes may be saving: a shared lock for
// as long as it reads, and what it makes of the journals of saves of the
// file that ended part-way (see JournalSearch.h).
#pragma once

#include <string>

#include "platform/files/FileAccess.h"
#include "platform/files/FilePlace.h"

namespace clt::files {

struct SharedOpen {
  int fd = -1;         // the file, open for reading and locked; -1: read `bytes`
  std::string bytes;   // the old bytes of an interrupted save, from its journal,
                       // or, where no lock could be held, the file's bytes
  std::string notice;  // what the open did about a journal, for the user
  FilePlace place;     // where the file is: where its saves go
};

// Opens the regular file at `path` to read it, never waiting for a pipe or
// a device, and waiting for a save that holds the file up to the lock wait.
// The links of `path`, every one, are followed here, once (FilePlace.h,
// LinkTrust::Any: the user reads what they chose); the file and what lies
// beside it are then reached through its folder's descriptor.
// Of the journals beside the file (the one its pointer names, and those
// whose header names it):
// - none: the file as it stands, silently (a pointer to nothing goes where
//   this user may, where the file has no other name);
// - the file holds its old or its new bytes whole: the file, silently (the
//   journal and the pointer go where this user may);
// - the file is its mixture: the old bytes go back into the file, told;
//   where this user may not write the file, it is on a read-only drive, or
//   no lock can be held on it, the old bytes are read from the journal and
//   both stay, told;
// - anything else (not a journal of a save of this file, or not a mixture it
//   can leave): the file as it stands, both left, told in one line.
// A pointer that is not the name of a journal, or that names none beside
// this name of a file with several names, is told of and left. Where no
// lock can be held, nothing at all is changed, and the file's bytes are
// read once into memory (as many as `access` lets a file have, and one
// more): the journals are judged against them, and they are what is read,
// once the file is seen to hold them still after; where it does not (a
// save wrote it meanwhile), they are read again, a few times at most, then
// the open fails saying that another user is saving the file.
// Throws EInOutError, "ファイル「path」を開けません: " and the reason.
SharedOpen OpenShared(const std::string& path, const FileAccess& access);

}  // namespace clt::files
