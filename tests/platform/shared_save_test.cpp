// A project that several people work on: saves and opens of one file by
// separate processes exclude each other, a save that ended part-way is put
// right by the next open, a file-size limit fails a save with a message, and
// a save keeps the file's ACL and extended attributes. Each save and open
// runs in a forked child as an unprivileged user (as this user when not
// root); a save can be held before any of its steps while others run.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "AsUser.h"
#include "SameText.h"
#include "platform/files/FileBytes.h"
#include "platform/files/FileLocks.h"
#include "platform/files/JournalPointer.h"
#include "platform/StartUp.h"
#include "platform/TextFile.h"

namespace clt {
namespace {

namespace fs = std::filesystem;

const std::string& kOld = kOldText;
const std::string& kNew = kNewText;
const std::string& kOther = kOtherText;

// A lock wait that a save let go on a busy machine never runs out of.
constexpr int kLongWaitMs = 60000;

// Whether the save holds the lock on the file when held before `step`:
// in place from before its first step, replacing only for the rename.
bool HoldsTheLock(SaveStep step) { return step != SaveStep::Write && step != SaveStep::Flush; }

struct Held {
  SaveStep step;
  bool linked;  // in place
};
const Held kHeldSteps[] = {
    {SaveStep::Write, false},     {SaveStep::Flush, false},         {SaveStep::Rename, false},
    {SaveStep::Backup, true},     {SaveStep::Point, true},          {SaveStep::Overwrite, true},
    {SaveStep::Truncate, true},   {SaveStep::FlushTarget, true},    {SaveStep::RemoveBackup, true},
    {SaveStep::Unpoint, true},
};

class SharedSave : public SaveFolderTest {
 protected:
  // plan.vi3 holding `bytes` in a folder of its own, both the user's; with
  // `linked` a second name, so that saves go in place.
  fs::path MakeFile(const std::string& name, bool linked, const std::string& bytes = kOld) {
    const fs::path folder = dir_ / name;
    fs::create_directory(folder);
    const fs::path file = folder / "plan.vi3";
    std::ofstream(file, std::ios::binary) << bytes;
    if (linked) fs::create_hard_link(file, folder / "copy.vi3");
    for (const fs::path& p : {file, folder})
      if (root_) {
        EXPECT_EQ(::chown(p.c_str(), UserAlone().uid, UserAlone().gid), 0) << p;
      }
    return file;
  }
  // The owner's plan.vi3 holding kOld (mode 0664) in a folder `name` of the
  // owner's and the shared group's, of mode `folderMode`: a member saves
  // into it in place.
  fs::path OwnersFile(const std::string& name, mode_t folderMode) {
    const fs::path folder = dir_ / name;
    const fs::path file = folder / "plan.vi3";
    fs::create_directory(folder);
    std::ofstream(file, std::ios::binary) << kOld;
    for (const fs::path& p : {file, folder}) EXPECT_EQ(::chown(p.c_str(), OtherShared().uid, SharedGroup()), 0);
    ::chmod(file.c_str(), 0664);
    ::chmod(folder.c_str(), folderMode);
    return file;
  }
  static std::vector<std::string> Expected(bool linked) {
    return linked ? std::vector<std::string>{"copy.vi3", "plan.vi3"} : std::vector<std::string>{"plan.vi3"};
  }
};

// An open while a save is held between any two steps reads the old text
// whole, or waits for the save and reads the new one whole.
TEST_F(SharedSave, AnOpenDuringASaveReadsOneWholeText) {
  int index = 0;
  for (const Held& h : kHeldSteps) {
    SCOPED_TRACE("held before step " + std::to_string(int(h.step)));
    const fs::path file = MakeFile("case" + std::to_string(index++), h.linked);
    HeldSave save(UserAlone(), kNew, file, h.step);
    ASSERT_TRUE(save.Reached());
    Child reader = StartAsUser(UserAlone(), [&] {
      SetLockWaitForTesting(kLongWaitMs);
      Cp932Reader in(file.string());
      const std::string bytes = ReadAll(in);
      return std::string(bytes == kOld ? "old" : bytes == kNew ? "new" : "mixed");
    });
    const bool readWhileHeld = EndsWithin(reader, 300);
    if (HoldsTheLock(h.step)) {
      EXPECT_FALSE(readWhileHeld) << "the open did not wait for the save";
    }
    const Outcome saved = save.Release();
    if (saved.skipped) GTEST_SKIP() << saved.message;
    EXPECT_TRUE(saved.saved) << saved.message;
    const Outcome read = Finish(reader);
    ASSERT_TRUE(read.saved) << read.message;
    if (readWhileHeld)
      EXPECT_EQ(read.message, "old");
    else if (HoldsTheLock(h.step))
      EXPECT_EQ(read.message, "new");
    else
      EXPECT_TRUE(read.message == "old" || read.message == "new") << read.message;
    EXPECT_TRUE(ReadBytes(file) == kNew);
    EXPECT_EQ(Names(file.parent_path()), Expected(h.linked));
  }
}

// Two saves at once: the second waits for the first, whichever step the
// first is at; the file holds one text whole, the one whose save ended last.
TEST_F(SharedSave, TwoSavesAtOnceLeaveOneWholeText) {
  int index = 0;
  for (const Held& h : kHeldSteps) {
    SCOPED_TRACE("first held before step " + std::to_string(int(h.step)));
    const fs::path file = MakeFile("case" + std::to_string(index++), h.linked);
    HeldSave first(UserAlone(), kNew, file, h.step);
    ASSERT_TRUE(first.Reached());
    Child second = StartAsUser(UserAlone(), [&] {
      SetLockWaitForTesting(kLongWaitMs);
      CommitFileBytes(kOther, file.string());
      return std::string();
    });
    const bool secondWhileHeld = EndsWithin(second, 300);
    if (HoldsTheLock(h.step)) {
      EXPECT_FALSE(secondWhileHeld) << "the second save did not wait for the first";
    }
    const Outcome a = first.Release();
    const Outcome b = Finish(second);
    if (a.skipped) GTEST_SKIP() << a.message;
    EXPECT_TRUE(a.saved) << a.message;
    EXPECT_TRUE(b.saved) << b.message;
    const std::string now = ReadBytes(file);
    if (secondWhileHeld)
      EXPECT_TRUE(now == kNew) << "the first save ended last";
    else if (HoldsTheLock(h.step))
      EXPECT_TRUE(now == kOther) << "the second save ended last";
    else
      EXPECT_TRUE(now == kNew || now == kOther) << "a mixture";
    EXPECT_EQ(Names(file.parent_path()), Expected(h.linked));
  }
}

// Two members' saves into the owner's file where the file system keeps no
// locks: the first held before it cuts the file to length, holding its
// text shorter or longer than the second's, while the second runs to its
// end. Let go, the first finds the file no longer holds its text and writes
// it again: the file holds the text of the save that ended last, whole (not
// cut short, nor followed by zeros), both saves say they saved, nothing is
// left beside the file, and it opens without a word.
TEST_F(SharedSave, TwoSavesAtOnceWithoutALockLeaveOneWholeText) {
  if (!root_) GTEST_SKIP() << "needs root to make another user's file";
  const TestUser member2 = WithGroups(Users().member2, {SharedGroup()});
  struct Case {
    const std::string& first;
    const std::string& second;
  };
  int index = 0;
  for (const Case c : {Case{kNew, kOther}, Case{kOther, kNew}}) {
    SCOPED_TRACE(c.first.size() < c.second.size() ? "the held text the shorter" : "the held text the longer");
    const fs::path file = OwnersFile("case" + std::to_string(index++), 02775);
    HeldSave first(UserShared(), c.first, file, SaveStep::Truncate, true);
    ASSERT_TRUE(first.Reached());
    const Outcome second = SaveAsUser(member2, c.second, file.string(), true);
    if (second.skipped) GTEST_SKIP() << second.message;
    EXPECT_TRUE(second.saved) << second.message;
    EXPECT_EQ(Beside(file).size(), 1u) << "the held save's journal";
    const Outcome ended = first.Release();
    EXPECT_TRUE(ended.saved) << ended.message;
    EXPECT_PRED_FORMAT2(testing::SameText, ReadBytes(file), c.first);
    EXPECT_EQ(Names(file.parent_path()), std::vector<std::string>{"plan.vi3"});
    EXPECT_EQ(OpenAsUser(member2, file, {{"first", c.first}}, true), "first\n");
  }
}

// The same text as `text` but for a letter near each of `at`: as long,
// and as many lines.
std::string ChangedNear(std::string text, std::initializer_list<size_t> at) {
  for (size_t i : at) {
    while (text[i] == '\r' || text[i] == '\n') ++i;
    text[i] = text[i] == 'X' ? 'Y' : 'X';
  }
  return text;
}

// Where no lock can be held, an open reads the owner's project while
// another member saves into it in place a text of the same length that
// differs in the open's first and second pieces of reading. The open,
// stopped before each piece, gives one whole text: the other member's,
// where the save came between its first two pieces; where a save comes at
// every piece, it says that another user is saving the file, and reads
// nothing.
TEST_F(SharedSave, WithoutALockAnOpenReadsOneWholeText) {
  if (!root_) GTEST_SKIP() << "needs root to make another user's file";
  const TestUser member2 = WithGroups(Users().member2, {SharedGroup()});
  const std::string& a = kOld;
  const std::string b = ChangedNear(kOld, {16 * 1024, 86 * 1024});
  ASSERT_EQ(a.size(), b.size());
  ASSERT_GT(a.size(), 2 * files::kChunk);
  struct Case {
    const char* what;
    bool everyPiece;  // else: once, between the first two pieces
  };
  int index = 0;
  for (const Case c : {Case{"a save between the first two pieces", false}, Case{"a save at every piece", true}}) {
    SCOPED_TRACE(c.what);
    const fs::path file = OwnersFile("case" + std::to_string(index++), 02775);
    Pauses pauses;
    Child reader = StartAsUser(UserShared(), [&] {
      SetNoLocksForTesting(true);
      SetSaveStepHookForTesting([](SaveStep at) {
        if (at == SaveStep::Read) PauseHere();
        return 0;
      });
      Cp932Reader in(file.string());
      const std::string bytes = ReadAll(in);
      return std::string(bytes == a ? "a" : bytes == b ? "b" : "mixed");
    });
    pauses.Started();
    int saves = 0;
    for (int stop = 0; pauses.Stopped(); ++stop) {
      if (c.everyPiece || stop == 1) {
        const Outcome saved = SaveAsUser(member2, saves++ % 2 == 0 ? b : a, file.string(), true);
        ASSERT_TRUE(saved.saved) << saved.message;
      }
      pauses.Go();
    }
    const Outcome read = FinishWithin(reader, kHoldMs);
    ASSERT_FALSE(read.skipped) << read.message;
    if (c.everyPiece) {
      EXPECT_FALSE(read.saved) << read.message;
      EXPECT_EQ(read.message, "ファイル「" + file.string() + "」を開けません: " + files::kSavingNow);
    } else {
      EXPECT_TRUE(read.saved) << read.message;
      EXPECT_EQ(read.message, "b");
    }
    EXPECT_EQ(Names(file.parent_path()), std::vector<std::string>{"plan.vi3"});
  }
}

// What an open gives is what the file held as it opened: an empty file
// reads as empty, with a lock and without. Where no lock can be held, the
// lines are taken from the bytes the open confirmed, never from the file
// again: a file written over in place after the open has returned still
// reads as it was.
TEST_F(SharedSave, AnOpenReadsTheFileAsItWasAtTheOpen) {
  struct Case {
    const char* what;
    const std::string& text;
    bool noLocks;
    bool writtenOver;  // after the open, before its lines are read
  };
  const std::string empty;
  int index = 0;
  for (const Case& c : {Case{"an empty file, locked", empty, false, false},
                        Case{"an empty file, without a lock", empty, true, false},
                        Case{"written over after the open, without a lock", kOld, true, true}}) {
    SCOPED_TRACE(c.what);
    const fs::path file = MakeFile("case" + std::to_string(index++), false, c.text);
    Child reader = StartAsUser(UserAlone(), [&] {
      SetNoLocksForTesting(c.noLocks);
      Cp932Reader in(file.string());
      if (c.writtenOver) std::ofstream(file, std::ios::binary | std::ios::trunc) << kNew;
      const std::string bytes = ReadAll(in);
      return std::string(bytes == c.text ? "as at the open" : bytes == kNew ? "written over" : "mixed") + "\n" +
             in.Notice();
    });
    const Outcome read = FinishWithin(reader, kHoldMs);
    ASSERT_FALSE(read.skipped) << read.message;
    EXPECT_TRUE(read.saved) << read.message;
    EXPECT_EQ(read.message, "as at the open\n");
    EXPECT_TRUE(ReadBytes(file) == (c.writtenOver ? kNew : c.text));
  }
}

// A lock held longer than the wait: the open or the save gives up with a
// message and changes nothing.
TEST_F(SharedSave, ALockHeldPastTheWaitIsAMessageAndChangesNothing) {
  for (const bool linked : {false, true}) {
    SCOPED_TRACE(linked ? "in place" : "replacing");
    const fs::path file = MakeFile(linked ? "linked" : "single", linked);
    HeldSave first(UserAlone(), kNew, file, linked ? SaveStep::Truncate : SaveStep::Rename);
    ASSERT_TRUE(first.Reached());
    const Outcome save = RunAsUser(UserAlone(), [&] {
      SetLockWaitForTesting(100);
      CommitFileBytes(kOther, file.string());
    });
    const Outcome open = RunAsUser(UserAlone(), [&] {
      SetLockWaitForTesting(100);
      Cp932Reader in(file.string());
    });
    if (save.skipped) GTEST_SKIP() << save.message;
    EXPECT_FALSE(save.saved);
    EXPECT_EQ(save.message, "ファイル「" + file.string() +
                                "」に保存できません: ほかのユーザーがこのファイルを保存しているか読み込んでいます。"
                                "しばらくしてからやり直してください。");
    EXPECT_FALSE(open.saved);
    EXPECT_EQ(open.message, "ファイル「" + file.string() +
                                "」を開けません: ほかのユーザーがこのファイルを保存しています。しばらくしてから開き直して"
                                "ください。");
    EXPECT_TRUE(first.Release().saved);
    EXPECT_TRUE(ReadBytes(file) == kNew);
    EXPECT_EQ(Names(file.parent_path()), Expected(linked));
  }
}

// A member's save of the owner's file killed part-way: someone who may read
// but not write the file opens the old text from the journal and is told so,
// leaving both; the member's next open puts it back and says so; the one
// after says nothing.
TEST_F(SharedSave, AnInterruptedSaveIsPutBackByWhoeverMayWriteTheFile) {
  if (!root_) GTEST_SKIP() << "needs root to make another user's file";
  const fs::path file = OwnersFile("shared", 0775);
  const fs::path folder = file.parent_path();
  const Outcome killed = SaveKilledAt(UserShared(), kNew, file.string(), SaveStep::Truncate);
  if (killed.skipped) GTEST_SKIP() << killed.message;
  ASSERT_TRUE(killed.killed) << killed.message;
  const std::string mixed = ReadBytes(file);
  ASSERT_TRUE(mixed != kOld && mixed != kNew);
  const std::vector<std::string> left = Names(folder);
  ASSERT_EQ(left.size(), 2u);
  const fs::path journal = folder / left[0];
  const std::string journalBytes = ReadBytes(journal);

  const Outcome reader = ReadAsUser(UserAlone(), file.string(), kOld, kNew);  // others may read, not write
  ASSERT_TRUE(reader.saved) << reader.message;
  EXPECT_EQ(reader.message, "old\n" + ToldReadFromJournal(file, journal, kMayNotWrite));
  EXPECT_TRUE(ReadBytes(file) == mixed);
  EXPECT_TRUE(ReadBytes(journal) == journalBytes);

  const Outcome member = ReadAsUser(UserShared(), file.string(), kOld, kNew);
  ASSERT_TRUE(member.saved) << member.message;
  EXPECT_EQ(member.message, "old\n" + ToldRestored(file, journal));
  EXPECT_EQ(ReadAsUser(UserShared(), file.string(), kOld, kNew).message, "old\n");
  EXPECT_TRUE(ReadBytes(file) == kOld);
  EXPECT_EQ(Names(folder), std::vector<std::string>{"plan.vi3"});
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, OtherShared().uid);
  EXPECT_EQ(st.st_gid, SharedGroup());
  EXPECT_EQ(st.st_mode & 07777, 0664u);

  // A save that meets the journal puts the old bytes back before its own.
  ASSERT_TRUE(SaveKilledAt(UserShared(), kNew, file.string(), SaveStep::Truncate).killed);
  const Outcome next = SaveAsUser(UserShared(), kOther, file.string());
  EXPECT_TRUE(next.saved) << next.message;
  EXPECT_TRUE(ReadBytes(file) == kOther);
  EXPECT_EQ(Names(folder), std::vector<std::string>{"plan.vi3"});
}

// A file-size limit between the old and the new size: the program's start-up
// turns the signal off (the test itself does not), so the save fails with a
// message naming the limit, the old file whole and nothing beside it.
// Without that start-up the signal ends the process part-way.
TEST_F(SharedSave, AFileSizeLimitIsAMessageOnceTheProgramHasStarted) {
  const std::string longer = kOld + kOld;
  const rlim_t limit = kOld.size() * 3 / 2;
  struct Case {
    bool linked;
    bool startUp;
  };
  int index = 0;
  for (const Case c : {Case{false, true}, Case{true, true}, Case{true, false}}) {
    SCOPED_TRACE(std::string(c.linked ? "in place" : "replacing") + (c.startUp ? "" : ", no start-up"));
    const fs::path file = MakeFile("case" + std::to_string(index++), c.linked);
    const Outcome got = RunAsUser(UserAlone(), [&] {
      std::signal(SIGXFSZ, SIG_DFL);
      if (c.startUp) StartUpProcess();
      struct rlimit small {limit, limit};
      if (::setrlimit(RLIMIT_FSIZE, &small) != 0) throw EInOutError("setrlimit");
      CommitFileBytes(longer, file.string());
    });
    if (got.skipped) GTEST_SKIP() << got.message;
    if (!c.startUp) {
      EXPECT_TRUE(got.killed) << got.message;
      continue;
    }
    ASSERT_FALSE(got.killed);
    EXPECT_FALSE(got.saved);
    EXPECT_EQ(got.message, "ファイル「" + file.string() +
                               "」に保存できません: ファイルが大きすぎます。このプログラムが書けるファイルの大きさには"
                               "上限 (ulimit -f) があり、" + std::to_string(limit) + " バイトまでです。");
    EXPECT_TRUE(ReadBytes(file) == kOld);
    EXPECT_EQ(Names(file.parent_path()), Expected(c.linked));
  }
}

// An extended attribute's value, or "(none)".
std::string Attribute(const fs::path& p, const char* name) {
  std::string value(4096, '\0');
  const ssize_t n = ::getxattr(p.c_str(), name, value.data(), value.size());
  if (n < 0) return "(none)";
  value.resize(size_t(n));
  return value;
}

bool Shell(const std::string& command) { return std::system((command + " 2>/dev/null").c_str()) == 0; }

// A 0640 file with a named user's entry in its ACL and a user.* attribute,
// in a folder whose default ACL names someone else: a save on either path,
// by the owner or by root, keeps the file's ACL (not the folder's), its
// attribute and its mode, and the named user may still write the file; a
// pointer to a journal does not stay.
TEST_F(SharedSave, TheAclAndExtendedAttributesStayOnEitherPath) {
  if (!root_) GTEST_SKIP() << "needs root to save as the owner and as root";
  struct Case {
    bool linked;
    bool asRoot;
  };
  int index = 0;
  for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
    SCOPED_TRACE(std::string(c.linked ? "in place" : "replacing") + (c.asRoot ? ", root" : ", owner"));
    const fs::path file = MakeFile("case" + std::to_string(index++), c.linked);
    const fs::path folder = file.parent_path();
    ::chmod(file.c_str(), 0640);
    const std::string named = std::to_string(OtherAlone().uid);
    if (!Shell("setfacl -m u:" + named + ":rw- '" + file.string() + "'") ||
        !Shell("setfacl -d -m u:" + std::to_string(OtherAlone().uid - 1) + ":r-- '" + folder.string() + "'"))
      GTEST_SKIP() << "no setfacl, or no ACLs on this file system";
    ASSERT_EQ(::setxattr(file.c_str(), "user.note", "2F only", 7, 0), 0);
    // A pointer to a journal belongs to the old file alone.
    ASSERT_EQ(::setxattr(file.c_str(), files::kJournalPointer, "/nowhere", 8, 0), 0);
    const std::string acl = Attribute(file, "system.posix_acl_access");
    ASSERT_NE(acl, "(none)");
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);

    if (c.asRoot) {
      CommitFileBytes(kNew, file.string());
    } else {
      const Outcome got = SaveAsUser(UserAlone(), kNew, file.string());
      if (got.skipped) GTEST_SKIP() << got.message;
      ASSERT_TRUE(got.saved) << got.message;
    }
    EXPECT_TRUE(ReadBytes(file) == kNew);
    EXPECT_EQ(Attribute(file, "system.posix_acl_access"), acl);
    EXPECT_EQ(Attribute(file, "user.note"), "2F only");
    EXPECT_EQ(Attribute(file, files::kJournalPointer), "(none)");
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(after.st_ino == before.st_ino, c.linked);  // the path each took
    const Outcome writer = RunAsUser(OtherAlone(), [&] {
      const int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
      if (fd < 0) throw EInOutError(IoReasonText(errno));
      ::close(fd);
    });
    EXPECT_TRUE(writer.saved) << "the named user may no longer write the file: " << writer.message;
    EXPECT_EQ(Names(folder), Expected(c.linked));
  }
}

}  // namespace
}  // namespace clt
