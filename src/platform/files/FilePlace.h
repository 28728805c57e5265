// Where a file lies, as found when the user named it: the folder that the
// user's path led to (its links followed then, as far as the find trusts
// them), known by its device and inode, and the file's name in it. Every
// later save of the file reaches it through that very folder, by the name,
// and follows no link: what another user puts at the name since is never
// written through.
#pragma once

#include <cstdint>
#include <string>

#include "platform/files/FilePaths.h"

namespace clt::files {

class OpenFolder;

struct FilePlace {
  std::string given;   // the path as the user gave it
  std::string folder;  // the folder's path as the user's path leads to it
  std::string name;    // the file's name in it
  uint64_t dev = 0, ino = 0;  // the folder's identity

  bool Known() const { return !name.empty(); }
  // The file's path, links followed, for the user's messages.
  std::string Path() const { return PathIn(folder, name); }
};

// Which symbolic links a find follows, at the name or as a folder on the
// way to it.
enum class LinkTrust {
  Any,      // every one: an open reads whatever the user's path leads to
  Trusted,  // a name chosen for writing follows a link only where this user
            // or root made it: another user's link, whatever it names,
            // could lead the save to any file of this user's.
};

// Follows the links of `path` now, as `trust` lets it, to the file a save
// to it writes (which may not exist yet), and opens the folder it lies in
// as `folder`: 0 and `place` found, or the errno (`place` then holds as
// much as was found). The path is walked one name at a time, each name
// opened without following a link, and a link is read through the very
// descriptor whose owner was checked; the folder is never opened by its
// path again. A link that `trust` does not let it follow gives EPERM, and
// `refusedLink` (where given) its path as the walk reached it.
int FindPlace(const std::string& path, FilePlace& place, OpenFolder& folder, LinkTrust trust,
              std::string* refusedLink = nullptr);

}  // namespace clt::files

namespace clt {
using files::FilePlace;
}  // namespace clt
