#include "platform/files/OpenShared.h"

#include <cerrno>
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

// Adds `notice` to what the open tells, once.
void Tell(std::string& told, const std::string& notice) {
  if (told.find(notice) != std::string::npos) return;
  if (!told.empty()) told += "\n";
  told += notice;
}

}  // namespace

SharedOpen OpenShared(const std::string& path, const FileAccess& access) {
  SharedOpen out;
  OpenFolder folder;
  bool looked = false;  // an earlier round judged the journals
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
    // Where no lock keeps saves out, a save may write the file while it is
    // read: its bytes are read once, into memory, judged as read, and kept
    // only where the file still holds them after (else read again). As
    // many as a project can have, and one more to tell a larger file.
    std::string bytes;
    if (!held) {
      if (unlockedReads++ == kUnlockedReads) throw EInOutError(OpenFailed(path, kSavingNow));
      if (const int err = ReadFromStart(fd.Get(), access.largestFile + 1, bytes))
        throw EInOutError(OpenFailed(path, IoReasonText(err)));
    }
    const auto stillHeld = [&] {
      bool holds = false;
      if (const int err = Holds(fd.Get(), bytes, bytes.size() > access.largestFile, holds))
        throw EInOutError(OpenFailed(path, IoReasonText(err)));
      return holds;
    };
    // What this round tells, dropped where its bytes were not the file's.
    const std::string toldBefore = out.notice;
    const bool lookedBefore = looked;
    const auto readAgain = [&] {
      out.notice = toldBefore;
      looked = lookedBefore;
    };
    // No save holds the lock: the journals of the file are what saves that
    // ended part-way left. Where no lock is held, a save may be running:
    // nothing is changed, neither the file nor what lies beside it.
    const JournalSearch search(fd.Get(), folder, name, access.largestFile, held ? nullptr : &bytes);
    if (search.Pointer() == PointerState::NotAName) Tell(out.notice, PointerNotANameNotice(path, search.PointerText()));
    if (search.Pointer() == PointerState::Elsewhere)
      Tell(out.notice, JournalElsewhereNotice(path, search.PointerText()));
    if (held) search.DropGonePointer(fd.Get());
    std::vector<std::string> notUsed;
    for (const auto& journal : search.Journals()) {
      if (journal->What() == Verdict::NotUsed) notUsed.push_back(journal->Name());
      if (journal->What() == Verdict::Whole && held) journal->Drop(fd.Get());
    }
    // Told as the first round found them: a round after the old bytes went
    // back finds the same files, the journal it put back among them.
    if (!notUsed.empty() && !looked) Tell(out.notice, NotUsedNotice(path, folder.Path(), notUsed));
    looked = true;
    const FoundJournal* mixture = search.Mixture();
    if (mixture == nullptr) {
      if (held) {
        out.fd = fd.Release();
        return out;
      }
      if (!stillHeld()) {
        readAgain();
        continue;
      }
      out.bytes = std::move(bytes);
      return out;
    }
    UniqueFd rw(held ? OpenRegular(folder, name, O_RDWR, refused) : -1);
    const int err = held ? errno : ENOLCK;
    if (!rw.Valid() && err != ENOLCK && err != EACCES && err != EPERM && err != EROFS && err != ETXTBSY)
      throw EInOutError(OpenFailed(path, refused));
    if (!rw.Valid()) {
      // A user who may not write the file, or an open that holds no lock,
      // reads the old bytes from the journal and leaves both as they are:
      // the old bytes judged, of the mixture the file still is.
      const int readErr = mixture->ReadOld(out.bytes);
      if (readErr == ESTALE || (readErr == 0 && !held && !stillHeld())) {
        out.bytes.clear();
        readAgain();
        continue;
      }
      if (readErr != 0)
        throw EInOutError(OpenFailed(path, "前回の保存が途中で中断されています。保存前の内容のファイル「" +
                                               mixture->Path() + "」も開けません: " + IoReasonText(readErr)));
      Tell(out.notice, OpenedFromJournalNotice(path, mixture->Path(),
                                               err == ENOLCK  ? NoWrite::NoLocks
                                               : err == EROFS ? NoWrite::ReadOnlyDrive
                                                              : NoWrite::NotPermitted));
      return out;
    }
    fd.Reset();  // the shared lock goes before the exclusive one is asked for
    const std::string restored = PutBack(path, folder, name, mixture->Name(), rw.Get(), access);
    if (!restored.empty()) Tell(out.notice, restored);
  }
  throw EInOutError(OpenFailed(path, kSavingNow));
}

}  // namespace clt::files
