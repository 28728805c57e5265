// What saves killed part-way left beside a file, and which of it a later
// save removes.
#pragma once

#include <string>

namespace clt::files {

class OpenFolder;

// Removes the files that saves of the file `name` of `folder` (open as
// `fd`, locked exclusively) left beside it: names ".NAME~XXXXXX" in its folder
// that no live save holds, that this user may open and remove, made by a
// user who may write the file, and that are no journal at all (a journal,
// of this file or of another, goes only once an open or a save of its own
// file has judged it whole or put it back). Reached through a descriptor
// of the folder, never through a link.
void RemoveLeftovers(const OpenFolder& folder, const std::string& name, int fd);

}  // namespace clt::files
