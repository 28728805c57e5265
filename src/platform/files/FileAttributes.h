// The extended attributes that a replacing save carries over from the old
// file to the new one (its ACL among them).
#pragma once

#include <string>
#include <vector>

namespace clt::files {

// The names of the extended attributes of `path`: false where they cannot
// be listed. A file system without them has none.
bool AttributeNames(const std::string& path, std::vector<std::string>& names);
// Every extended attribute of `from` onto `to`, but the pointer to a save's
// journal, which belongs to the old file alone; false where one could not be.
bool CopyAttributes(const std::string& from, int to);

}  // namespace clt::files
