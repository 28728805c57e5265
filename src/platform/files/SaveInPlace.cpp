#include "platform/files/SaveInPlace.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "platform/files/BesideFile.h"
#include "platform/files/FileAcl.h"
#include "platform/files/FileBytes.h"
#include "platform/files/Journal.h"
#include "platform/files/JournalPointer.h"
#include "platform/files/SaveSteps.h"

namespace clt::files {

namespace {

// Puts the old bytes back after `err` broke the overwrite and fails the
// save. Where they cannot be put back, the journal stays (and the file
// points to it): it holds the only whole old bytes, and the message names it.
[[noreturn]] void Restore(int err, int fd, BesideFile& journal, const std::string& pointer, off_t oldSize,
                          const SaveFailure& fail) {
  if (RunStep(SaveStep::Restore, [&] { return PutBackFrom(journal.Fd(), fd, oldSize); }) == 0) {
    if (journal.Remove() == 0) Unpoint(fd, pointer);
    journal.SyncFolder();
    fail.Fail(err);
  }
  fail.FailWith(WriteReasonText(err) + "元に戻すこともできなかったため、元の内容をファイル「" + journal.Path() +
                "」に残しました。");
}

// The text over the file's first `size` bytes; a longer text makes the
// file longer first: a save cut short leaves it at the old or the new
// length, never in between. 0 or the errno.
int WriteOver(int fd, std::string_view bytes, off_t size) {
  if (off_t(bytes.size()) > size && ::ftruncate(fd, off_t(bytes.size())) != 0) return errno;
  return WriteAll(fd, bytes, 0);
}

// The text written again over whatever the file holds now, cut to its
// length and flushed: 0 or the errno.
int Rewrite(int fd, std::string_view bytes) {
  struct stat st;
  if (::fstat(fd, &st) != 0) return errno;
  if (const int err = WriteOver(fd, bytes, st.st_size)) return err;
  if (::ftruncate(fd, off_t(bytes.size())) != 0) return errno;
  return Errno(::fsync(fd));
}

// Where no lock keeps other saves out, one may have written the file since
// this save did: the file is read back, and where it does not hold exactly
// `bytes`, they are written again, a few times at most. A file that still
// does not hold them fails the save: the journal stays, and the file's
// pointer to it, for the next open to judge; the old bytes are not put
// back over what may be another save's text.
void CheckWritten(int fd, std::string_view bytes, const BesideFile& journal, const SaveFailure& fail) {
  constexpr int kRewrites = 3;
  const std::string kept = "保存前の内容はファイル「" + journal.Path() + "」にあります。";
  for (int rewrites = 0;; ++rewrites) {
    if (const int err = StepHook(SaveStep::Check)) fail.FailWith(WriteReasonText(err) + kept);
    const Holding read = Holds(fd, bytes, Extent::Exactly);
    if (read.err != 0) fail.FailWith(WriteReasonText(read.err) + kept);
    if (read.holds) return;
    if (rewrites == kRewrites)
      fail.FailWith("ほかの保存が同時にこのファイルに書き込んだため、保存した内容を確かめられませんでした。" + kept);
    if (const int err = Rewrite(fd, bytes)) fail.FailWith(WriteReasonText(err) + kept);
  }
}

}  // namespace

void SaveInPlace(int fd, const OpenFolder& folder, const std::string& name, std::string_view bytes, bool locked,
                 const SaveFailure& fail) {
  struct stat st;
  if (::fstat(fd, &st) != 0) fail.Fail(errno);
  // Beside the very file that is written, with its bytes and its readers.
  BesideFile journal;
  if (const int err = journal.Create(folder, name)) fail.FailInFolder(err);
  ShareReading(journal.Fd(), fd, st);
  // The old bytes are whole in the journal, and on the disk under its name,
  // before the file points to it, and before the first of them is
  // overwritten.
  off_t oldSize = 0;
  if (const int err = RunStep(SaveStep::Backup, [&] { return WriteJournal(journal.Fd(), fd, st, bytes, oldSize); }))
    fail.Fail(err);
  journal.SyncFolder();
  // The pointer names the journal beside the name the save goes through.
  // Where the file keeps no extended attribute (or no room for one more),
  // an open still finds the journal by its name and header.
  const std::string pointer = journal.Name();
  if (RunStep(SaveStep::Point, [&] { return PointTo(fd, pointer); }) != 0) (void)::fremovexattr(fd, kJournalPointer);

  // Room for the longer text is claimed first where the file system can, so
  // that a full disk fails here with the file untouched.
  const off_t newSize = off_t(bytes.size());
#ifdef FALLOC_FL_KEEP_SIZE
  if (newSize > oldSize && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, newSize) != 0 &&
      (errno == ENOSPC || errno == EDQUOT || errno == EFBIG)) {
    const int err = errno;
    if (journal.Remove() == 0) Unpoint(fd, pointer);
    fail.Fail(err);
  }
#endif

  journal.Keep();
  if (const int err = RunStep(SaveStep::Overwrite, [&] { return WriteOver(fd, bytes, oldSize); }))
    Restore(err, fd, journal, pointer, oldSize, fail);
  if (const int err = RunStep(SaveStep::Truncate, [&] { return Errno(::ftruncate(fd, newSize)); }))
    Restore(err, fd, journal, pointer, oldSize, fail);
  if (const int err = RunStep(SaveStep::FlushTarget, [&] { return Errno(::fsync(fd)); }))
    Restore(err, fd, journal, pointer, oldSize, fail);
  if (!locked) CheckWritten(fd, bytes, journal, fail);
  // The new bytes are on the disk; the journal goes, then the pointer.
  if (const int err = RunStep(SaveStep::RemoveBackup, [&] { return journal.Remove(); }))
    Restore(err, fd, journal, pointer, oldSize, fail);
  (void)RunStep(SaveStep::Unpoint, [&] {
    Unpoint(fd, pointer);
    return 0;
  });
  journal.SyncFolder();
}

}  // namespace clt::files
