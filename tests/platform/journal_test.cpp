// The journal of a save in place, among the members of one group: an open
// or a save copies into a project only what an interrupted save of that very
// file wrote aside, and only onto the mixture that save can leave; whatever
// else lies where the file points is named and left. Each open and save runs
// in a forked child as a user of the user database (owner, members of the
// owner's group, an outsider); the tests need root to be them.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "AsUser.h"
#include "platform/files/FileLocks.h"
#include "platform/files/JournalPointer.h"
#include "platform/files/FileSave.h"
#include "platform/TextFile.h"

namespace clt {
namespace {

namespace fs = std::filesystem;

// What `path` holds as the program's reader gives it to `user` ("old",
// "new", "other", "mixed", or the bytes' length), a line end, the notice.
std::string OpenAs(const TestUser& user, const fs::path& path, const std::string& mixed = {}) {
  return OpenAsUser(user, path, {{"old", kOldText}, {"new", kNewText}, {"other", kOtherText}, {"mixed", mixed}});
}

bool Shell(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

class Journals : public SaveFolderTest {
 protected:
  void SetUp() override {
    SaveFolderTest::SetUp();
    if (!root_ || !Users().inDatabase) GTEST_SKIP() << "needs root and the test users in the user database";
    ::chmod(dir_.c_str(), 0755);
  }
  // A folder of the shared group, owned by `owner`, with `mode`.
  fs::path Folder(const std::string& name, mode_t mode, uid_t owner) {
    const fs::path folder = dir_ / name;
    fs::create_directory(folder);
    EXPECT_EQ(::chown(folder.c_str(), owner, Users().shared), 0);
    EXPECT_EQ(::chmod(folder.c_str(), mode), 0);
    return folder;
  }
  // The owner's plan.vi3 in `folder`, of the shared group, with `mode`.
  fs::path Project(const fs::path& folder, mode_t mode = 0664, const std::string& bytes = kOldText) {
    const fs::path file = folder / "plan.vi3";
    std::ofstream(file, std::ios::binary) << bytes;
    EXPECT_EQ(::chown(file.c_str(), Users().owner.uid, Users().shared), 0);
    EXPECT_EQ(::chmod(file.c_str(), mode), 0);
    return file;
  }
  // A second name, so that the owner's saves go in place too.
  static void SecondName(const fs::path& file) { fs::create_hard_link(file, file.parent_path() / "copy.vi3"); }
};

// What someone who may not write the project puts where the project points
// after its journal went (or, in a folder without the sticky bit, in place
// of it): the owner's open and an outsider's open name it once, open the
// project as it stands and change nothing; the owner's save then works.
TEST_F(Journals, WhatOthersPutWhereTheFilePointsIsNamedAndLeft) {
  const TestUsers& u = Users();
  // The owner's private file, which a link planted as the journal points to.
  const fs::path own = dir_ / "own";
  fs::create_directory(own);
  const fs::path secret = own / "secret.txt";
  std::ofstream(secret) << "the owner's own\r\n";
  ASSERT_EQ(::chown(own.c_str(), u.owner.uid, u.owner.gid), 0);
  ASSERT_EQ(::chown(secret.c_str(), u.owner.uid, u.owner.gid), 0);
  ::chmod(own.c_str(), 0700);
  ::chmod(secret.c_str(), 0600);

  enum class Plant {
    PrivateLink, LinkToJournal, Fifo, Folder, DanglingLink, Garbage, OtherProject, HugeSparse, CopyByMember,
    CopyByOutsider
  };
  struct Case {
    const char* what;
    Plant plant;
    mode_t project;  // the project's mode: who may write it
  };
  const Case cases[] = {
      {"a link to the owner's private file", Plant::PrivateLink, 0664},
      {"a link to a copy of the journal that the owner keeps", Plant::LinkToJournal, 0664},
      {"a named pipe", Plant::Fifo, 0664},
      {"a folder", Plant::Folder, 0664},
      {"a dangling link", Plant::DanglingLink, 0664},
      {"garbage", Plant::Garbage, 0664},
      {"another project", Plant::OtherProject, 0664},
      {"the journal made sparse at 1 TiB", Plant::HugeSparse, 0664},
      {"the journal's bytes, by a member who may not write the project", Plant::CopyByMember, 0644},
      {"the journal's bytes, by a user outside the group", Plant::CopyByOutsider, 0664},
  };
  int index = 0;
  for (const mode_t folderMode : {mode_t(0775), mode_t(01775)}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (folderMode & 01000 ? ", sticky folder" : ""));
      // Outside the group, one plants only in a folder that everyone may
      // write; setgid gives the planted file the project's group.
      const bool outsider = c.plant == Plant::CopyByOutsider;
      const fs::path folder = Folder("case" + std::to_string(index++), outsider ? (folderMode | 02777) : folderMode,
                                     u.owner.uid);
      const fs::path file = Project(folder, c.project);
      SecondName(file);
      ASSERT_TRUE(SaveKilledAt(u.owner, kNewText, file.string(), SaveStep::Truncate).killed);
      const std::string mixed = ReadBytes(file);
      const std::vector<fs::path> made = Beside(file);
      ASSERT_EQ(made.size(), 1u);
      const fs::path journal = made[0];
      const std::string journalBytes = ReadBytes(journal);
      fs::remove(journal);
      const fs::path kept = own / "journal";
      std::ofstream(kept, std::ios::binary) << journalBytes;
      ASSERT_EQ(::chown(kept.c_str(), u.owner.uid, u.owner.gid), 0);

      const Outcome planted = RunAsUser(outsider ? u.outsider : u.member2, [&] {
        const std::string p = journal.string();
        bool ok = true;
        switch (c.plant) {
          case Plant::PrivateLink: ok = ::symlink(secret.c_str(), p.c_str()) == 0; break;
          case Plant::LinkToJournal: ok = ::symlink(kept.c_str(), p.c_str()) == 0; break;
          case Plant::Fifo: ok = ::mkfifo(p.c_str(), 0666) == 0; break;
          case Plant::Folder: ok = ::mkdir(p.c_str(), 0777) == 0; break;
          case Plant::DanglingLink: ok = ::symlink((p + ".gone").c_str(), p.c_str()) == 0; break;
          case Plant::Garbage: std::ofstream(p, std::ios::binary) << "garbage\r\n"; break;
          case Plant::OtherProject: std::ofstream(p, std::ios::binary) << kOtherText; break;
          case Plant::HugeSparse:
            std::ofstream(p, std::ios::binary) << journalBytes;
            ok = ::truncate(p.c_str(), off_t(1) << 40) == 0;
            break;
          case Plant::CopyByMember:
          case Plant::CopyByOutsider: std::ofstream(p, std::ios::binary) << journalBytes; break;
        }
        if (!ok || fs::symlink_status(p).type() == fs::file_type::not_found) throw EInOutError("not planted");
      });
      ASSERT_TRUE(planted.saved) << planted.message;

      for (const TestUser& reader : {u.owner, u.outsider}) {
        EXPECT_EQ(OpenAs(reader, file, mixed), "mixed\n" + ToldNotUsed(file, journal)) << "uid " << reader.uid;
      }
      EXPECT_TRUE(ReadBytes(file) == mixed);
      EXPECT_TRUE(fs::symlink_status(journal).type() != fs::file_type::not_found) << "the planted file is gone";
      const Outcome saved = SaveAsUser(u.owner, kOtherText, file.string());
      EXPECT_TRUE(saved.saved) << saved.message;
      EXPECT_TRUE(ReadBytes(file) == kOtherText);
      EXPECT_EQ(OpenAs(u.owner, file), "other\n");
      EXPECT_EQ(ReadBytes(secret), "the owner's own\r\n");
      fs::remove_all(folder);
    }
  }
}

// A file with names in two folders: a save through one is killed. An open
// through the other name finds no journal beside it: it says where the
// file points, opens the file as it stands and leaves the pointer. An open
// through the name the save went through puts the old text back. A copy of
// the damaged file that keeps its attributes has one name and a pointer to
// nothing beside it: the pointer goes without a word.
TEST_F(Journals, AJournalIsFoundBesideTheNameTheSaveWentThrough) {
  const TestUsers& u = Users();
  const fs::path a = Folder("a", 0775, u.owner.uid), b = Folder("b", 0775, u.owner.uid);
  const fs::path plan = Project(a), copy = b / "copy.vi3";
  fs::create_hard_link(plan, copy);
  ASSERT_TRUE(SaveKilledAt(u.member, kNewText, copy.string(), SaveStep::Truncate).killed);
  const std::vector<fs::path> made = Beside(copy);
  ASSERT_EQ(made.size(), 1u);
  const std::string mixed = ReadBytes(plan);
  EXPECT_EQ(OpenAs(u.owner, plan, mixed), "mixed\n" + ToldElsewhere(plan, made[0].filename().string()));
  EXPECT_TRUE(ReadBytes(plan) == mixed);
  EXPECT_EQ(OpenAs(u.owner, copy), "old\n" + ToldRestored(copy, made[0]));
  EXPECT_TRUE(Beside(copy).empty());
  EXPECT_EQ(OpenAs(u.owner, plan), "old\n");

  ASSERT_TRUE(SaveKilledAt(u.member, kNewText, copy.string(), SaveStep::Truncate).killed);
  const fs::path kept = a / "kept.vi3";
  ASSERT_TRUE(Shell("cp --preserve=all '" + plan.string() + "' '" + kept.string() + "'"));
  EXPECT_GT(::getxattr(kept.c_str(), files::kJournalPointer, nullptr, 0), 0);
  EXPECT_EQ(OpenAs(u.owner, kept, mixed), "mixed\n");
  EXPECT_EQ(::getxattr(kept.c_str(), files::kJournalPointer, nullptr, 0), -1);
  ASSERT_EQ(Beside(copy).size(), 1u);
  const fs::path second = Beside(copy)[0];
  EXPECT_EQ(b / PointerOf(copy), second);
  EXPECT_EQ(OpenAs(u.member, copy), "old\n" + ToldRestored(copy, second));
  EXPECT_TRUE(Beside(copy).empty());
}

// In a sticky folder that neither of them owns, a member's save of the
// owner's project is killed: the owner's open puts the old text back
// (though it may not remove the member's journal) and says so once; the
// owner saves as usual, and so does the member after.
TEST_F(Journals, InAStickyFolderAnInterruptedSaveLocksNobodyOut) {
  const TestUsers& u = Users();
  const fs::path folder = Folder("sticky", 01775, 0);
  const fs::path file = Project(folder);
  ASSERT_TRUE(SaveKilledAt(u.member, kNewText, file.string(), SaveStep::Truncate).killed);
  const std::vector<fs::path> made = Beside(file);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(OpenAs(u.owner, file), "old\n" + ToldRestored(file, made[0]));
  EXPECT_EQ(OpenAs(u.owner, file), "old\n");
  const Outcome owner = SaveAsUser(u.owner, kOtherText, file.string());
  EXPECT_TRUE(owner.saved) << owner.message;
  EXPECT_EQ(OpenAs(u.member, file), "other\n");
  const Outcome member = SaveAsUser(u.member, kNewText, file.string());
  EXPECT_TRUE(member.saved) << member.message;
  EXPECT_EQ(OpenAs(u.owner, file), "new\n");
}

// A save that fails puts the old text back and removes its journal before
// it lets go of the lock: a second save that waited for it finds no other
// journal beside the file, and when that one is killed, its own journal
// puts the old text back.
TEST_F(Journals, AFailedSaveRemovesItsJournalBeforeTheNextSaveStarts) {
  const TestUsers& u = Users();
  const fs::path folder = Folder("gap", 0775, u.owner.uid);
  const fs::path file = Project(folder);
  // The first save fails at its overwrite and stops before it puts the old
  // text back until the test lets it go.
  static int held[2], go[2], seen[2];
  ASSERT_EQ(::pipe(held), 0);
  ASSERT_EQ(::pipe(go), 0);
  ASSERT_EQ(::pipe(seen), 0);
  Child first = StartAsUser(u.member, [&] {
    SetSaveStepHookForTesting([](SaveStep step) {
      if (step == SaveStep::Overwrite) return EIO;
      if (step == SaveStep::Restore) {
        char b = 'h';
        (void)!::write(held[1], &b, 1);
        (void)!::read(go[0], &b, 1);
      }
      return 0;
    });
    CommitFileBytes(kNewText, file.string());
    return std::string();
  });
  char b;
  ASSERT_EQ(::read(held[0], &b, 1), 1);
  // The second save counts the files beside the target once it holds the
  // lock, its own journal made, and is killed before it cuts the file.
  static std::string prefix;
  prefix = ".plan.vi3~";
  static fs::path counted;
  counted = folder;
  Child second = StartAsUser(u.member2, [&] {
    SetSaveStepHookForTesting([](SaveStep step) {
      if (step == SaveStep::Backup) {
        char n = 0;
        for (const auto& e : fs::directory_iterator(counted)) n += e.path().filename().string().rfind(prefix, 0) == 0;
        (void)!::write(seen[1], &n, 1);
      }
      if (step == SaveStep::Truncate) ::raise(SIGKILL);
      return 0;
    });
    SetLockWaitForTesting(60000);
    CommitFileBytes(kOtherText, file.string());
    return std::string();
  });
  EXPECT_FALSE(EndsWithin(second, 300)) << "the second save did not wait for the first";
  (void)!::write(go[1], "g", 1);
  const Outcome failed = Finish(first);
  EXPECT_FALSE(failed.saved);
  EXPECT_NE(failed.message.find("ディスクの読み書きでエラーが起きました。"), std::string::npos) << failed.message;
  const Outcome killed = Finish(second);
  EXPECT_TRUE(killed.killed) << killed.message;
  char counts = 0;
  ASSERT_EQ(::read(seen[0], &counts, 1), 1);
  EXPECT_EQ(counts, 1) << "files beside the target when the second save began";
  const std::vector<fs::path> made = Beside(file);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(OpenAs(u.owner, file), "old\n" + ToldRestored(file, made[0]));
  for (int* p : {held, go, seen}) {
    ::close(p[0]);
    ::close(p[1]);
  }
}

// The journal can be read by exactly those who may read the project, even
// where the project's ACL gives a member more than its mode shows, or
// denies one member what the group has; nobody but its maker may write it.
TEST_F(Journals, OnlyTheProjectsReadersReadItsJournal) {
  const TestUsers& u = Users();
  struct Case {
    const char* what;
    mode_t mode;
    std::string acl;  // for setfacl -m
  };
  const Case cases[] = {
      {"0600, shared with one member by an ACL", 0600, "u:" + std::to_string(u.member.uid) + ":rw"},
      {"0664, one member denied", 0664, "u:" + std::to_string(u.member2.uid) + ":---"},
      {"0660, no ACL", 0660, ""},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path folder = Folder("case" + std::to_string(index++), 0775, u.owner.uid);
    const fs::path file = Project(folder, c.mode);
    if (!c.acl.empty() && !Shell("setfacl -m " + c.acl + " '" + file.string() + "'"))
      GTEST_SKIP() << "no setfacl, or no ACLs on this file system";
    const Outcome killed = SaveKilledAt(u.member, kNewText, file.string(), SaveStep::Overwrite);
    ASSERT_TRUE(killed.killed) << killed.message;
    const std::vector<fs::path> made = Beside(file);
    ASSERT_EQ(made.size(), 1u);
    struct stat st {};
    ASSERT_EQ(::stat(made[0].c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, u.member.uid);
    EXPECT_EQ(st.st_mode & 0022, 0u) << "writable by others: " << std::oct << st.st_mode;
    for (const TestUser& who : {u.owner, u.member2, u.outsider}) {
      auto reads = [&](const fs::path& p) {
        return RunAsUser(who, [&] {
          const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
          if (fd < 0) throw EInOutError("no");
          ::close(fd);
        }).saved;
      };
      EXPECT_EQ(reads(made[0]), reads(file)) << "uid " << who.uid;
    }
  }
}

// The lines of /proc/self/fdinfo that tell the locks this process holds,
// each with whether its descriptor is open for writing.
struct HeldLock {
  std::string line;
  bool writable;
};
std::vector<HeldLock> LocksHeld() {
  std::vector<HeldLock> locks;
  for (const auto& e : fs::directory_iterator("/proc/self/fdinfo")) {
    std::ifstream in(e.path());
    std::string line, flags;
    std::vector<std::string> lines;
    while (std::getline(in, line)) {
      if (line.rfind("flags:", 0) == 0) flags = line.substr(6);
      if (line.rfind("lock:", 0) == 0) lines.push_back(line);
    }
    const bool writable = (std::stoul(flags, nullptr, 8) & O_ACCMODE) != O_RDONLY;
    for (const std::string& l : lines) locks.push_back({l, writable});
  }
  return locks;
}

// Every lock a save takes on the file is an open-file-description lock; an
// exclusive one is on a descriptor open for writing (a network file system
// grants no other), a shared one, an open's, on one open for reading.
TEST(FileLocks, AnExclusiveLockIsOnADescriptorOpenForWriting) {
  const fs::path folder = fs::temp_directory_path() / ("clt_locks_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const fs::path file = folder / "plan.vi3";
  static std::vector<HeldLock> seen;
  static SaveStep lookAt;
  for (const bool linked : {false, true}) {
    SCOPED_TRACE(linked ? "in place" : "replacing");
    std::ofstream(file, std::ios::binary) << kOldText;
    if (linked) fs::create_hard_link(file, folder / "copy.vi3");
    lookAt = linked ? SaveStep::Overwrite : SaveStep::Rename;
    SetSaveStepHookForTesting([](SaveStep step) {
      if (step == lookAt) seen = LocksHeld();
      return 0;
    });
    seen.clear();
    CommitFileBytes(kNewText, file.string());
    SetSaveStepHookForTesting(nullptr);
    int exclusive = 0;
    for (const HeldLock& l : seen) {
      EXPECT_NE(l.line.find("OFDLCK"), std::string::npos) << l.line;
      if (l.line.find("WRITE") != std::string::npos) {
        EXPECT_TRUE(l.writable) << l.line;
        ++exclusive;
      }
    }
    EXPECT_GE(exclusive, 1) << "no exclusive lock held";
    fs::remove(folder / "copy.vi3");
  }
  {
    Cp932Reader in(file.string());
    const std::vector<HeldLock> reading = LocksHeld();
    ASSERT_EQ(reading.size(), 1u);
    EXPECT_NE(reading[0].line.find("OFDLCK ADVISORY  READ"), std::string::npos) << reading[0].line;
    EXPECT_FALSE(reading[0].writable);
  }
  fs::remove_all(folder);
}

// A project on a drive mounted read-only after a save into it was killed:
// the open reads the old text from the journal and names the drive as the
// reason; a save names the drive, not the user's rights.
TEST_F(Journals, AReadOnlyDriveIsNamedAsSuch) {
  const fs::path disk = dir_ / "disk";
  fs::create_directory(disk);
  if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=4m") != 0) GTEST_SKIP() << "no tmpfs can be mounted here";
  const fs::path file = disk / "plan.vi3";
  std::ofstream(file, std::ios::binary) << kOldText;
  const fs::path journal = InterruptedSave(file, kNewText);
  ASSERT_FALSE(journal.empty());
  ASSERT_EQ(::mount(nullptr, disk.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
  EXPECT_EQ(OpenAs(ThisUser(), file), "old\n" + ToldReadFromJournal(file, journal, kReadOnlyDrive));
  try {
    CommitFileBytes(kNewText, file.string());
    ADD_FAILURE() << "saved";
  } catch (const EInOutError& e) {
    EXPECT_EQ(std::string(e.what()), "ファイル「" + file.string() + "」に保存できません: 読み取り専用のドライブです。");
  }
  ::umount2(disk.c_str(), MNT_DETACH);
}

// Where the file keeps no pointer to its journal (a file system without
// extended attributes), an open finds the journal of a save killed
// part-way by its name and header, and puts the old text back; the next
// save leaves nothing beside the file.
TEST_F(Journals, WithoutAPointerTheJournalIsFoundByItsName) {
  const TestUsers& u = Users();
  const fs::path folder = Folder("nopointer", 0775, u.owner.uid);
  const fs::path file = Project(folder);
  SecondName(file);
  const Outcome killed = RunAsUser(u.owner, [&] {
    SetSaveStepHookForTesting([](SaveStep step) {
      if (step == SaveStep::Point) return ENOTSUP;
      if (step == SaveStep::Truncate) ::raise(SIGKILL);
      return 0;
    });
    CommitFileBytes(kNewText, file.string());
  });
  ASSERT_TRUE(killed.killed) << killed.message;
  EXPECT_EQ(::getxattr(file.c_str(), files::kJournalPointer, nullptr, 0), -1);
  const std::vector<fs::path> made = Beside(file);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(OpenAs(u.member, file), "old\n" + ToldRestored(file, made[0]));
  EXPECT_TRUE(ReadBytes(file) == kOldText);
  EXPECT_TRUE(SaveAsUser(u.owner, kOtherText, file.string()).saved);
  EXPECT_TRUE(Beside(file).empty());
}

// Only a save's own leftovers go, and only at a save that holds its lock
// (without one, such a file may be a live save's): a file under a save's
// name made by a user who may not write the project (here an outsider in a
// world-writable folder) stays at the owner's save, a member's leftover
// goes; a save without a lock leaves both.
TEST_F(Journals, ASaveRemovesOnlyLeftoversOfUsersWhoMayWriteTheFile) {
  const TestUsers& u = Users();
  const fs::path folder = Folder("leftovers", 0777, u.owner.uid);
  const fs::path file = Project(folder);
  SecondName(file);
  auto plant = [&](const std::string& name, uid_t uid) {
    const fs::path p = folder / name;
    std::ofstream(p, std::ios::binary) << kOtherText;
    EXPECT_EQ(::chown(p.c_str(), uid, Users().shared), 0);
    return p;
  };
  const fs::path outsiders = plant(".plan.vi3~abcdef", u.outsider.uid);
  const fs::path members = plant(".plan.vi3~ghijkl", u.member.uid);
  const Outcome unlocked = RunAsUser(u.owner, [&] {
    SetNoLocksForTesting(true);
    CommitFileBytes(kOtherText, file.string());
  });
  EXPECT_TRUE(unlocked.saved) << unlocked.message;
  EXPECT_TRUE(ReadBytes(file) == kOtherText);
  EXPECT_TRUE(ReadBytes(members) == kOtherText) << "a save without a lock removed a leftover";
  EXPECT_TRUE(SaveAsUser(u.owner, kNewText, file.string()).saved);
  EXPECT_EQ(Beside(file), std::vector<fs::path>{outsiders});
  EXPECT_EQ(ReadBytes(outsiders), kOtherText);
  EXPECT_FALSE(fs::exists(members));
}

}  // namespace
}  // namespace clt
