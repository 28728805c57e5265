// Saving into the file itself: a file with more than one name, and another
// member's file in a shared folder, whose owner and group a replacement
// could not keep. Each save runs in a forked child as an unprivileged user
// (as this user when not root); the cases that need another user's file or
// a small disk of their own need root and are skipped without it.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "AsUser.h"
#include "FileSizeLimit.h"
#include "platform/TextFile.h"

namespace clt {
namespace {

namespace fs = std::filesystem;

// The old text is the longer one, so that new bytes over old ones without
// the cut leave a mixture.
const std::string kOld = Lines("old line", 3000);
const std::string kNew = Lines("new", 1000);

// What a test makes the steps of a save do, in the forked child: the step
// to break, a second one where a case has it, and the steps reached so far.
SaveStep gBreakAt;
std::optional<SaveStep> gAlsoBreakAt;
bool gKill = false;
std::set<SaveStep> gReached;
int BreakStep(SaveStep step) {
  gReached.insert(step);
  if (step != gBreakAt && step != gAlsoBreakAt) return 0;
  if (gKill) ::raise(SIGKILL);
  return EIO;
}

// Whether `p` holds `bytes` (texts too long to print when they differ).
bool Holds(const fs::path& p, const std::string& bytes) { return ReadBytes(p) == bytes; }

struct Stat {
  ino_t ino = 0;
  nlink_t links = 0;
  uid_t uid = 0;
  gid_t gid = 0;
  mode_t mode = 0;
};
Stat StatOf(const fs::path& p) {
  struct stat st {};
  EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
  return {st.st_ino, st.st_nlink, st.st_uid, st.st_gid, st.st_mode & 07777};
}
void ExpectSameFile(const Stat& got, const Stat& before) {
  EXPECT_EQ(got.ino, before.ino);
  EXPECT_EQ(got.links, before.links);
  EXPECT_EQ(got.uid, before.uid);
  EXPECT_EQ(got.gid, before.gid);
  EXPECT_EQ(got.mode, before.mode);
}

class SaveInPlace : public SaveFolderTest {
 protected:
  // A folder of the user's with plan.vi3 in it (mode 0640) and, when
  // `linked`, a second name copy.vi3 for it, so that saves go in place.
  fs::path MakeFile(const std::string& name, bool linked, const fs::path& in = {}) {
    const fs::path folder = in.empty() ? dir_ / name : in / name;
    fs::create_directory(folder);
    const fs::path file = folder / "plan.vi3";
    std::ofstream(file, std::ios::binary) << kOld;
    if (linked) fs::create_hard_link(file, folder / "copy.vi3");
    for (const fs::path& p : {file, folder}) GiveToUser(p);
    ::chmod(file.c_str(), 0640);
    return file;
  }
  void GiveToUser(const fs::path& p) {
    if (root_) {
      EXPECT_EQ(::chown(p.c_str(), UserAlone().uid, UserAlone().gid), 0) << p;
    }
  }
  static std::vector<std::string> Expected(bool linked) {
    return linked ? std::vector<std::string>{"copy.vi3", "plan.vi3"} : std::vector<std::string>{"plan.vi3"};
  }
};

// The scenario of a shared project: a member saves the owner's file, then
// the owner saves it again; the file stays the owner's, in the group, with
// its mode, and nothing is left beside it.
TEST_F(SaveInPlace, AnotherMembersFileInASharedFolderStaysItsOwners) {
  if (!root_) GTEST_SKIP() << "needs root to make another user's file";
  const fs::path folder = dir_ / "shared";
  const fs::path file = folder / "plan.vi3";
  fs::create_directory(folder);
  std::ofstream(file, std::ios::binary) << kOld;
  for (const fs::path& p : {file, folder}) ASSERT_EQ(::chown(p.c_str(), OtherShared().uid, SharedGroup()), 0);
  ::chmod(file.c_str(), 0664);
  ::chmod(folder.c_str(), 0775);  // no setgid bit: a new file would take the saver's group
  const Stat before = StatOf(file);

  struct Save {
    const char* who;
    TestUser user;
    std::string bytes;
  };
  for (const Save& s : {Save{"member", UserShared(), kNew}, Save{"owner", OtherShared(), kOld},
                        Save{"member again", UserShared(), kNew + "x\r\n"}}) {
    SCOPED_TRACE(s.who);
    const Outcome got = SaveAsUser(s.user, s.bytes, file.string());
    if (got.skipped) GTEST_SKIP() << got.message;
    EXPECT_TRUE(got.saved) << got.message;
    EXPECT_TRUE(Holds(file, s.bytes)) << file;
    const Stat now = StatOf(file);
    EXPECT_EQ(now.uid, before.uid);
    EXPECT_EQ(now.gid, before.gid);
    EXPECT_EQ(now.mode, before.mode);
    EXPECT_EQ(Names(folder), std::vector<std::string>{"plan.vi3"});
  }
}

// Whichever name the save goes through, every name shows the new text: the
// file stays one file.
TEST_F(SaveInPlace, EveryNameOfAFileShowsTheSave) {
  const fs::path file = MakeFile("a", true);
  const fs::path elsewhere = dir_ / "b" / "other name.vi3";
  fs::create_directory(dir_ / "b");
  GiveToUser(dir_ / "b");
  fs::create_hard_link(file, elsewhere);
  fs::create_symlink(file, dir_ / "b" / "symlink.vi3");
  const Stat before = StatOf(file);
  int round = 0;
  for (const fs::path& through : {file, elsewhere, dir_ / "b" / "symlink.vi3"}) {
    SCOPED_TRACE(through);
    const std::string bytes = kNew + std::to_string(++round) + "\r\n";
    const Outcome got = SaveAsUser(UserAlone(), bytes, through.string());
    if (got.skipped) GTEST_SKIP() << got.message;
    EXPECT_TRUE(got.saved) << got.message;
    for (const fs::path& name : {file, file.parent_path() / "copy.vi3", elsewhere}) EXPECT_TRUE(Holds(name, bytes)) << name;
    ExpectSameFile(StatOf(file), before);
    EXPECT_EQ(Names(file.parent_path()), Expected(true));
    EXPECT_EQ(Names(dir_ / "b"), (std::vector<std::string>{"other name.vi3", "symlink.vi3"}));
  }
}

// Every step of either way of saving, failed: the old bytes stay under every
// name, nothing is left beside them. Where putting the old bytes back fails
// too, the journal stays, holds them whole, and the message names it. Each
// case reaches the steps it breaks.
TEST_F(SaveInPlace, AFailedStepLeavesTheOldBytesAndNothingBeside) {
  struct Case {
    SaveStep step;
    bool linked;                        // in place
    std::optional<SaveStep> alsoFails;  // a second failure
  };
  const Case cases[] = {
      {SaveStep::Write, false, std::nullopt},      {SaveStep::Flush, false, std::nullopt},
      {SaveStep::Rename, false, std::nullopt},     {SaveStep::Backup, true, std::nullopt},
      {SaveStep::Overwrite, true, std::nullopt},   {SaveStep::Truncate, true, std::nullopt},
      {SaveStep::FlushTarget, true, std::nullopt}, {SaveStep::RemoveBackup, true, std::nullopt},
      {SaveStep::Truncate, true, SaveStep::Restore},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE("case " + std::to_string(index));
    const fs::path file = MakeFile("case" + std::to_string(index++), c.linked);
    const Stat before = StatOf(file);
    const Outcome got = RunAsUser(UserAlone(), [&] {
      gBreakAt = c.step;
      gAlsoBreakAt = c.alsoFails;
      SetSaveStepHookForTesting(BreakStep);
      try {
        CommitFileBytes(kNew, file.string());
      } catch (const EInOutError& e) {
        // The child tells which of the broken steps it reached.
        std::string reached;
        for (const std::optional<SaveStep>& step : {std::optional(c.step), c.alsoFails})
          if (step) reached += gReached.count(*step) ? " reached" : " missed";
        throw EInOutError(e.what() + reached);
      }
    });
    if (got.skipped) GTEST_SKIP() << got.message;
    EXPECT_FALSE(got.saved);
    EXPECT_NE(got.message.find("「" + file.string() + "」に保存できません: ディスクの読み書きでエラーが起きました。"),
              std::string::npos)
        << got.message;
    const std::string reached = c.alsoFails ? " reached reached" : " reached";
    EXPECT_EQ(got.message.substr(got.message.size() - std::min(got.message.size(), reached.size())), reached)
        << got.message;
    ExpectSameFile(StatOf(file), before);
    const std::vector<std::string> names = Names(file.parent_path());
    if (c.alsoFails == SaveStep::Restore) {
      // The target holds a mixture; the journal, named, holds the old bytes:
      // the next open puts them back from it.
      ASSERT_EQ(names.size(), 3u);
      const fs::path journal = file.parent_path() / names[0];
      EXPECT_EQ(names[0].rfind(".plan.vi3~", 0), 0u) << names[0];
      EXPECT_NE(got.message.find("元の内容をファイル「" + journal.string() + "」に残しました。"), std::string::npos)
          << got.message;
      EXPECT_EQ(ReadAsUser(UserAlone(), file.string(), kOld, kNew).message, "old\n" + ToldRestored(file, journal));
      EXPECT_EQ(Names(file.parent_path()), Expected(true));
      continue;
    }
    EXPECT_EQ(got.message.find("残しました"), std::string::npos) << got.message;
    EXPECT_TRUE(Holds(file, kOld)) << file;
    EXPECT_EQ(names, Expected(c.linked));
  }
}

// A save killed before any of its steps, then what a user does next: opens
// the file, puts a good copy back with cp or with mv, or moves the damaged
// file aside and saves a new project under its name. The open puts the old
// bytes back, and says so once, only where the file is the mixture that the
// save left; whatever the user put there later stands. After an open, the
// next save leaves nothing beside the file.
TEST_F(SaveInPlace, AKillAtAnyStepLeavesTheLaterContentStanding) {
  enum Text { Old, New, Mixed, Good };
  struct Case {
    SaveStep step;
    bool linked;     // in place
    Text killed;     // the file after the kill
    Text opened;     // what the open reads
    bool restored;   // the open puts the old bytes back and says so
    bool pointed;    // the file points to the journal after the kill
    bool judged;     // a whole journal lies beside the file after the kill
  };
  const Case cases[] = {
      {SaveStep::Write, false, Old, Old, false, false, false},
      {SaveStep::Flush, false, Old, Old, false, false, false},
      {SaveStep::Rename, false, Old, Old, false, false, false},
      {SaveStep::Backup, true, Old, Old, false, false, false},
      {SaveStep::Point, true, Old, Old, false, false, true},
      {SaveStep::Overwrite, true, Old, Old, false, true, true},
      {SaveStep::Truncate, true, Mixed, Old, true, true, true},
      {SaveStep::FlushTarget, true, New, New, false, true, true},
      {SaveStep::RemoveBackup, true, New, New, false, true, true},
      {SaveStep::Unpoint, true, New, New, false, true, false},
  };
  enum class Next { Open, CopyBack, MoveBack, NewUnderName };
  // A later version of the same length as the old one, one value changed.
  std::string good = kOld;
  good.replace(good.size() / 2, 4, "XXXX");
  auto textOf = [&](const std::string& bytes) {
    return bytes == kOld ? Old : bytes == kNew ? New : bytes == good ? Good : Mixed;
  };
  int index = 0;
  for (const Case& c : cases) {
    for (const Next next : {Next::Open, Next::CopyBack, Next::MoveBack, Next::NewUnderName}) {
      SCOPED_TRACE("killed before step " + std::to_string(int(c.step)) + ", then " + std::to_string(int(next)));
      const fs::path file = MakeFile("case" + std::to_string(index++), c.linked);
      const Stat before = StatOf(file);
      const Outcome got = SaveKilledAt(UserAlone(), kNew, file.string(), c.step);
      if (got.skipped) GTEST_SKIP() << got.message;
      ASSERT_TRUE(got.killed) << got.message;
      ExpectSameFile(StatOf(file), before);
      EXPECT_EQ(textOf(ReadBytes(file)), c.killed);
      // One file is left beside it, the new file or the journal, until the
      // journal is removed.
      const std::vector<std::string> left = Names(file.parent_path());
      const bool beside = c.step != SaveStep::Unpoint;
      ASSERT_EQ(left.size(), Expected(c.linked).size() + beside);
      const std::string pointer = PointerOf(file);
      EXPECT_EQ(!pointer.empty(), c.pointed) << pointer;
      const fs::path journal = file.parent_path() / left[0];
      if (beside) {
        EXPECT_EQ(left[0].rfind(".plan.vi3~", 0), 0u) << left[0];
      }

      const fs::path aside = file.parent_path() / "aside.vi3";
      Text later = c.opened;
      switch (next) {
        case Next::Open:
          break;
        case Next::CopyBack:  // into the same file, as cp does
          std::ofstream(file, std::ios::binary | std::ios::trunc) << good;
          later = Good;
          break;
        case Next::MoveBack: {
          std::ofstream(file.string() + ".good", std::ios::binary) << good;
          fs::rename(file.string() + ".good", file);
          later = Good;
          break;
        }
        case Next::NewUnderName: {
          fs::rename(file, aside);
          const Outcome saved = SaveAsUser(UserAlone(), good, file.string());
          ASSERT_TRUE(saved.saved) << saved.message;
          later = Good;
          break;
        }
      }
      for (int open = 0; open < 2; ++open) {
        SCOPED_TRACE(open == 0 ? "first open" : "second open");
        const Outcome read = ReadAsUser(UserAlone(), file.string(), {{"old", kOld}, {"new", kNew}, {"good", good}});
        std::string told;
        if (next == Next::Open && c.restored && open == 0)
          told = ToldRestored(file, journal);
        // A good copy written into the file itself: the journal of this
        // file beside it, pointed to or not, is named, and left.
        if (next == Next::CopyBack && c.judged)
          told = ToldNotUsed(file, journal);
        // Killed after its journal went: the file, which has a second name,
        // still points to it; the open says so and leaves the pointer.
        if ((next == Next::Open || next == Next::CopyBack) && c.pointed && !c.judged)
          told = ToldElsewhere(file, pointer);
        const char* const words[] = {"old", "new", "mixed", "good"};
        EXPECT_EQ(read.message, words[later] + ("\n" + told));
      }
      if (next == Next::NewUnderName && c.restored) {
        // The damaged file moved aside still finds its journal.
        EXPECT_NE(ReadAsUser(UserAlone(), aside.string(), kOld, kNew).message.find("old\nファイル「"), std::string::npos);
      }
      if (next != Next::Open) continue;
      const Outcome saved = SaveAsUser(UserAlone(), kNew, file.string());
      EXPECT_TRUE(saved.saved) << saved.message;
      EXPECT_TRUE(Holds(file, kNew));
      if (c.linked) ExpectSameFile(StatOf(file), before);
      EXPECT_EQ(Names(file.parent_path()), Expected(c.linked));
    }
  }
}

// The descriptors a save holds open are closed on exec: a program started
// meanwhile (by Qt, say) inherits none of them.
TEST_F(SaveInPlace, EveryDescriptorOfASaveClosesOnExec) {
  static std::string leaked;
  static int (*check)(SaveStep) = [](SaveStep step) {
    if (step != SaveStep::Flush && step != SaveStep::FlushTarget) return 0;
    for (auto& e : fs::directory_iterator("/proc/self/fd")) {
      const int fd = std::stoi(e.path().filename().string());
      const int flags = ::fcntl(fd, F_GETFD);
      if (fd > 2 && flags >= 0 && !(flags & FD_CLOEXEC)) leaked += " " + std::to_string(fd);
    }
    return 0;
  };
  for (const bool linked : {false, true}) {
    SCOPED_TRACE(linked ? "in place" : "replacing");
    const fs::path file = MakeFile(linked ? "linked" : "single", linked);
    const Outcome got = RunAsUser(UserAlone(), [&] {
      // Whatever the test program itself holds open is no concern here.
      for (auto& e : fs::directory_iterator("/proc/self/fd")) {
        const int fd = std::stoi(e.path().filename().string());
        if (fd > 2) ::fcntl(fd, F_SETFD, FD_CLOEXEC);
      }
      SetSaveStepHookForTesting(check);
      CommitFileBytes(kNew, file.string());
      if (!leaked.empty()) throw EInOutError("open without close-on-exec:" + leaked);
    });
    if (got.skipped) GTEST_SKIP() << got.message;
    EXPECT_TRUE(got.saved) << got.message;
  }
}

// A real disk that is full, and a write cut short by the file-size limit:
// the save fails, the old bytes stay (put back, where the cut came part-way
// through the file itself) and nothing is left beside them. The full disk is
// a small tmpfs of the test's own, which takes root.
TEST_F(SaveInPlace, AFullDiskOrACutWriteKeepsTheOldBytes) {
  const std::string longer = kOld + kOld;
  struct Case {
    const char* what;
    bool linked;
    size_t room;       // free bytes on a small disk (0: the usual disk)
    rlim_t sizeLimit;  // 0: none
    const char* reason;
  };
  const Case cases[] = {
      {"no room for the backup", true, kOld.size() / 2, 0, "ディスクの空き容量が足りません。"},
      {"no room for the longer text", true, kOld.size() * 3 / 2, 0, "ディスクの空き容量が足りません。"},
      {"no room for the replacement", false, kOld.size() * 3 / 2, 0, "ディスクの空き容量が足りません。"},
      {"in place, cut part-way", true, 0, kOld.size() * 3 / 2, "ファイルが大きすぎます。"},
  };
  int index = 0;
  bool noDisk = !root_;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::path disk;
    if (c.room > 0) {
      if (!root_) continue;
      disk = dir_ / ("disk" + std::to_string(index++));
      fs::create_directory(disk);
      if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=512k") != 0) {
        fs::remove(disk);
        noDisk = true;  // a container without the right to mount
        continue;
      }
    }
    const fs::path file = MakeFile("case" + std::to_string(index++), c.linked, disk);
    const Stat before = StatOf(file);
    if (c.room > 0) {
      struct statvfs vfs {};
      ASSERT_EQ(::statvfs(disk.c_str(), &vfs), 0);
      const size_t free = size_t(vfs.f_bavail) * vfs.f_frsize;
      ASSERT_GT(free, c.room);
      std::ofstream(disk / "filler", std::ios::binary) << std::string(free - c.room, 'f');
    }
    const Outcome got = RunAsUser(UserAlone(), [&] {
      FileSizeLimit limit(c.sizeLimit ? c.sizeLimit : RLIM_INFINITY);
      CommitFileBytes(longer, file.string());
    });
    if (!got.skipped) {
      EXPECT_FALSE(got.saved);
      EXPECT_NE(got.message.find(c.reason), std::string::npos) << got.message;
      EXPECT_TRUE(Holds(file, kOld)) << file;
      ExpectSameFile(StatOf(file), before);
      EXPECT_EQ(Names(file.parent_path()), Expected(c.linked));
    }
    if (!disk.empty()) {
      fs::remove_all(file.parent_path());
      ::umount2(disk.c_str(), MNT_DETACH);
    }
    if (got.skipped) GTEST_SKIP() << got.message;
  }
  if (noDisk) GTEST_SKIP() << "no small disk could be mounted: only the cut write was tried";
}

}  // namespace
}  // namespace clt
