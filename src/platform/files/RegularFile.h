// Opening a regular file without waiting (a FIFO would wait for a writer,
// a device may act on the open), and telling whether a path still leads to
// a file that is open.
#pragma once

#include <string>
#include <sys/types.h>

namespace clt::files {

// What a path names when it is not a regular file, in the user's words.
std::string NotARegularFile(mode_t mode);
// Opens a regular file without waiting; -1, errno and `refused` set, else.
int OpenRegular(const std::string& path, int flags, std::string& refused);
// Whether `path` still names the file open as `fd`.
bool SameFile(int fd, const std::string& path);

}  // namespace clt::files
