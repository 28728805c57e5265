#include "platform/files/SaveReplacing.h"

#include <cerrno>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/FileBytes.h"
#include "platform/files/Folder.h"
#include "platform/files/SaveSteps.h"

namespace clt::files {

void WriteReplacement(const BesideFile& file, std::string_view bytes, mode_t mode, const SaveFailure& fail) {
  if (const int err = RunStep(SaveStep::Write, [&] { return WriteAll(file.Fd(), bytes, 0); })) fail.Fail(err);
  if (::fchmod(file.Fd(), mode) != 0) fail.Fail(errno);
  if (const int err = RunStep(SaveStep::Flush, [&] { return Errno(::fsync(file.Fd())); })) fail.Fail(err);
}

void PutReplacement(BesideFile& file, const OpenFolder& folder, const std::string& name, const SaveFailure& fail) {
  // In a sticky folder another user's file may not be replaced: the folder
  // is the cause, unless another user's link took the name since the lock.
  if (const int err = RunStep(SaveStep::Rename, [&] { return file.RenameOver(name); })) {
    struct stat st;
    if ((err == EPERM || err == EACCES) && ::fstatat(folder.Fd(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISLNK(st.st_mode))
      fail.FailWith(std::string(kLinkAtName) + kChooseAgain);
    fail.FailInFolder(err);
  }
  // Make the rename itself durable; a failure here leaves a complete file.
  file.SyncFolder();
}

}  // namespace clt::files
