// The extended attributes that a replacing save carries over from the old
// file to the new one (its ACL among them).
#pragma once

#include <string>
#include <vector>

namespace clt::files {

// The names of the extended attributes of the file open as `fd`: false
// where they cannot be listed. A file system without them has none.
bool AttributeNames(int fd, std::vector<std::string>& names);
// Every extended attribute of the file open as `from` onto the one open as
// `to`, but the pointer to a save's journal, which belongs to the old file
// alone; false where one could not be.
bool CopyAttributes(int from, int to);

}  // namespace clt::files
