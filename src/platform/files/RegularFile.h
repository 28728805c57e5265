// Opening a regular file by its name in an open folder, following no link
// and never waiting (a FIFO would wait for a writer, a device may act on
// the open), and telling whether the name still leads to a file that is
// open.
#pragma once

#include <string>
#include <sys/types.h>

namespace clt::files {

class OpenFolder;

// What a name leads to when it is not a regular file, in the user's words.
std::string NotARegularFile(mode_t mode);
// Opens the regular file `name` of `folder` with `flags`, without waiting
// and without following a link: the descriptor, or -1 with errno and
// `refused` set (errno ELOOP where the name is a symbolic link).
int OpenRegular(const OpenFolder& folder, const std::string& name, int flags, std::string& refused);
// Whether `name` in `folder` still leads to the file open as `fd` (a link
// never does).
bool SameFile(int fd, const OpenFolder& folder, const std::string& name);

}  // namespace clt::files
