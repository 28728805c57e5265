// The extended attribute of a file (which every name of it shares) that
// points to the journal of a save in place of it while the save runs.
#pragma once

#include <string>

namespace clt::files {

// The attribute that points to the journal: its name, in the folder of
// the name that the save went through.
constexpr const char* kJournalPointer = "user.clt.journal";

// Points the file open as `fd` to its journal `name` (beside the name the
// save went through), on the disk: 0 or the errno.
int PointTo(int fd, const std::string& name);
// Takes the pointer away where it still names `name` and this user may.
void Unpoint(int fd, const std::string& name);
// What the pointer of the file open as `fd` holds; empty where none.
std::string JournalPointedTo(int fd);

}  // namespace clt::files
