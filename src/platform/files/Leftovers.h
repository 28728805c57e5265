// What saves killed part-way left beside a file, and which of it a later
// save removes.
#pragma once

#include <string>

namespace clt::files {

// Removes the files that saves of the file at `target` (open as `fd`,
// locked exclusively) left beside it: names of the template that no live
// save holds, that this user may open and remove, made by a user who may
// write the file, other than the journal that the file points to and than
// journals of other files.
void RemoveLeftovers(const std::string& target, int fd);

}  // namespace clt::files
