// The replacing save: the new bytes go to a new file beside the target,
// which has taken the old file's owner, group and attributes and takes its
// mode, are flushed, and the new file is renamed over the target while the
// target is locked. Until the rename the old file is untouched.
#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>

#include "platform/files/BesideFile.h"
#include "platform/files/SaveFailure.h"

namespace clt::files {

class OpenFolder;

// The new bytes into `file`, which gets `mode`, flushed.
void WriteReplacement(const BesideFile& file, std::string_view bytes, mode_t mode, const SaveFailure& fail);
// `file` renamed over the file `name` beside it in `folder`, and the rename
// made durable.
void PutReplacement(BesideFile& file, const OpenFolder& folder, const std::string& name, const SaveFailure& fail);

}  // namespace clt::files
