#include "platform/files/OpenShared.h"

#include <cerrno>
#include <optional>
#include <string>
#include <utility>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>

#include "platform/files/FileBytes.h"
#include "platform/files/FileLocks.h"
#include "platform/files/Folder.h"
#include "platform/files/InOutError.h"
#include "platform/files/JournalNotices.h"
#include "platform/files/JournalSearch.h"
#include "platform/files/RegularFile.h"
#include "platform/files/UniqueFd.h"

namespace clt::files {

namespace {

// How many rounds an open takes at most: each reads the file, or puts the
// old bytes back once; a few are enough unless saves keep replacing the
// file.
constexpr int kOpenRounds = 8;
// How many times an open that holds no lock reads the file at most, where
// a save changes it while the open reads and judges its bytes.
constexpr int kUnlockedReads = 4;

std::string OpenFailed(const std::string& path, const std::string& reason) {
  return "ファイル「" + path + "」を開けません: " + reason;
}

// The old bytes of a mixture, which the open would read, cannot be read
// from its journal `journal`.
std::string OldUnreadable(const std::string& journal, int err) {
  return "前回の保存が途中で中断されています。保存前の内容のファイル「" + journal + "」も開けません: " +
         IoReasonText(err);
}

// An open that other processes' saves keep waiting past the lock wait.
[[noreturn]] void Busy(const std::string& path, int err) {
  throw EInOutError(OpenFailed(path, err == EWOULDBLOCK ? kSavingNow : IoReasonText(err)));
}

// Puts the old bytes of the journal `journal` back into the file `name` of
// `folder`, open for writing as `rw`, under an exclusive lock; judges that
// journal again under it, as another open may have put them back, or
// another save run, meanwhile (a save killed since is found by the next
// round). The notice, or empty where there was nothing to put back.
std::string PutBack(const std::string& path, const OpenFolder& folder, const std::string& name,
                    const std::string& journal, int rw, const FileAccess& access) {
  bool held = false;
  if (const int err = LockWithin(rw, Lock::Exclusive, access.waitCursor, &held)) Busy(path, err);
  if (!held || !SameFile(rw, folder, name)) return {};
  const JournalSearch search(rw, folder, name, journal, access.largestFile);
  const FoundJournal* mixture = search.Mixture();
  if (mixture == nullptr) return {};
  if (const int err = mixture->PutBack(rw)) throw EInOutError(OpenFailed(path, RollBackFailed(mixture->Path(), err)));
  mixture->Drop(rw);
  return RestoredNotice(path, mixture->Path());
}

// Adds each of `notices` to what the open tells, once.
void Tell(std::string& told, const std::vector<std::string>& notices) {
  for (const std::string& notice : notices) {
    if (told.find(notice) != std::string::npos) continue;
    if (!told.empty()) told += "\n";
    told += notice;
  }
}

// What the journals that `search` found tell the user: a pointer that
// leads to no journal here, and, where `tellNotUsed` (the first round that
// judged them), those not used.
std::vector<std::string> Notices(const JournalSearch& search, const std::string& path, const OpenFolder& folder,
                                 bool tellNotUsed) {
  std::vector<std::string> notices;
  if (search.Pointer() == PointerState::NotAName)
    notices.push_back(PointerNotANameNotice(path, search.PointerText()));
  if (search.Pointer() == PointerState::Elsewhere)
    notices.push_back(JournalElsewhereNotice(path, search.PointerText()));
  std::vector<std::string> notUsed;
  for (const auto& journal : search.Journals())
    if (journal->What() == Verdict::NotUsed) notUsed.push_back(journal->Name());
  if (!notUsed.empty() && tellNotUsed) notices.push_back(NotUsedNotice(path, folder.Path(), notUsed));
  return notices;
}

// What an open that holds no lock reads: bytes the file held whole, and
// what it tells of them.
struct UnlockedRead {
  std::string bytes;
  std::vector<std::string> notices;
};

// Reads the file `name` of `folder`, open as `fd`, where no lock keeps
// saves out, so that a save may write it meanwhile: its bytes are read
// once into memory (as many as a project may have, and one more to tell a
// larger file), the journals are judged against them, and they are kept
// only where the file still holds them after; of a mixture, the old bytes
// are read from its journal, and kept on the same condition. Nothing is
// changed, neither the file nor what lies beside it. Nothing where a save
// wrote the file meanwhile: it is read again.
std::optional<UnlockedRead> ReadUnlocked(int fd, const OpenFolder& folder, const std::string& name,
                                         const std::string& path, const FileAccess& access, bool tellNotUsed) {
  std::string bytes;
  if (const int err = ReadFromStart(fd, access.largestFile + 1, bytes))
    throw EInOutError(OpenFailed(path, IoReasonText(err)));
  const JournalSearch search(fd, folder, name, access.largestFile, &bytes);
  UnlockedRead read{{}, Notices(search, path, folder, tellNotUsed)};
  const FoundJournal* mixture = search.Mixture();
  if (mixture != nullptr) {
    // The old bytes, judged, of the mixture that the file still is.
    const int err = mixture->ReadOld(read.bytes);
    if (err == ESTALE) return std::nullopt;  // its journal rewritten meanwhile
    if (err != 0) throw EInOutError(OpenFailed(path, OldUnreadable(mixture->Path(), err)));
    read.notices.push_back(OpenedFromJournalNotice(path, mixture->Path(), NoWrite::NoLocks));
  }
  const Holding now = Holds(fd, bytes, bytes.size() > access.largestFile ? Extent::AtLeast : Extent::Exactly);
  if (now.err != 0) throw EInOutError(OpenFailed(path, IoReasonText(now.err)));
  if (!now.holds) return std::nullopt;
  if (mixture == nullptr) read.bytes = std::move(bytes);
  return read;
}

}  // namespace

SharedOpen OpenShared(const std::string& path, const FileAccess& access) {
  SharedOpen out;
  OpenFolder folder;
  bool looked = false;  // an earlier round told what the journals are
  int unlockedReads = 0;
  for (int round = 0; round < kOpenRounds; ++round) {
    // The path's links, every one (the user chose what they lead to), are
    // followed now to the folder the file lies in; from there the file is
    // reached by its name, following no link.
    if (const int err = FindPlace(path, out.place, folder, LinkTrust::Any))
      throw EInOutError(OpenFailed(path, IoReasonText(err)));
    const std::string& name = out.place.name;
    // Only a regular file is read. Its type is looked at before it is
    // opened (opening a FIFO would wait for a writer, a device may act on
    // the open), and again on the open descriptor in case the name changed
    // in between; the open itself never waits. A link at the name was put
    // there since the path was followed: the path is followed again.
    struct stat st;
    if (::fstatat(folder.Fd(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
      throw EInOutError(OpenFailed(path, IoReasonText(errno)));
    if (S_ISLNK(st.st_mode)) continue;
    if (!S_ISREG(st.st_mode)) throw EInOutError(OpenFailed(path, NotARegularFile(st.st_mode)));
    std::string refused;
    UniqueFd fd(OpenRegular(folder, name, O_RDONLY, refused));
    if (!fd.Valid() && errno == ELOOP) continue;
    if (!fd.Valid()) throw EInOutError(OpenFailed(path, refused));
    bool held = false;
    if (const int err = LockWithin(fd.Get(), Lock::Shared, access.waitCursor, &held)) Busy(path, err);
    // Replaced while this open waited: read the new file.
    if (!SameFile(fd.Get(), folder, name)) continue;
    if (!held) {
      if (unlockedReads++ == kUnlockedReads) throw EInOutError(OpenFailed(path, kSavingNow));
      std::optional<UnlockedRead> read = ReadUnlocked(fd.Get(), folder, name, path, access, !looked);
      if (!read) continue;  // a save wrote the file meanwhile
      Tell(out.notice, read->notices);
      out.bytes = std::move(read->bytes);
      return out;
    }
    // No save holds the lock: the journals of the file are what saves that
    // ended part-way left. What a round tells is told once it is done with
    // them; a round that reads again tells nothing.
    const JournalSearch search(fd.Get(), folder, name, access.largestFile);
    const std::vector<std::string> notices = Notices(search, path, folder, !looked);
    search.DropGonePointer(fd.Get());
    for (const auto& journal : search.Journals())
      if (journal->What() == Verdict::Whole) journal->Drop(fd.Get());
    const FoundJournal* mixture = search.Mixture();
    if (mixture == nullptr) {
      Tell(out.notice, notices);
      out.fd = fd.Release();
      return out;
    }
    UniqueFd rw(OpenRegular(folder, name, O_RDWR, refused));
    const int err = errno;
    if (!rw.Valid() && err != EACCES && err != EPERM && err != EROFS && err != ETXTBSY)
      throw EInOutError(OpenFailed(path, refused));
    if (!rw.Valid()) {
      // A user who may not write the file reads the old bytes from the
      // journal and leaves both as they are. A journal whose old bytes no
      // longer match its header was rewritten since it was judged (its
      // owner may, under no lock of the file's): judged again.
      std::string old;
      const int readErr = mixture->ReadOld(old);
      if (readErr == ESTALE) continue;
      if (readErr != 0) throw EInOutError(OpenFailed(path, OldUnreadable(mixture->Path(), readErr)));
      Tell(out.notice, notices);
      Tell(out.notice, {OpenedFromJournalNotice(path, mixture->Path(),
                                                err == EROFS ? NoWrite::ReadOnlyDrive : NoWrite::NotPermitted)});
      out.bytes = std::move(old);
      return out;
    }
    // Told as the first round found them: a round after the old bytes went
    // back finds the same files, the journal it put back among them.
    Tell(out.notice, notices);
    looked = true;
    fd.Reset();  // the shared lock goes before the exclusive one is asked for
    const std::string restored = PutBack(path, folder, name, mixture->Name(), rw.Get(), access);
    if (!restored.empty()) Tell(out.notice, {restored});
  }
  throw EInOutError(OpenFailed(path, kSavingNow));
}

}  // namespace clt::files
