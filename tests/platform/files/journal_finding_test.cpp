// Where an open finds the journal of a save in place that was killed: beside
// the file, in whatever way the folder is reached now (renamed, through
// another path), with or without the file's pointer to it. A pointer that
// is not a journal's name leads nowhere; a journal with a second name is
// not used; an open or a save that can hold no lock changes no journal.
// Each save and open runs in a forked child, as this user.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "platform/AsUser.h"
#include "platform/TextFile.h"
#include "platform/files/FileLocks.h"
#include "platform/files/Journal.h"
#include "platform/files/JournalPointer.h"

namespace clt {
namespace {

namespace fs = std::filesystem;

// The old text the longer: new bytes over old ones, not yet cut, are a
// mixture.
const std::string kOld = Lines("old line", 3000);
const std::string kNew = Lines("new", 1000);

// What a save of `kNew` over `path` leaves when it is killed before `step`;
// where `noPointer`, the file's pointer could not be written, as on a file
// system without user attributes.
Outcome KilledSave(const fs::path& path, SaveStep step, bool noPointer) {
  static SaveStep killAt;
  static bool failPoint;
  killAt = step;
  failPoint = noPointer;
  return RunAsUser(ThisUser(), [&] {
    SetSaveStepHookForTesting([](SaveStep at) {
      if (at == killAt) ::raise(SIGKILL);
      return at == SaveStep::Point && failPoint ? ENOTSUP : 0;
    });
    CommitFileBytes(kNew, path.string());
  });
}

// What the program's reader gives of `path` ("old", "new", "mixed" against
// the bytes `mixed`, or the length), a line end, and what the open told;
// where `noLocks`, as on a file system that keeps no locks.
std::string Open(const fs::path& path, const std::string& mixed = {}, bool noLocks = false) {
  return OpenAsUser(ThisUser(), path, {{"old", kOld}, {"new", kNew}, {"mixed", mixed}}, noLocks);
}

// A save of `bytes` over `path` as on a file system that keeps no locks.
Outcome SaveWithoutLocks(const std::string& bytes, const fs::path& path) {
  Child c = StartAsUser(ThisUser(), [&] {
    SetNoLocksForTesting(true);
    CommitFileBytes(bytes, path.string());
    return std::string();
  });
  return FinishWithin(c, kHoldMs);
}

class JournalFinding : public SaveFolderTest {
 protected:
  // plan.vi3 in a folder of its own, with a second name copy.vi3 beside it
  // so that saves go in place.
  fs::path Project(const fs::path& folder) {
    fs::create_directories(folder);
    const fs::path file = folder / "plan.vi3";
    std::ofstream(file, std::ios::binary) << kOld;
    fs::create_hard_link(file, folder / "copy.vi3");
    return file;
  }
  // A save of plan.vi3 in `folder` killed as it cuts the file: the file a
  // mixture, its journal beside it, pointed to.
  fs::path Mixture(const fs::path& folder, fs::path& journal) {
    const fs::path file = Project(folder);
    EXPECT_TRUE(KilledSave(file, SaveStep::Truncate, false).killed);
    const std::vector<fs::path> made = Beside(file);
    EXPECT_EQ(made.size(), 1u);
    journal = made.empty() ? fs::path() : made[0];
    return file;
  }

  enum class Then { FolderRenamed, ThroughLink, ThroughBindMount, NoPointer };
  // A save killed at each of its steps; then `then`: the folder is renamed,
  // the save went through a link to the folder or a bind mount of it (gone
  // by the time of the open), or the file never pointed to the journal.
  // The open reads the old project byte for byte where the save left a
  // mixture (putting it back, with one message), and the whole text where
  // it left one, silently; the next save leaves nothing beside the file.
  void KilledThen(Then then) {
    enum Text { Old, New, Mixed };
    struct Step {
      SaveStep step;
      Text killed;  // the file after the kill, and what the open reads but
                    // where a mixture is put back
    };
    const Step steps[] = {{SaveStep::Backup, Old},      {SaveStep::Point, Old},
                          {SaveStep::Overwrite, Old},   {SaveStep::Truncate, Mixed},
                          {SaveStep::FlushTarget, New}, {SaveStep::RemoveBackup, New},
                          {SaveStep::Unpoint, New}};
    for (const Step& s : steps) {
      SCOPED_TRACE("killed before step " + std::to_string(int(s.step)) + ", then " + std::to_string(int(then)));
      const std::string name = std::to_string(int(then)) + "-" + std::to_string(int(s.step));
      const fs::path folder = dir_ / ("case" + name);
      fs::path file = Project(folder);
      fs::path savedAs = file;
      const fs::path through = dir_ / ("through" + name);
      if (then == Then::ThroughLink) fs::create_directory_symlink(folder, through);
      if (then == Then::ThroughBindMount) {
        fs::create_directory(through);
        ASSERT_EQ(::mount(folder.c_str(), through.c_str(), nullptr, MS_BIND, nullptr), 0);
      }
      if (then == Then::ThroughLink || then == Then::ThroughBindMount) savedAs = through / "plan.vi3";
      const Outcome killed = KilledSave(savedAs, s.step, then == Then::NoPointer);
      if (then == Then::ThroughBindMount) {
        ASSERT_EQ(::umount2(through.c_str(), MNT_DETACH), 0);
      }
      if (then == Then::ThroughLink || then == Then::ThroughBindMount) fs::remove(through);
      ASSERT_TRUE(killed.killed) << killed.message;
      const std::string mixed = ReadBytes(file);
      EXPECT_EQ(mixed == kOld ? Old : mixed == kNew ? New : Mixed, s.killed);
      if (then == Then::FolderRenamed) {
        fs::rename(folder, folder.string() + "-renamed");
        file = folder.string() + "-renamed/plan.vi3";
      }
      const std::vector<fs::path> made = Beside(file);
      const bool pointed = then != Then::NoPointer && s.step > SaveStep::Point;
      EXPECT_EQ(!PointerOf(file).empty(), pointed);

      std::string told;
      if (s.killed == Mixed) {
        ASSERT_EQ(made.size(), 1u);
        told = ToldRestored(file, made[0]);
      }
      // Killed after its journal went: the file, which has a second name,
      // still points to it, and the open says so.
      if (s.step == SaveStep::Unpoint && pointed) told = ToldElsewhere(file, PointerOf(file));
      EXPECT_EQ(Open(file, mixed), std::string(s.killed == New ? "new" : "old") + "\n" + told);
      EXPECT_TRUE(ReadBytes(file) == (s.killed == New ? kNew : kOld));
      if (s.step != SaveStep::Backup && s.step != SaveStep::Unpoint) {
        EXPECT_TRUE(Beside(file).empty()) << "the journal stays after the open";
      }
      const Outcome saved = SaveAsUser(ThisUser(), kNew, file.string());
      EXPECT_TRUE(saved.saved) << saved.message;
      EXPECT_EQ(Names(file.parent_path()), (std::vector<std::string>{"copy.vi3", "plan.vi3"}));
      EXPECT_EQ(PointerOf(file), "");
    }
  }
};

// The folder renamed, reached through a link, or the file never pointed to
// the journal (KilledThen).
TEST_F(JournalFinding, AKilledSaveIsFoundWhereverTheFolderIsReachedFrom) {
  for (const Then then : {Then::FolderRenamed, Then::ThroughLink, Then::NoPointer}) KilledThen(then);
}

// As above, the save gone through a bind mount of the folder, where one
// can be made here.
TEST_F(JournalFinding, AKilledSaveThroughABindMountIsFound) {
  const fs::path probe = dir_ / "probe", onto = dir_ / "onto";
  fs::create_directory(probe);
  fs::create_directory(onto);
  if (::mount(probe.c_str(), onto.c_str(), nullptr, MS_BIND, nullptr) != 0)
    GTEST_SKIP() << "no bind mount here (needs root)";
  ASSERT_EQ(::umount2(onto.c_str(), MNT_DETACH), 0);
  KilledThen(Then::ThroughBindMount);
}

// Pointers that are not the name of a journal beside the file: an absolute
// path to the very journal of the kill, a path up the tree, a name with a
// folder in it, a path up the tree to a name of a journal's form (each
// leading to that journal), and the name of another file's journal beside
// it. The open names the pointer (or the other
// file's journal), reads the file as it stands and changes nothing; what
// the pointer leads to plays no part.
TEST_F(JournalFinding, APointerOfAnyOtherFormIsNamedAndLeft) {
  enum class Form { Absolute, Up, WithFolder, UpToAJournalsName, OtherFilesJournal };
  int index = 0;
  for (const Form form :
       {Form::Absolute, Form::Up, Form::WithFolder, Form::UpToAJournalsName, Form::OtherFilesJournal}) {
    SCOPED_TRACE(int(form));
    const fs::path folder = dir_ / ("case" + std::to_string(index++)) / "project";
    fs::path journal;
    const fs::path file = Mixture(folder, journal);
    const std::string mixed = ReadBytes(file);
    const std::string journalBytes = ReadBytes(journal);
    // The journal moves to where the pointer leads.
    fs::path moved;
    std::string pointer;
    switch (form) {
      case Form::Absolute:
        moved = folder.parent_path() / journal.filename();
        pointer = moved.string();
        break;
      case Form::Up:
        moved = folder.parent_path() / "x";
        pointer = "../x";
        break;
      case Form::WithFolder:
        fs::create_directory(folder / "sub");
        moved = folder / "sub" / journal.filename();
        pointer = "sub/" + journal.filename().string();
        break;
      case Form::UpToAJournalsName:
        fs::create_directory(folder.parent_path() / "b");
        pointer = "../b/.plan.vi3~ABCDEF";
        moved = folder / pointer;
        break;
      case Form::OtherFilesJournal: {
        moved = folder.parent_path() / journal.filename();
        const fs::path other = folder / "other.vi3";
        std::ofstream(other, std::ios::binary) << kOld;
        fs::create_hard_link(other, folder / "other-copy.vi3");
        ASSERT_TRUE(KilledSave(other, SaveStep::Truncate, false).killed);
        pointer = Beside(other).at(0).filename().string();
        break;
      }
    }
    fs::rename(journal, moved);
    ASSERT_EQ(::setxattr(file.c_str(), files::kJournalPointer, pointer.data(), pointer.size(), 0), 0);
    const std::vector<std::string> before = Names(folder);

    const std::string told =
        form == Form::OtherFilesJournal ? ToldNotUsed(file, folder / pointer) : ToldNotAName(file, pointer);
    EXPECT_EQ(Open(file, mixed), "mixed\n" + told);
    EXPECT_TRUE(ReadBytes(file) == mixed);
    EXPECT_EQ(PointerOf(file), pointer);
    EXPECT_EQ(Names(folder), before);
    EXPECT_TRUE(ReadBytes(moved) == journalBytes);
    // Where the pointer leads to nothing, the open is the same.
    fs::remove(moved);
    EXPECT_EQ(Open(file, mixed), "mixed\n" + told);
    EXPECT_EQ(PointerOf(file), pointer);
    EXPECT_EQ(Names(folder), before);
  }
}

// A journal is known by the inode its header names, beside the file and on
// its device: the device number the header holds (which a remount or a
// reboot may change) plays no part.
TEST_F(JournalFinding, TheHeadersDeviceNumberPlaysNoPart) {
  fs::path journal;
  const fs::path file = Mixture(dir_ / "device", journal);
  std::string bytes = ReadBytes(journal);
  const size_t at = bytes.find("\nfile ") + 6;  // then 20 digits of the device
  ASSERT_EQ(bytes.substr(at + 20, 1), " ");
  bytes.replace(at, 20, "00000000000000012345");
  std::ofstream(journal, std::ios::binary | std::ios::trunc) << bytes;
  EXPECT_EQ(Open(file), "old\n" + ToldRestored(file, journal));
  EXPECT_TRUE(ReadBytes(file) == kOld);
  EXPECT_FALSE(fs::exists(journal));
}

// The project moved aside, then a new project saved twice under its name:
// the moved project's journal is no leftover of the new one and stays; the
// moved project still finds it and is put back, through its pointer or,
// where it has none (a file system without user attributes), by the
// journal's header alone under the name it had.
TEST_F(JournalFinding, AMovedProjectKeepsItsJournal) {
  for (const bool pointed : {true, false}) {
    SCOPED_TRACE(pointed ? "pointed to" : "no pointer");
    fs::path journal;
    const fs::path file = Mixture(dir_ / (pointed ? "moved" : "moved-unpointed"), journal);
    const fs::path aside = file.parent_path() / "aside.vi3";
    fs::rename(file, aside);
    if (!pointed) {
      ASSERT_EQ(::removexattr(aside.c_str(), files::kJournalPointer), 0);
    }
    for (int save = 0; save < 2; ++save) {
      const Outcome saved = SaveAsUser(ThisUser(), kNew, file.string());
      EXPECT_TRUE(saved.saved) << saved.message;
      EXPECT_EQ(Open(file), "new\n");
    }
    EXPECT_TRUE(fs::exists(journal));
    EXPECT_EQ(Open(aside), "old\n" + ToldRestored(aside, journal));
    EXPECT_TRUE(ReadBytes(aside) == kOld);
    EXPECT_FALSE(fs::exists(journal));
  }
}

// A journal of this file that it no longer matches (another text was
// written into the file after the kill) is named at each open and left by
// every save, in place or replacing: no save takes it for a leftover. Once
// a replacing save has made a new file, it is another file's journal.
TEST_F(JournalFinding, AJournalOfTheFileIsNoLeftover) {
  fs::path journal;
  const fs::path file = Mixture(dir_ / "copied", journal);
  const std::string journalBytes = ReadBytes(journal);
  const std::string later = Lines("later", 2000);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << later;
  EXPECT_EQ(Open(file, later), "mixed\n" + ToldNotUsed(file, journal));
  for (const bool linked : {true, false}) {
    SCOPED_TRACE(linked ? "in place" : "replacing");
    if (!linked) fs::remove(file.parent_path() / "copy.vi3");
    const Outcome saved = SaveAsUser(ThisUser(), later, file.string());
    EXPECT_TRUE(saved.saved) << saved.message;
    EXPECT_TRUE(ReadBytes(journal) == journalBytes);
    EXPECT_EQ(Open(file, later), "mixed\n" + (linked ? ToldNotUsed(file, journal) : std::string()));
  }
}

// A journal that has a second name (which anyone who may write the folder
// can give it) is not used: named where the file points to it, the file
// read as it stands, both left.
TEST_F(JournalFinding, AJournalWithASecondNameIsNotUsed) {
  for (const bool pointed : {true, false}) {
    SCOPED_TRACE(pointed ? "pointed to" : "found by its name");
    fs::path journal;
    const fs::path file = Mixture(dir_ / (pointed ? "pointed" : "unpointed"), journal);
    if (!pointed) {
      ASSERT_EQ(::removexattr(file.c_str(), files::kJournalPointer), 0);
    }
    const std::string mixed = ReadBytes(file);
    fs::create_hard_link(journal, file.parent_path() / "second name");
    EXPECT_EQ(Open(file, mixed), "mixed\n" + (pointed ? ToldNotUsed(file, journal) : std::string()));
    EXPECT_TRUE(ReadBytes(file) == mixed);
    EXPECT_TRUE(fs::exists(journal));
  }
}

// Where no lock can be held, an open writes nothing: of a mixture it reads
// the old project from the journal and says so; a journal of a whole file
// stays too. Neither the file, nor the journal, nor the pointer changes;
// not even a pointer to nothing of a file with one name, which an open
// that holds its lock takes away.
TEST_F(JournalFinding, WithoutALockAnOpenWritesNothing) {
  struct Case {
    SaveStep killedAt;
    const char* read;
    bool told;
  };
  int index = 0;
  for (const Case& c : {Case{SaveStep::Truncate, "old", true}, Case{SaveStep::FlushTarget, "new", false}}) {
    SCOPED_TRACE(index);
    const fs::path file = Project(dir_ / ("case" + std::to_string(index++)));
    ASSERT_TRUE(KilledSave(file, c.killedAt, false).killed);
    const std::vector<fs::path> made = Beside(file);
    ASSERT_EQ(made.size(), 1u);
    const std::string bytes = ReadBytes(file), journalBytes = ReadBytes(made[0]), pointer = PointerOf(file);
    const std::string told = ToldReadFromJournal(file, made[0], kNoLocksThere);
    EXPECT_EQ(Open(file, {}, true), std::string(c.read) + "\n" + (c.told ? told : ""));
    EXPECT_TRUE(ReadBytes(file) == bytes);
    EXPECT_TRUE(ReadBytes(made[0]) == journalBytes);
    EXPECT_EQ(PointerOf(file), pointer);
  }

  // Killed after its journal went, the second name then removed.
  const fs::path file = Project(dir_ / "pointer-to-nothing");
  ASSERT_TRUE(KilledSave(file, SaveStep::Unpoint, false).killed);
  fs::remove(file.parent_path() / "copy.vi3");
  const std::string pointer = PointerOf(file);
  ASSERT_FALSE(pointer.empty());
  ASSERT_TRUE(Beside(file).empty());
  EXPECT_EQ(Open(file, {}, true), "new\n");
  EXPECT_EQ(PointerOf(file), pointer);
  EXPECT_EQ(Open(file), "new\n");
  EXPECT_EQ(PointerOf(file), "");
}

// Where no lock can be held, a save may run beside another one: it neither
// puts a journal back nor removes one. A save killed part-way leaves a
// mixture and its journal; a save without a lock, in place or replacing,
// writes its text and leaves the journal where it is, as it was.
TEST_F(JournalFinding, WithoutALockASaveLeavesAKilledSavesJournal) {
  const std::string later = Lines("later", 2000);
  for (const bool linked : {true, false}) {
    SCOPED_TRACE(linked ? "in place" : "replacing");
    fs::path journal;
    const fs::path file = Mixture(dir_ / (linked ? "in-place" : "replacing"), journal);
    if (!linked) fs::remove(file.parent_path() / "copy.vi3");
    const std::string journalBytes = ReadBytes(journal);
    const Outcome saved = SaveWithoutLocks(later, file);
    EXPECT_TRUE(saved.saved) << saved.message;
    EXPECT_TRUE(ReadBytes(file) == later);
    EXPECT_EQ(Beside(file), std::vector<fs::path>{journal});
    EXPECT_TRUE(ReadBytes(journal) == journalBytes);
  }
}

// A live save in place, held with its journal made and pointed to: a second
// save without a lock runs to its end and leaves that journal be. Let go,
// the first save ends as usual: held before its overwrite, it writes and
// cuts the file after the second save ended, so the file holds its text
// whole, and nothing is left beside it.
TEST_F(JournalFinding, WithoutALockASaveLeavesALiveSavesJournal) {
  const fs::path file = Project(dir_ / "live");
  HeldSave first(ThisUser(), kNew, file, SaveStep::Overwrite);
  ASSERT_TRUE(first.Reached());
  const std::vector<fs::path> made = Beside(file);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(file.parent_path() / PointerOf(file), made[0]);
  const std::string journalBytes = ReadBytes(made[0]);

  const std::string later = Lines("later", 2000);
  const Outcome second = SaveWithoutLocks(later, file);
  EXPECT_TRUE(second.saved) << second.message;
  EXPECT_TRUE(ReadBytes(file) == later);
  EXPECT_EQ(Beside(file), made) << "the held save's journal went";
  EXPECT_TRUE(ReadBytes(made[0]) == journalBytes);

  const Outcome ended = first.Release();
  EXPECT_TRUE(ended.saved) << ended.message;
  EXPECT_TRUE(ReadBytes(file) == kNew);
  EXPECT_TRUE(Beside(file).empty());
}

// Another writer that gets into the file as a save reads it back: Meddle
// writes gMeddling into gMeddledFile at each of the save's first gMeddlings
// read-backs; at the last of them, gFault breaks the save as it goes on.
enum class Fault {
  None,
  ReadBack,  // that read-back fails (EIO)
  Rewrite,   // the rewrite after it passes the file-size limit kCap (EFBIG)
};
constexpr int kEveryTime = 1000;
constexpr rlim_t kCap = 4096;
std::string gMeddledFile, gMeddling;
int gMeddlings = 0, gReadBacks = 0;
Fault gFault = Fault::None;
int Meddle(SaveStep step) {
  if (step != SaveStep::Check || ++gReadBacks > gMeddlings) return 0;
  std::ofstream(gMeddledFile, std::ios::binary | std::ios::trunc) << gMeddling;
  if (gReadBacks < gMeddlings) return 0;
  if (gFault == Fault::Rewrite) {
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit cap {};
    ::getrlimit(RLIMIT_FSIZE, &cap);
    cap.rlim_cur = kCap;
    ::setrlimit(RLIMIT_FSIZE, &cap);
  }
  return gFault == Fault::ReadBack ? EIO : 0;
}

// A save without a lock reads the file back after its last write. Where
// another writer got in up to three times (a text longer than the save's,
// the start of the save's own, or the save's own followed by more), it
// writes its text again each time: the file holds it exactly, and nothing
// is left. Where another writer gets in
// a fourth time, or after each of its writes, it gives up; where a read-back
// or a rewrite fails, it gives up at once: it says why and leaves its
// journal (the old text in it) and the file's pointer to it; it does not put
// the old text back over the other writer's. The next open without a lock
// reads the file as it stands, names the journal and leaves both. A save
// that holds its lock does not read the file back, and the other writer
// never gets in.
TEST_F(JournalFinding, WithoutALockASaveReadsItsTextBack) {
  const std::string longer = Lines("meddling", 2000), start = kNew.substr(0, kNew.size() / 2),
                    more = kNew + Lines("more", 10);
  const std::string meddled =
      "ほかの保存が同時にこのファイルに書き込んだため、保存した内容を確かめられませんでした。";
  const std::string readFailed = "ディスクの読み書きでエラーが起きました。";
  const std::string tooLarge = "ファイルが大きすぎます。このプログラムが書けるファイルの大きさには上限 (ulimit -f) "
                               "があり、" + std::to_string(kCap) + " バイトまでです。";
  struct Case {
    const char* name;
    bool locks;
    int meddlings;
    const std::string& meddling;
    Fault fault;
    const std::string& fails;  // the reason the save gives; empty: it saves
  };
  const std::string saves;  // no reason: it saves
  for (const Case c : {Case{"every time", false, kEveryTime, longer, Fault::None, meddled},
                       Case{"once longer", false, 1, longer, Fault::None, saves},
                       Case{"once the start", false, 1, start, Fault::None, saves},
                       Case{"once its own text and more", false, 1, more, Fault::None, saves},
                       Case{"its own text and more every time", false, kEveryTime, more, Fault::None, meddled},
                       Case{"twice", false, 2, longer, Fault::None, saves},
                       Case{"three times", false, 3, longer, Fault::None, saves},
                       Case{"four times", false, 4, longer, Fault::None, meddled},
                       Case{"the read-back fails", false, 1, longer, Fault::ReadBack, readFailed},
                       Case{"the rewrite fails", false, 1, longer, Fault::Rewrite, tooLarge},
                       Case{"locked", true, kEveryTime, longer, Fault::None, saves}}) {
    SCOPED_TRACE(c.name);
    const fs::path file = Project(dir_ / c.name);
    gMeddledFile = file.string();
    gMeddling = c.meddling;
    gMeddlings = c.meddlings;
    gReadBacks = 0;
    gFault = c.fault;
    const Outcome saved = RunAsUser(ThisUser(), [&] {
      SetNoLocksForTesting(!c.locks);
      SetSaveStepHookForTesting(Meddle);
      CommitFileBytes(kNew, file.string());
    });
    if (c.fails.empty()) {
      EXPECT_TRUE(saved.saved) << saved.message;
      EXPECT_TRUE(ReadBytes(file) == kNew);
      EXPECT_TRUE(Beside(file).empty());
      continue;
    }
    const std::vector<fs::path> made = Beside(file);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_FALSE(saved.saved);
    EXPECT_EQ(saved.message, "ファイル「" + file.string() + "」に保存できません: " + c.fails +
                                 "保存前の内容はファイル「" + made[0].string() + "」にあります。");
    // A rewrite cut short at the limit wrote that much of the save's text.
    const std::string left =
        c.fault == Fault::Rewrite ? kNew.substr(0, kCap) + c.meddling.substr(kCap) : c.meddling;
    EXPECT_TRUE(ReadBytes(file) == left);
    const std::string journalBytes = ReadBytes(made[0]);
    EXPECT_TRUE(journalBytes.substr(files::kHeaderSize, kOld.size()) == kOld);
    EXPECT_EQ(file.parent_path() / PointerOf(file), made[0]);

    EXPECT_EQ(Open(file, left, true), "mixed\n" + ToldNotUsed(file, made[0]));
    EXPECT_TRUE(ReadBytes(file) == left);
    EXPECT_TRUE(ReadBytes(made[0]) == journalBytes);
    EXPECT_EQ(file.parent_path() / PointerOf(file), made[0]);
  }
}

// Where no lock can be held, an open of a mixture reads the old bytes from
// its journal; where the file is written whole with another text after the
// open read it and before it confirms that the file still holds what it
// judged, the open reads again: it gives the other text, and names the
// journal, which no longer fits the file, as not used. Neither is changed.
TEST_F(JournalFinding, WithoutALockAMixtureRewrittenBeforeTheConfirmationIsReadAgain) {
  static std::string rewritten, rewrittenFile;
  rewritten = Lines("rewritten", 1500);
  fs::path journal;
  const fs::path file = Mixture(dir_ / "rewritten", journal);
  rewrittenFile = file.string();
  const std::string journalBytes = ReadBytes(journal);
  Child c = StartAsUser(ThisUser(), [&] {
    SetNoLocksForTesting(true);
    // Before the open judges the journal, once: it has read the file.
    SetSaveStepHookForTesting([](SaveStep at) {
      static bool done = false;
      if (at == SaveStep::Judge && !std::exchange(done, true))
        std::ofstream(rewrittenFile, std::ios::binary | std::ios::trunc) << rewritten;
      return 0;
    });
    Cp932Reader in(file.string());
    const std::string bytes = ReadAll(in);
    return std::string(bytes == rewritten ? "rewritten" : bytes == kOld ? "old" : "other") + "\n" + in.Notice();
  });
  const Outcome o = FinishWithin(c, kHoldMs);
  ASSERT_TRUE(o.saved) << o.message;
  EXPECT_EQ(o.message, "rewritten\n" + ToldNotUsed(file, journal));
  EXPECT_TRUE(ReadBytes(file) == rewritten);
  EXPECT_TRUE(ReadBytes(journal) == journalBytes);
}

}  // namespace
}  // namespace clt
