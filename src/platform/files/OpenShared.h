// An open of a file that other processes may be saving: a shared lock for
// as long as it reads, and what it makes of the journal that the file
// points to (see Journal.h).
#pragma once

#include <string>

#include "platform/files/FileAccess.h"

namespace clt::files {

struct SharedOpen {
  int fd = -1;         // the file, open for reading and locked; -1: read `bytes`
  std::string bytes;   // the old bytes of an interrupted save, from its journal
  std::string notice;  // what the open did about a journal, for the user
};

// Opens the regular file at `path` to read it, never waiting for a pipe or
// a device, and waiting for a save that holds the file up to the lock wait.
// Where the file points to a journal:
// - none, or a journal that is gone: the file as it stands, silently (a
//   pointer to nothing goes where this user may);
// - the file holds its old or its new bytes whole: the file, silently (the
//   journal and the pointer go where this user may);
// - the file is its mixture: the old bytes go back into the file, told;
//   where this user may not write the file (or it is on a read-only drive),
//   the old bytes are read from the journal and both stay, told;
// - anything else (not a journal of a save of this file, or not a mixture it
//   can leave): the file as it stands, both left, told in one line.
// Throws EInOutError, "ファイル「path」を開けません: " and the reason.
SharedOpen OpenShared(const std::string& path, const FileAccess& access);

}  // namespace clt::files
