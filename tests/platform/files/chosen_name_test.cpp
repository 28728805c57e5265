// A name chosen in a dialog for writing (名前を付けて保存, a PDF) follows a
// symbolic link, at the name or as a folder on the way to it, only where
// the saver or root made it. Another member's link, whatever it names,
// would lead the save to any file of the saver's: to the saver's own file
// beside it, to a link of the saver's or of root's that leads out of the
// folder, or, through a folder of that member's, anywhere. Each save runs
// in a forked child as the saver; the cases with other users need root to
// be them and to give them links.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "SameText.h"
#include "platform/AsUser.h"
#include "platform/PdfFile.h"
#include "platform/files/FileSave.h"
#include "platform/files/SaveSteps.h"

namespace clt {
namespace {

namespace fs = std::filesystem;
using testing::SameText;

// What a save says of a link that the saver may not trust, after its
// failure words.
std::string ToldUntrusted(const std::string& link) {
  return "シンボリックリンク「" + link +
         "」は、あなたでも管理者でもないユーザーが作ったものです。リンクの先には保存せず、"
         "どこにも書き込みませんでした。保存先に別の名前を選んでください。";
}

// What a save says where the name was another thing every time it looked.
const char* const kToldKeptChanging =
    "保存している間にこの名前が何度も別のものに置き換えられたため、どこにも書き込みませんでした。"
    "しばらくしてから保存し直すか、保存先に別の名前を選んでください。";

// The two writes of a name chosen in a dialog: 名前を付けて保存, and the
// PDF of a print, whose save is made as the printer makes it.
enum class Via { SaveAs, Pdf };

void SaveVia(Via via, const std::string& path) {
  if (via == Via::SaveAs)
    CommitFileBytes(kNewText, path);
  else
    StartPdfSave(path, nullptr)->Commit(kNewText);
}

std::string FailureWords(Via via, const std::string& path) {
  return via == Via::SaveAs ? "ファイル「" + path + "」に保存できません: " : PdfFailure(path);
}

// Who made a link or a folder.
enum class Maker { Saver, Root, FolderOwner, Member2 };

class ChosenName : public PrivateFolderTest {
 protected:
  void SetUp() override {
    PrivateFolderTest::SetUp();
    mine_ = own_ / "mine.vi3";
    ASSERT_NO_FATAL_FAILURE(OwnFiles());
  }

  // The saver's files as at the start of a case: whatever a case that
  // failed did to them, the next one starts anew.
  void OwnFiles() {
    ASSERT_NO_FATAL_FAILURE(PrivateFile());
    ASSERT_NO_FATAL_FAILURE(MakeFile(mine_, kOldText, saver_.uid, saver_.gid, 0644));
  }

  uid_t Uid(Maker by) const {
    return by == Maker::Saver         ? saver_.uid
           : by == Maker::Root        ? 0
           : by == Maker::FolderOwner ? Users().owner.uid
                                      : Users().member2.uid;
  }

  // The shared folder, anew: `by`'s (the owner's where not said), the
  // group's, with `mode`.
  fs::path SharedFolder(mode_t mode, Maker by = Maker::FolderOwner) {
    const fs::path folder = dir_ / "share";
    fs::remove_all(folder);
    Folder(folder, mode, by);
    return folder;
  }

  // `folder` made `by`'s and the group's, with `mode`.
  void Folder(const fs::path& folder, mode_t mode, Maker by) { MakeFolder(folder, Uid(by), Users().shared, mode); }

  // A link at `at` to `to`, made by `by`.
  void Link(const fs::path& to, const fs::path& at, Maker by) { MakeLink(to, at, Uid(by), Users().shared); }

  // A project of the owner's at `p` that the group may write.
  void OwnersProject(const fs::path& p) { MakeFile(p, kOldText, Users().owner.uid, Users().shared, 0664); }

  // Everything under `folder`, links not followed, sorted: each name, with
  // what a link holds, or a file's size and a hash of its bytes.
  static std::vector<std::string> Tree(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
      std::string entry = fs::relative(e.path(), folder).string();
      if (e.is_symlink())
        entry += " -> " + fs::read_symlink(e.path()).string();
      else if (e.is_regular_file())
        entry += ": " + std::to_string(e.file_size()) + " bytes, " +
                 std::to_string(std::hash<std::string>{}(ReadBytes(e.path())));
      names.push_back(entry);
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  // The private file as it was, under its inode, and nothing new beside it.
  void ExpectPrivateUntouched() {
    EXPECT_PRED_FORMAT2(SameText, ReadBytes(secret_), kPrivate);
    EXPECT_EQ(InodeOf(secret_), secretIno_);
    EXPECT_EQ(Names(own_), (std::vector<std::string>{"mine.vi3", "secret.txt"}));
  }

  fs::path mine_;
};

// What a case laid out in the shared folder: the name chosen, the links
// made (each stays a link), and the link refused, or the file that gets
// the text.
struct Layout {
  fs::path chosen;
  std::vector<fs::path> links;
  fs::path refused;
  fs::path savedTo;
};

// A link at the chosen name, or a folder link on the way to it. Refused,
// named, and nothing written anywhere: another member's link, whatever it
// names and wherever it is (a group folder or a sticky one, a folder that
// member made, which a member may make in any shared folder, a shared
// folder of that member's, or a folder of that member's put where the
// usual one was); the folder owner's link, which any member could be.
// Among them, links that name a file or folder beside them: the saver's
// own file, the saver's or root's link out of the folder (in sticky, group
// and plain group-writable folders of root's), the saver's own folder
// link, another member's file or folder. Followed to their targets, which
// get the text: the saver's own links and root's.
TEST_F(ChosenName, FollowsOnlyTheLinksTheSaverMayTrust) {
  struct Case {
    std::string what;
    bool needsOthers;
    std::function<Layout()> lay;
  };
  const fs::path share = dir_ / "share", team = share / "team";
  // A link to the private file at plan.vi3 in `in` (the shared folder, or
  // a folder of member2's in it), made by `by`: refused.
  const auto linkToPrivate = [&](mode_t mode, Maker folderBy, const fs::path& in, Maker by) {
    return [=, this] {
      SharedFolder(mode, folderBy);
      if (in != share) Folder(in, 02775, Maker::Member2);
      Link(secret_, in / "plan.vi3", by);
      return Layout{in / "plan.vi3", {in / "plan.vi3"}, in / "plan.vi3", {}};
    };
  };
  // Another member's link house.vi3 beside `by`'s link mine.vi3 to the
  // saver's own project, in a folder of root's with `mode`: refused.
  const auto linkToLinkOut = [&](mode_t mode, Maker by) {
    return [=, this] {
      SharedFolder(mode, Maker::Root);
      Link(mine_, share / "mine.vi3", by);
      Link("mine.vi3", share / "house.vi3", Maker::Member2);
      return Layout{share / "house.vi3", {share / "house.vi3", share / "mine.vi3"}, share / "house.vi3", {}};
    };
  };
  std::vector<Case> cases = {
      {"another member's link at the name, group folder", true,
       linkToPrivate(02775, Maker::FolderOwner, share, Maker::Member2)},
      {"another member's link at the name, sticky folder", true,
       linkToPrivate(01775, Maker::FolderOwner, share, Maker::Member2)},
      {"the folder owner's link at the name, sticky folder", true,
       linkToPrivate(01775, Maker::FolderOwner, share, Maker::FolderOwner)},
      {"another member's link in a folder of that member's, group folder", true,
       linkToPrivate(02775, Maker::FolderOwner, team, Maker::Member2)},
      {"another member's link in a folder of that member's, sticky folder", true,
       linkToPrivate(01775, Maker::FolderOwner, team, Maker::Member2)},
      {"another member's link at the name, in a shared folder of that member's", true,
       linkToPrivate(02775, Maker::Member2, share, Maker::Member2)},
      {"another member's folder link on the way", true,
       [&] {
         SharedFolder(02775);
         Link(own_, share / "sub", Maker::Member2);
         return Layout{share / "sub" / "secret.txt", {share / "sub"}, share / "sub", {}};
       }},
      {"the usual folder put aside for another member's holding a link", true,
       [&] {
         SharedFolder(02775);
         Folder(share / "projects", 02775, Maker::FolderOwner);
         OwnersProject(share / "projects" / "house.vi3");
         fs::rename(share / "projects", share / "projects.old");
         Folder(share / "projects", 02775, Maker::Member2);
         Link(secret_, share / "projects" / "house.vi3", Maker::Member2);
         const fs::path chosen = share / "projects" / "house.vi3";
         return Layout{chosen, {chosen}, chosen, {}};
       }},
      {"another member's relative link through a folder", true,
       [&] {
         SharedFolder(02775);
         Folder(team, 02775, Maker::Member2);
         Link("../../own/secret.txt", team / "house.vi3", Maker::Member2);
         return Layout{team / "house.vi3", {team / "house.vi3"}, team / "house.vi3", {}};
       }},
      {"another member's folder link to ..", true,
       [&] {
         SharedFolder(02775);
         Link("..", share / "up", Maker::Member2);
         return Layout{share / "up" / "own" / "secret.txt", {share / "up"}, share / "up", {}};
       }},
      {"another member's folder link to .", true,
       [&] {
         SharedFolder(02775);
         OwnersProject(share / "house.vi3");
         Link(".", share / "here", Maker::Member2);
         return Layout{share / "here" / "house.vi3", {share / "here"}, share / "here", {}};
       }},
      {"another member's link beside, to another member's link elsewhere", true,
       [&] {
         SharedFolder(02775);
         Link("house-v3.vi3", share / "latest.vi3", Maker::Member2);
         Link(secret_, share / "house-v3.vi3", Maker::Member2);
         return Layout{share / "latest.vi3", {share / "latest.vi3", share / "house-v3.vi3"}, share / "latest.vi3",
                       {}};
       }},
      {"another member's link to a file beside it", true,
       [&] {
         SharedFolder(02775);
         OwnersProject(share / "house-v3.vi3");
         Link("house-v3.vi3", share / "latest.vi3", Maker::Member2);
         return Layout{share / "latest.vi3", {share / "latest.vi3"}, share / "latest.vi3", {}};
       }},
      {"another member's folder link to a folder beside it", true,
       [&] {
         SharedFolder(02775);
         Folder(share / "v3", 02775, Maker::Member2);
         Link("v3", share / "current", Maker::Member2);
         return Layout{share / "current" / "plan.vi3", {share / "current"}, share / "current", {}};
       }},
      {"another member's link to the saver's own file beside it, sticky folder", true,
       [&] {
         SharedFolder(01775, Maker::Root);
         MakeFile(share / "house.vi3", kOldText, saver_.uid, saver_.gid, 0644);
         Link("house.vi3", share / "report.pdf", Maker::Member2);
         return Layout{share / "report.pdf", {share / "report.pdf"}, share / "report.pdf", {}};
       }},
      {"another member's folder link to the saver's own folder link", true,
       [&] {
         SharedFolder(02775, Maker::Root);
         Link(own_, share / "mydir", Maker::Saver);
         Link("mydir", share / "team", Maker::Member2);
         return Layout{share / "team" / "new.vi3", {share / "team", share / "mydir"}, share / "team", {}};
       }},
      {"the saver's own link at the name", false,
       [&] {
         SharedFolder(02775);
         Link(mine_, share / "plan.vi3", Maker::Saver);
         return Layout{share / "plan.vi3", {share / "plan.vi3"}, {}, mine_};
       }},
      {"the saver's own folder link on the way", false,
       [&] {
         SharedFolder(02775);
         Link(own_, share / "sub", Maker::Saver);
         return Layout{share / "sub" / "mine.vi3", {share / "sub"}, {}, mine_};
       }},
      {"root's link at the name", true,
       [&] {
         SharedFolder(02775);
         Link(mine_, share / "plan.vi3", Maker::Root);
         return Layout{share / "plan.vi3", {share / "plan.vi3"}, {}, mine_};
       }},
  };
  for (const mode_t mode : {01775, 02775, 0775}) {
    char octal[8];
    std::snprintf(octal, sizeof octal, "%04o", unsigned(mode));
    for (const Maker by : {Maker::Saver, Maker::Root})
      cases.push_back({std::string("another member's link to ") + (by == Maker::Saver ? "the saver's" : "root's") +
                           " link out of the folder, " + octal + " folder",
                       true, linkToLinkOut(mode, by)});
  }
  for (const Via via : {Via::SaveAs, Via::Pdf}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what + (via == Via::Pdf ? ", PDF" : ", 名前を付けて保存"));
      if (c.needsOthers && !others_) continue;  // needs root and the test users
      ASSERT_NO_FATAL_FAILURE(OwnFiles());
      const Layout made = c.lay();
      const std::vector<std::string> before = Tree(share);
      const Outcome o = RunAsUser(saver_, [&] { SaveVia(via, made.chosen.string()); });
      ASSERT_FALSE(o.skipped) << o.message;
      for (const fs::path& link : made.links) EXPECT_TRUE(fs::is_symlink(link)) << link << " stays a link";
      if (made.refused.empty()) {
        EXPECT_TRUE(o.saved) << o.message;
        EXPECT_PRED_FORMAT2(SameText, ReadBytes(made.savedTo), kNewText);
      } else {
        EXPECT_FALSE(o.saved);
        EXPECT_EQ(o.message, FailureWords(via, made.chosen.string()) + ToldUntrusted(made.refused.string()));
        EXPECT_EQ(Tree(share), before) << "nothing written in the shared folder";
      }
      if (made.savedTo != mine_) {
        EXPECT_PRED_FORMAT2(SameText, ReadBytes(mine_), kOldText);
      }
      ExpectPrivateUntouched();
    }
  }
}

// Another member swaps two names in turn while the saver saves to a name
// chosen through one of them: the test exchanges them (on every third
// look) while the save's find holds what it opened at the name, so that
// what the find opened, what it reads and what the save's checks meet
// differ. Swapped: a regular file of the member's at the name and the
// member's link to the private file; the saver's own link to its project
// and the member's link; a real folder on the way and the member's link
// to the private folder. Each save either saves where the name led when
// the find opened it (the regular file, the project, the real folder) or
// names the member's link, and says nothing else; the private file is
// never written.
TEST_F(ChosenName, ANameSwappedForALinkAsItIsLookedAtIsSavedIntoOrRefused) {
  if (!others_) GTEST_SKIP() << "needs root and the test users in the user database";
  enum class Swapped { RegularFile, OwnLink, Folder };
  struct Case {
    const char* what;
    Swapped swapped;
  };
  for (const Case& c : {Case{"a regular file at the name", Swapped::RegularFile},
                        Case{"the saver's own link at the name", Swapped::OwnLink},
                        Case{"a folder on the way", Swapped::Folder}}) {
    SCOPED_TRACE(c.what);
    const Swapped swapped = c.swapped;
    ASSERT_NO_FATAL_FAILURE(OwnFiles());
    const fs::path folder = SharedFolder(02775);
    // `a` and `b`, the names swapped: `a` on the way to the chosen name,
    // `b` the member's link.
    const fs::path a = folder / (swapped == Swapped::Folder ? "sub" : "plan.vi3");
    const fs::path b = a.string() + ".other";
    const fs::path chosen = swapped == Swapped::Folder ? a / "secret.txt" : a;
    if (swapped == Swapped::RegularFile) {
      std::ofstream(a, std::ios::binary) << kOldText;
      ASSERT_EQ(::chown(a.c_str(), Users().member2.uid, Users().shared), 0);
      ASSERT_EQ(::chmod(a.c_str(), 0664), 0);
    } else if (swapped == Swapped::OwnLink) {
      Link(mine_, a, Maker::Saver);
    } else {
      fs::create_directory(a);
      ASSERT_EQ(::chown(a.c_str(), Users().member2.uid, Users().shared), 0);
      ASSERT_EQ(::chmod(a.c_str(), 02775), 0);
    }
    Link(swapped == Swapped::Folder ? own_ : secret_, b, Maker::Member2);

    Pauses pauses;
    constexpr int kSaves = 9;
    Child saver = StartAsUser(saver_, [&] {
      SetSaveStepHookForTesting([](SaveStep at) {
        if (at == SaveStep::Find) PauseHere();
        return 0;
      });
      std::string outcomes;
      for (int i = 0; i < kSaves; ++i) {
        try {
          CommitFileBytes(kNewText, chosen.string());
          outcomes += "saved\n";
        } catch (const EInOutError& e) {
          outcomes += std::string(e.what()) + "\n";
        }
      }
      return outcomes;
    });
    pauses.Started();
    for (int looks = 0; pauses.Stopped(); ++looks) {
      if (looks % 3 == 0) {
        EXPECT_EQ(::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE), 0);
      }
      pauses.Go();
    }
    const Outcome o = FinishWithin(saver, 20000);
    ASSERT_TRUE(o.saved) << o.message;

    const std::string refused = FailureWords(Via::SaveAs, chosen.string()) + ToldUntrusted(a.string());
    int saves = 0, outcomes = 0;
    for (size_t at = 0, end; (end = o.message.find('\n', at)) != std::string::npos; at = end + 1, ++outcomes) {
      const std::string outcome = o.message.substr(at, end - at);
      saves += outcome == "saved";
      EXPECT_TRUE(outcome == "saved" || outcome == refused) << outcome;
    }
    EXPECT_EQ(outcomes, kSaves) << o.message;
    ExpectPrivateUntouched();
    const fs::path real = fs::is_symlink(a) ? b : a;  // the regular file or the real folder
    const fs::path savedTo =
        swapped == Swapped::RegularFile ? real : swapped == Swapped::OwnLink ? mine_ : real / "secret.txt";
    if (saves > 0) {
      EXPECT_PRED_FORMAT2(SameText, ReadBytes(savedTo), kNewText);
    }
  }
}

// A link is put at the name the save looks at, each time the save's find
// has opened it (nothing there yet: a new file) and before the save's
// checks. The saver's own links, each to a name beside it, are followed at
// the next look, where the next link comes: after a few looks the save
// gives up, writes nothing, and says that the name kept changing (it names
// no link: the last is the saver's own). Another member's link, to a name
// beside it or elsewhere, is named at the next look.
TEST_F(ChosenName, ANameThatChangesAtEveryLookIsNamedAsSuch) {
  struct Case {
    const char* what;
    Maker by;
    bool elsewhere;  // to the private file, at the first look only
  };
  for (const Case& c : {Case{"the saver's own links, one beside the other", Maker::Saver, false},
                        Case{"another member's links, one beside the other", Maker::Member2, false},
                        Case{"another member's link elsewhere", Maker::Member2, true}}) {
    SCOPED_TRACE(c.what);
    if (c.by != Maker::Saver && !others_) continue;  // needs root and the test users
    ASSERT_NO_FATAL_FAILURE(OwnFiles());
    const fs::path share = SharedFolder(02775);
    const auto name = [&](int look) { return share / ("n" + std::to_string(look) + ".vi3"); };
    Pauses pauses;
    Child saver = StartAsUser(saver_, [&] {
      SetSaveStepHookForTesting([](SaveStep at) {
        if (at == SaveStep::Find) PauseHere();
        return 0;
      });
      CommitFileBytes(kNewText, name(0).string());
      return std::string();
    });
    pauses.Started();
    // The find looks at each name of the chain of links in turn: the next
    // link goes at the end of the chain once the find has got there.
    for (int look = 0, end = 0, looksToEnd = 1; pauses.Stopped(); ++look) {
      if (c.elsewhere && look == 0) Link(secret_, name(0), c.by);
      if (!c.elsewhere && --looksToEnd == 0) {
        Link(name(end + 1).filename(), name(end), c.by);
        looksToEnd = ++end + 1;
      }
      pauses.Go();
    }
    const Outcome o = FinishWithin(saver, 20000);
    ASSERT_FALSE(o.skipped) << o.message;
    EXPECT_FALSE(o.saved);
    const std::string words = FailureWords(Via::SaveAs, name(0).string());
    EXPECT_EQ(o.message, words + (c.by == Maker::Saver ? kToldKeptChanging : ToldUntrusted(name(0).string())));
    for (const auto& e : fs::directory_iterator(share)) EXPECT_TRUE(e.is_symlink()) << e.path() << ": nothing written";
    ExpectPrivateUntouched();
    EXPECT_PRED_FORMAT2(SameText, ReadBytes(mine_), kOldText);
  }
}

}  // namespace
}  // namespace clt
