#include "platform/files/FileSave.h"

#include <cerrno>
#include <string>
#include <utility>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/FileAttributes.h"
#include "platform/files/FileFlags.h"
#include "platform/files/FileLocks.h"
#include "platform/files/JournalNotices.h"
#include "platform/files/JournalSearch.h"
#include "platform/files/Leftovers.h"
#include "platform/files/ProcessUmask.h"
#include "platform/files/RegularFile.h"
#include "platform/files/SaveInPlace.h"
#include "platform/files/SaveReplacing.h"
#include "platform/files/SaveSteps.h"

namespace clt {

using namespace files;

namespace {

std::string WriteFailed(const std::string& path) { return "ファイル「" + path + "」に保存できません: "; }

// A link on the way to a name chosen for writing that neither this user
// nor root made: it may lead anywhere this user may write.
std::string UntrustedLink(const std::string& link) {
  return "シンボリックリンク「" + link +
         "」は、あなたでも管理者でもないユーザーが作ったものです。リンクの先には保存せず、"
         "どこにも書き込みませんでした。保存先に別の名前を選んでください。";
}

// A name chosen for writing that was another thing each time the save
// looked at it.
const char* const kNameKeptChanging =
    "保存している間にこの名前が何度も別のものに置き換えられたため、どこにも書き込みませんでした。"
    "しばらくしてから保存し直すか、保存先に別の名前を選んでください。";

// How many times a name that changes while it is looked at (another user
// putting a file and a link there in turn) is looked at again.
constexpr int kFindRounds = 8;
// How many times the save locks the file that stands at the name, where
// another save replaced the one it locked meanwhile.
constexpr int kLockRounds = 8;

}  // namespace

FilePlace CommitFileBytes(const std::string& bytes, const std::string& path, const FileAccess& access) {
  FileSave save(path, WriteFailed(path), access);
  save.Commit(bytes);
  return save.Place();
}

void CommitFileBytes(const std::string& bytes, const FilePlace& place, const FileAccess& access) {
  FileSave(place, WriteFailed(place.given.empty() ? place.Path() : place.given), access).Commit(bytes);
}

FileSave::FileSave(std::string failure, const FileAccess& access) : failure_(std::move(failure)), access_(access) {}

FileSave::FileSave(const std::string& path, std::string failure, const FileAccess& access)
    : FileSave(std::move(failure), access) {
  for (int round = 0; round < kFindRounds; ++round) {
    std::string link;
    const int err = FindPlace(path, place_, folder_, LinkTrust::Trusted, &link);
    if (!link.empty()) Failure().FailWith(UntrustedLink(link));
    if (err != 0) Failure().FailInFolder(err);
    if (Prepare()) return;
  }
  Failure().FailWith(kNameKeptChanging);
}

FileSave::FileSave(const FilePlace& place, std::string failure, const FileAccess& access)
    : FileSave(std::move(failure), access) {
  foundBefore_ = true;
  place_ = place;
  if (const int err = folder_.Reopen(place_)) {
    if (err == ESTALE || err == ENOENT || err == ENOTDIR)
      FailSwapped("このファイルのあったフォルダー「" + place_.folder +
                  "」は、開いた後で移動したか別のものに置き換えられています。");
    Failure().FailInFolder(err);
  }
  Prepare();
}

void FileSave::FailSwapped(const std::string& what) const { Failure().FailWith(what + kChooseAgain); }

// A pipe or a folder at the name: after an open, the user is sent to
// 名前を付けて保存, as by the first check.
void FileSave::FailNotOpened(const std::string& refused, int err) const {
  const bool notRegular = err == EINVAL || err == EISDIR;
  Failure().FailWith(refused + (notRegular && foundBefore_ ? kChooseAgain : ""));
}

bool FileSave::Prepare() {
  inPlace_ = false;
  // A link at the name now: at a place found before, another user's work;
  // at a name chosen for writing, the name changed since the find.
  auto linkAtName = [this] {
    if (foundBefore_) FailSwapped(kLinkAtName);
    Release();
    return false;
  };
  try {
    // The new file takes the old one's mode (else what a plain create would
    // give under the process umask; mkostemp itself creates 0600). A file
    // that nobody may write is read-only: it is not replaced, and neither is
    // one that this user may not write, although the folder would let a new
    // file take its place. A device, pipe or folder is no file to replace.
    struct stat old;
    bool exists = ::fstatat(folder_.Fd(), place_.name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (!exists && errno != ENOENT) Failure().Fail(errno);
    UniqueFd oldFd;
    if (exists) {
      if (S_ISLNK(old.st_mode)) return linkAtName();
      if (!S_ISREG(old.st_mode))
        Failure().FailWith(NotARegularFile(old.st_mode) + (foundBefore_ ? kChooseAgain : ""));
      // The old file itself, opened without following a link: its status,
      // its flags and its attributes are this very file's.
      std::string refused;
      oldFd.Reset(OpenRegular(folder_, place_.name, O_RDONLY, refused));
      if (!oldFd.Valid() && errno == EACCES) oldFd.Reset(OpenRegular(folder_, place_.name, O_WRONLY, refused));
      if (!oldFd.Valid() && errno == ELOOP) return linkAtName();
      const int openErr = oldFd.Valid() ? 0 : errno;
      if (oldFd.Valid() && ::fstat(oldFd.Get(), &old) != 0) Failure().Fail(errno);
      if ((old.st_mode & 0222) == 0) Failure().FailWith("読み取り専用のファイルです。上書きしませんでした。");
      if (const char* attribute = RewriteForbiddenBy(oldFd.Get()))
        Failure().FailWith(std::string("このファイルには") + attribute + "が付いています。上書きしませんでした。");
      if (::faccessat(folder_.Fd(), place_.name.c_str(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0) {
        const int err = errno;
        if (err == EACCES || err == EPERM)
          Failure().FailWith("このファイルへの書き込みが許可されていません。上書きしませんでした。");
        Failure().Fail(err);
      }
      if (!oldFd.Valid()) FailNotOpened(refused, openErr);
      mode_ = old.st_mode & 07777;
    } else {
      mode_ = 0666 & ~CurrentUmask();
    }

    // The new file is made beside the old one; where the folder forbids
    // that, the folder is the cause, whatever the file's own rights.
    tmp_.emplace();
    if (const int err = tmp_->Create(folder_, place_.name)) Failure().FailInFolder(err);
    if (!exists) return true;

    // A replacement is a new file with one name, owned by this user until
    // given away, and only root may give a file away: where the old file has
    // other names, or the new one cannot take its owner and group or every
    // extended attribute (the ACL among them), the new bytes go into the old
    // file itself.
    inPlace_ = old.st_nlink > 1 || ::fchown(tmp_->Fd(), old.st_uid, old.st_gid) != 0 ||
               !CopyAttributes(oldFd.Get(), tmp_->Fd());
    if (!inPlace_) return true;
    tmp_.reset();
    std::string refused;
    lockFd_.Reset(OpenRegular(folder_, place_.name, O_RDWR, refused));
    if (!lockFd_.Valid() && errno == ELOOP) return linkAtName();
    if (!lockFd_.Valid()) FailNotOpened(refused, errno);
    return true;
  } catch (...) {
    Release();
    throw;
  }
}

FileSave::~FileSave() { Release(); }

void FileSave::Release() {
  tmp_.reset();  // removes the new file, unless it was renamed over the target
  lockFd_.Reset();
  lockHeld_ = false;
}

void FileSave::Commit(std::string_view bytes) {
  if (committed_ || (!inPlace_ && !tmp_)) Failure().Fail(EBADF);
  committed_ = true;
  try {
    if (inPlace_) {
      LockTarget();
      SaveInPlace(lockFd_.Get(), folder_, place_.name, bytes, lockHeld_, Failure());
    } else {
      WriteReplacement(*tmp_, bytes, mode_t(mode_), Failure());
      LockTarget();
      PutReplacement(*tmp_, folder_, place_.name, Failure());
    }
  } catch (...) {
    Release();
    throw;
  }
  Release();
}

void FileSave::LockTarget() {
  if (const int err = RunStep(SaveStep::Lock, [] { return 0; })) Failure().Fail(err);
  std::string refused;
  for (int round = 0; round < kLockRounds; ++round) {
    if (!lockFd_.Valid()) {
      // The replacing path locks the old file that it replaces (a new file
      // has nothing to lock), on a descriptor open for writing: a network
      // file system grants an exclusive lock on no other.
      lockFd_.Reset(OpenRegular(folder_, place_.name, O_RDWR, refused));
      if (!lockFd_.Valid() && !inPlace_ && errno == EACCES)
        lockFd_.Reset(OpenRegular(folder_, place_.name, O_WRONLY, refused));
      if (!lockFd_.Valid() && !inPlace_ && errno == ENOENT) return;
      if (!lockFd_.Valid() && errno == ELOOP) FailSwapped(kLinkAtName);
      if (!lockFd_.Valid()) FailNotOpened(refused, errno);
    }
    if (const int err = LockWithin(lockFd_.Get(), Lock::Exclusive, access_.waitCursor, &lockHeld_)) {
      if (err == EWOULDBLOCK) Failure().FailWith(kInUseNow);
      Failure().Fail(err);
    }
    if (SameFile(lockFd_.Get(), folder_, place_.name)) break;
    lockFd_.Reset();  // replaced meanwhile: lock the file that stands
  }
  if (!lockFd_.Valid()) Failure().FailWith(kInUseNow);
  // Only where saves hold locks can this one tell a journal or a leftover
  // of a save killed part-way from the files of a save that runs now.
  if (!lockHeld_) return;
  DealWithJournal();
  RemoveLeftovers(folder_, place_.name, lockFd_.Get());
}

// The journals of the target: no save holds the lock, so the saves that
// made them ended part-way. Where the target is a mixture, its old bytes go
// back first (silently: this save replaces them anyway); a journal of a
// target that holds the old or the new bytes whole goes; anything else
// stays as it is and has no say in this save.
void FileSave::DealWithJournal() {
  const int locked = lockFd_.Get();
  UniqueFd opened;
  int readable = locked;
  if ((::fcntl(locked, F_GETFL) & O_ACCMODE) == O_WRONLY) {
    std::string refused;
    opened.Reset(OpenRegular(folder_, place_.name, O_RDONLY, refused));
    // Nothing to compare the journal with, unless it is the locked file.
    if (!opened.Valid() || !SameFile(locked, folder_, place_.name) || !SameFile(opened.Get(), folder_, place_.name))
      return;
    readable = opened.Get();
  }
  const JournalSearch search(readable, folder_, place_.name, access_.largestFile);
  search.DropGonePointer(locked);
  if (const FoundJournal* mixture = search.Mixture()) {
    if (const int err = mixture->PutBack(locked)) Failure().FailWith(RollBackFailed(mixture->Path(), err));
    mixture->Drop(locked);
    return;  // the others were judged against the mixture: they stay
  }
  for (const auto& journal : search.Journals())
    if (journal->What() == Verdict::Whole) journal->Drop(locked);
}

}  // namespace clt
