// The save in place, for a file that a replacement would change otherwise
// (more than one name, another member's file, an attribute that cannot be
// copied): the old and the new bytes go to a journal beside the file, which
// the file then points to; the new bytes are written into the file itself
// and flushed; the journal and the pointer go. On a failure the old bytes
// are put back from the journal. Where no lock keeps other saves out, the
// file is read back after the last write, and the new bytes written again
// where another save wrote meanwhile.
#pragma once

#include <string>
#include <string_view>

#include "platform/files/SaveFailure.h"

namespace clt::files {

class OpenFolder;

// Saves `bytes` into the file `name` of `folder`, open for reading and
// writing as `fd` and, where `locked`, locked exclusively by the caller;
// the journal, beside it in that folder, is gone before this returns or
// throws, unless it holds the only whole old bytes, or the save, holding no
// lock, could not make the file hold `bytes` (another save kept writing it).
void SaveInPlace(int fd, const OpenFolder& folder, const std::string& name, std::string_view bytes, bool locked,
                 const SaveFailure& fail);

}  // namespace clt::files
