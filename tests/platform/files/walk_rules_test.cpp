// How a path is walked to the file that an open reads or a save writes
// (FilePlace.h): one name at a time, links followed one after another but
// not round in a loop, the path no longer than the kernel takes, through
// folders that may be passed through without being listed; and the place
// an open returns is the real file, where 上書保存 goes. Opens and saves
// also give back every descriptor they took. Opens and saves run in forked
// children as a member of the user database where the tests run as root
// (as this user otherwise), through links of that saver's own unless a
// case says otherwise; a child that has not ended within its deadline is
// killed, so a walk that never ends fails its case.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "SameText.h"
#include "platform/AsUser.h"
#include "platform/TextFile.h"
#include "platform/files/FileLocks.h"
#include "platform/files/FileSave.h"
#include "platform/files/SaveSteps.h"
#include "platform/files/UniqueFd.h"

namespace clt {
namespace {

namespace fs = std::filesystem;
using files::UniqueFd;
using testing::SameText;

constexpr int kDeadlineMs = 10000;

// Runs `run` as `user` in a child, killed where it has not ended in time.
Outcome As(const TestUser& user, const std::function<std::string()>& run) {
  Child c = StartAsUser(user, run);
  return FinishWithin(c, kDeadlineMs);
}

// A place as the tests compare them: the folder's device and inode, and
// the file's name in it.
std::string PlaceId(uint64_t dev, uint64_t ino, const std::string& name) {
  return std::to_string(dev) + ":" + std::to_string(ino) + "/" + name;
}
std::string PlaceOf(const fs::path& file) {
  struct stat st {};
  ::stat(file.parent_path().c_str(), &st);
  return PlaceId(st.st_dev, st.st_ino, file.filename().string());
}

// Which text of the tests `bytes` are.
std::string TextName(std::string_view bytes) {
  return bytes == kOldText ? "old" : bytes == kNewText ? "new" : std::to_string(bytes.size()) + " bytes";
}

// Reads the file at `path` through the program's reader: which text it
// read, and the place its saves go to (`place`).
std::string ReadThrough(const std::string& path, FilePlace& place) {
  Cp932Reader in(path);
  const std::string bytes = ReadAll(in);
  place = in.Place();
  return TextName(bytes);
}

// Opens `path` as `user` in a child and, where `save`, saves the new text
// at the place the open returned (上書保存). The message: the text read,
// a space, then the place.
Outcome OpenAs(const TestUser& user, const fs::path& path, bool save = false) {
  return As(user, [&] {
    FilePlace place;
    const std::string read = ReadThrough(path.string(), place);
    if (save) CommitFileBytes(kNewText, place);
    return read + " " + PlaceId(place.dev, place.ino, place.name);
  });
}

// Saves the new text to `path` (名前を付けて保存) as `user` in a child.
Outcome SaveAs(const TestUser& user, const fs::path& path) {
  return As(user, [&] {
    CommitFileBytes(kNewText, path.string());
    return std::string();
  });
}

// A link: where it is, under the test's folder, and what it holds ("@"
// at its start stands for the test's folder).
struct LinkAt {
  std::string at, to;
};

// A project reached through the saver's links: the links, and the path
// that leads through them.
struct Linked {
  const char* what;
  std::vector<LinkAt> links;
  const char* path;
};

class WalkRules : public SaverFolderTest {
 protected:
  // The links that lead round in a loop go first: the folder's clean-up
  // would follow them.
  void TearDown() override {
    fs::remove_all(dir_ / "desk");
    SaveFolderTest::TearDown();
  }

  // A folder of the saver's, empty.
  fs::path SaversFolder(const std::string& name) {
    const fs::path folder = dir_ / name;
    fs::remove_all(folder);
    MakeFolder(folder, saver_.uid, saver_.gid, 0755);
    return folder;
  }

  // A link at `at` to `to`, made by `by` (the saver, where not given).
  void Link(const std::string& to, const fs::path& at, std::optional<uid_t> by = std::nullopt) {
    MakeLink(to, at, by.value_or(saver_.uid), saver_.gid);
  }

  // The saver's folders desk and projects anew, the project
  // projects/house.vi3 in it with the old text, and the saver's `links`:
  // the project.
  fs::path Project(const std::vector<LinkAt>& links) {
    SaversFolder("desk");
    const fs::path house = SaversFolder("projects") / "house.vi3";
    MakeFile(house, kOldText, saver_.uid, saver_.gid, 0644);
    for (const LinkAt& l : links) Link(Target(l.to), dir_ / l.at);
    return house;
  }

  // What a link of LinkAt holds, "@" replaced.
  std::string Target(const std::string& to) const { return to[0] == '@' ? dir_.string() + to.substr(1) : to; }

  void ExpectLinksStay(const std::vector<LinkAt>& links) {
    for (const LinkAt& l : links) EXPECT_TRUE(fs::is_symlink(dir_ / l.at)) << l.at << " stays a link";
  }
};

// Links the saver made, one after another, at the chosen name, as folders
// on the way to it, or both: 名前を付けて保存 writes the file at the end,
// an open reads it and its place is that file's, and every link stays a
// link.
TEST_F(WalkRules, LinksInARowAreFollowedToTheFile) {
  const std::vector<Linked> cases = {
      {"a link to a link at the name",
       {{"desk/plan.vi3", "latest.vi3"}, {"desk/latest.vi3", "@/projects/house.vi3"}},
       "desk/plan.vi3"},
      {"a folder link to a folder link on the way",
       {{"desk/current", "recent"}, {"desk/recent", "@/projects"}},
       "desk/current/house.vi3"},
      {"two folder links, then two links at the name",
       {{"desk/current", "recent"},
        {"desk/recent", "../projects"},
        {"projects/plan.vi3", "latest.vi3"},
        {"projects/latest.vi3", "house.vi3"}},
       "desk/current/plan.vi3"},
  };
  for (const Linked& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path house = Project(c.links), projects = house.parent_path();
    const std::vector<std::string> inProjects = Names(projects);
    const fs::path chosen = dir_ / c.path;

    const Outcome saved = SaveAs(saver_, chosen);
    ASSERT_FALSE(saved.skipped) << saved.message;
    EXPECT_TRUE(saved.saved) << saved.message;
    EXPECT_PRED_FORMAT2(SameText, ReadBytes(house), kNewText);
    EXPECT_EQ(Names(projects), inProjects) << "nothing left beside the file";
    ExpectLinksStay(c.links);

    const Outcome opened = OpenAs(saver_, chosen);
    EXPECT_TRUE(opened.saved) << opened.message;
    EXPECT_EQ(opened.message, "new " + PlaceOf(house));
  }
}

// A project opened through a relative link of the saver's: the link's
// target is taken from the link's own folder, and 上書保存 at the place
// the open returned writes the real file; the link stays a link.
TEST_F(WalkRules, AProjectOpenedThroughARelativeLinkIsSavedIntoTheRealFile) {
  const std::vector<Linked> cases = {
      {"a link up and across", {{"desk/plan.vi3", "../projects/house.vi3"}}, "desk/plan.vi3"},
      {"a link up and across to a link beside the project",
       {{"desk/plan.vi3", "../projects/latest.vi3"}, {"projects/latest.vi3", "house.vi3"}},
       "desk/plan.vi3"},
      {"a folder link up and across on the way", {{"desk/projects", "../projects"}}, "desk/projects/house.vi3"},
  };
  for (const Linked& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path house = Project(c.links), projects = house.parent_path(), desk = dir_ / "desk";
    const std::vector<std::string> onDesk = Names(desk), inProjects = Names(projects);

    const Outcome o = OpenAs(saver_, dir_ / c.path, true);
    ASSERT_FALSE(o.skipped) << o.message;
    EXPECT_TRUE(o.saved) << o.message;
    EXPECT_EQ(o.message, "old " + PlaceOf(house));
    EXPECT_PRED_FORMAT2(SameText, ReadBytes(house), kNewText);
    ExpectLinksStay(c.links);
    EXPECT_EQ(Names(desk), onDesk);
    EXPECT_EQ(Names(projects), inProjects);
  }
}

// Two links that lead to each other, at the name or as a folder on the
// way: a save and an open are refused at once (the walk counts the links
// it follows, as the kernel does), named as a loop, and nothing is written.
TEST_F(WalkRules, ALoopOfLinksIsRefusedAtOnce) {
  struct Case {
    const char* what;
    const char* chosen;  // in the saver's folder, where a -> b -> a
    bool save;           // else an open
  };
  const std::vector<Case> cases = {
      {"a save, the loop at the name", "a", true},
      {"a save, the loop on the way", "a/plan.vi3", true},
      {"an open, the loop at the name", "a", false},
      {"an open, the loop on the way", "a/plan.vi3", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path desk = SaversFolder("desk");
    Link("b", desk / "a");
    Link("a", desk / "b");
    const fs::path chosen = desk / c.chosen;

    const auto start = std::chrono::steady_clock::now();
    const Outcome o = c.save ? SaveAs(saver_, chosen) : OpenAs(saver_, chosen);
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    ASSERT_FALSE(o.skipped) << o.message;
    EXPECT_FALSE(o.saved);
    EXPECT_EQ(o.message, "ファイル「" + chosen.string() + (c.save ? "」に保存できません: " : "」を開けません: ") +
                             "シンボリックリンクが循環しています。");
    EXPECT_LT(took.count(), 1000) << "refused only after " << took.count() << " ms";
    EXPECT_EQ(Names(desk), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(fs::is_symlink(desk / "a") && fs::is_symlink(desk / "b"));
  }
}

// The bytes of a file read through its folder open as `folder`.
std::string ReadAt(int folder, const std::string& name) {
  UniqueFd fd(::openat(folder, name.c_str(), O_RDONLY | O_CLOEXEC));
  std::string bytes;
  char buf[65536];
  for (ssize_t n; fd.Valid() && (n = ::read(fd.Get(), buf, sizeof buf)) > 0;) bytes.append(buf, size_t(n));
  return bytes;
}

// A path of PATH_MAX bytes or more is refused, by a save and by an open,
// although every name in it is short enough and the walk, a name at a
// time, would reach the file: the old file stays as it was and nothing is
// made beside it. One byte shorter, the path is saved to and read. The
// files at such paths are made, read and removed through their folder.
TEST_F(WalkRules, APathOfPathMaxBytesOrMoreIsRefused) {
  // Folders of 100-byte names down to where a name of 100 to 200 bytes
  // makes the path PATH_MAX bytes long.
  fs::path folder = dir_;
  while (folder.string().size() + 1 + 100 <= PATH_MAX - 1 - 100) folder /= std::string(100, 'd');
  fs::create_directories(folder);
  UniqueFd folderFd(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  ASSERT_TRUE(folderFd.Valid());
  struct Case {
    size_t length;  // of the whole path, in bytes
    bool save;      // else an open
    bool refused;
  };
  const std::vector<Case> cases = {
      {PATH_MAX - 1, true, false},
      {PATH_MAX, true, true},
      {PATH_MAX - 1, false, false},
      {PATH_MAX, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.length) + (c.save ? " bytes, a save" : " bytes, an open"));
    const std::string name = std::string(c.length - folder.string().size() - 1 - 4, 'n') + ".vi3";
    const std::string path = (folder / name).string();
    ASSERT_EQ(path.size(), c.length);
    {
      UniqueFd made(::openat(folderFd.Get(), name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
      ASSERT_TRUE(made.Valid());
      ASSERT_EQ(::write(made.Get(), kOldText.data(), kOldText.size()), ssize_t(kOldText.size()));
    }

    const Outcome o = c.save ? SaveAs(ThisUser(), path) : OpenAs(ThisUser(), path);
    ASSERT_FALSE(o.skipped) << o.message;
    if (c.refused) {
      EXPECT_FALSE(o.saved);
      EXPECT_EQ(o.message, "ファイル「" + path + (c.save ? "」に保存できません: " : "」を開けません: ") +
                               "ファイル名またはパスが長すぎます。");
    } else {
      EXPECT_TRUE(o.saved) << o.message;
      if (!c.save) {
        EXPECT_EQ(o.message, "old " + PlaceOf(path));
      }
    }
    EXPECT_PRED_FORMAT2(SameText, ReadAt(folderFd.Get(), name), c.save && !c.refused ? kNewText : kOldText);
    EXPECT_EQ(Names(folder), std::vector<std::string>{name});
    EXPECT_EQ(::unlinkat(folderFd.Get(), name.c_str(), 0), 0);
  }
}

// A folder of another user's where members may pass and make files but
// not list them (0733): a member's 名前を付けて保存 of a new file there,
// a save over the member's own file (replaced) and over the owner's (in
// place, through a journal), and 上書保存 of a file opened there, all
// save, and leave nothing but the file.
TEST_F(WalkRules, AFolderTheSaverMayPassThroughButNotListIsSavedIn) {
  if (!others_) GTEST_SKIP() << "needs root and the test users in the user database";
  enum class Old { None, Savers, Owners };
  struct Case {
    const char* what;
    Old old;
    bool opened;  // saved at the place an open returned, else to the path
  };
  const std::vector<Case> cases = {
      {"名前を付けて保存 of a new file", Old::None, false},
      {"a save over the saver's own file", Old::Savers, false},
      {"a save over the owner's file", Old::Owners, false},
      {"上書保存 of the saver's own file, opened there", Old::Savers, true},
      {"上書保存 of the owner's file, opened there", Old::Owners, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path drop = dir_ / "drop";
    fs::remove_all(drop);
    MakeFolder(drop, Users().owner.uid, Users().shared, 0755);
    const fs::path file = drop / "plan.vi3";
    if (c.old != Old::None) {
      const TestUser& owner = c.old == Old::Savers ? saver_ : Users().owner;
      MakeFile(file, kOldText, owner.uid, Users().shared, 0664);
    }
    ASSERT_EQ(::chmod(drop.c_str(), 0733), 0);

    const Outcome o = c.opened ? OpenAs(saver_, file, true) : SaveAs(saver_, file);
    ASSERT_FALSE(o.skipped) << o.message;
    EXPECT_TRUE(o.saved) << o.message;
    EXPECT_PRED_FORMAT2(SameText, ReadBytes(file), kNewText);
    EXPECT_EQ(Names(drop), std::vector<std::string>{"plan.vi3"});
  }
}

// A member opens a project in a shared folder through a link that another
// member made, at the name or as a folder on the way: the open follows
// every link (the user reads what they chose), reads the project, and its
// place is the project's own.
TEST_F(WalkRules, AnOpenFollowsAnotherMembersLink) {
  if (!others_) GTEST_SKIP() << "needs root and the test users in the user database";
  struct Case {
    const char* what;
    LinkAt link;  // made by the other member
    const char* opened;
  };
  const std::vector<Case> cases = {
      {"the link at the name", {"share/latest.vi3", "@/share/projects/house.vi3"}, "share/latest.vi3"},
      {"a folder link on the way", {"share/current", "@/share/projects"}, "share/current/house.vi3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path share = dir_ / "share", projects = share / "projects";
    fs::remove_all(share);
    for (const fs::path& folder : {share, projects}) MakeFolder(folder, Users().owner.uid, Users().shared, 02775);
    const fs::path house = projects / "house.vi3";
    MakeFile(house, kOldText, Users().owner.uid, Users().shared, 0664);
    Link(Target(c.link.to), dir_ / c.link.at, Users().member2.uid);

    const Outcome o = OpenAs(saver_, dir_ / c.opened);
    ASSERT_FALSE(o.skipped) << o.message;
    EXPECT_TRUE(o.saved) << o.message;
    EXPECT_EQ(o.message, "old " + PlaceOf(house));
  }
}

// The descriptors this process holds open.
size_t OpenDescriptors() {
  size_t n = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator("/proc/self/fd")) ++n;
  return n;
}

// Flips the first byte of gFlipped at the second piece that each open
// without a lock reads: the open then reads the file again. gReads counts
// the pieces.
std::string gFlipped;
int gReads = 0;
int FlipAtSecondPiece(SaveStep step) {
  if (step != SaveStep::Read || ++gReads != 2) return 0;
  std::fstream f(gFlipped, std::ios::binary | std::ios::in | std::ios::out);
  const char first = char(f.get());
  f.seekp(0);
  f.put(first == 'o' ? 'O' : 'o');
  return 0;
}

// Saves, replacing the file or in place (a file with a second name), and
// opens that read the file through the reader, ten of each in this very
// process, by the file's name or through a link of this user's to it
// beside it; and opens without a lock that read the file twice, as a
// writer got in as they read it: each gives back every descriptor it took.
TEST_F(WalkRules, SavesAndOpensLeaveNoDescriptorOpen) {
  enum class Act { Replace, InPlace, Open, OpenUnlockedTwice };
  struct Case {
    const char* what;
    Act act;
    bool throughLink;  // latest.vi3 -> plan.vi3
  };
  const fs::path file = dir_ / "plan.vi3", second = dir_ / "second.vi3", link = dir_ / "latest.vi3";
  for (const Case& c : {Case{"replacing saves", Act::Replace, false}, Case{"saves in place", Act::InPlace, false},
                        Case{"opens", Act::Open, false}, Case{"replacing saves through a link", Act::Replace, true},
                        Case{"saves in place through a link", Act::InPlace, true},
                        Case{"opens through a link", Act::Open, true},
                        Case{"opens without a lock that read twice", Act::OpenUnlockedTwice, false}}) {
    SCOPED_TRACE(c.what);
    fs::remove(second);
    fs::remove(link);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << kOldText;
    if (c.act == Act::InPlace) fs::create_hard_link(file, second);
    if (c.throughLink) fs::create_symlink("plan.vi3", link);
    const std::string chosen = (c.throughLink ? link : file).string();
    const bool unlocked = c.act == Act::OpenUnlockedTwice;
    gFlipped = file.string();
    SetNoLocksForTesting(unlocked);
    SetSaveStepHookForTesting(unlocked ? FlipAtSecondPiece : nullptr);
    const size_t before = OpenDescriptors();
    for (int i = 0; i < 10; ++i) {
      try {
        if (c.act == Act::Open) {
          FilePlace place;
          EXPECT_EQ(ReadThrough(chosen, place), "old");
        } else if (unlocked) {
          gReads = 0;
          Cp932Reader in(chosen);
          EXPECT_GT(gReads, 4) << "read once";
          EXPECT_TRUE(ReadAll(in) == ReadBytes(file)) << "not the file as it stands";
        } else {
          CommitFileBytes(i % 2 ? kOldText : kNewText, chosen);
        }
      } catch (const EInOutError& e) {
        ADD_FAILURE() << e.what();
      }
    }
    SetNoLocksForTesting(false);
    SetSaveStepHookForTesting(nullptr);
    EXPECT_EQ(OpenDescriptors(), before);
    // The saves went the way the case says: a replacement has one name;
    // the link stays a link.
    EXPECT_EQ(fs::hard_link_count(file), c.act == Act::InPlace ? 2u : 1u);
    if (c.throughLink) {
      EXPECT_TRUE(fs::is_symlink(link));
    }
  }
  fs::remove(link);
}

}  // namespace
}  // namespace clt
