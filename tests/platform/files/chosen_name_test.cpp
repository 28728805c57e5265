// A name chosen in a dialog for writing (名前を付けて保存, a PDF) follows a
// symbolic link, at the name or as a folder on the way to it, only where
// the saver or root made it, or where it names a file beside it. Another
// member's link elsewhere would lead the save to any file of the saver's:
// in a shared folder any member may make a folder of their own and put
// such a link in it. Each save runs in a forked child as the saver; the
// cases with other users need root to be them and to give them links.
#include <gtest/gtest.h>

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
    ASSERT_NO_FATAL_FAILURE(SaversFile(mine_, kOldText));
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
    fs::create_directory(folder);
    Folder(folder, mode, by);
    return folder;
  }

  // `folder` made `by`'s and the group's, with `mode`.
  void Folder(const fs::path& folder, mode_t mode, Maker by) {
    fs::create_directories(folder);
    if (root_) {
      EXPECT_EQ(::chown(folder.c_str(), Uid(by), Users().shared), 0);
    }
    EXPECT_EQ(::chmod(folder.c_str(), mode), 0);
  }

  // A link at `at` to `to`, made by `by`.
  void Link(const fs::path& to, const fs::path& at, Maker by) {
    fs::create_symlink(to, at);
    if (root_) {
      EXPECT_EQ(::lchown(at.c_str(), Uid(by), Users().shared), 0);
    }
  }

  // A project of the owner's at `p` that the group may write.
  void OwnersProject(const fs::path& p) {
    std::ofstream(p, std::ios::binary) << kOldText;
    if (root_) {
      EXPECT_EQ(::chown(p.c_str(), Users().owner.uid, Users().shared), 0);
    }
    EXPECT_EQ(::chmod(p.c_str(), 0664), 0);
  }

  // Every name under `folder`, links not followed, sorted.
  static std::vector<std::string> Tree(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(folder))
      names.push_back(fs::relative(e.path(), folder).string());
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
// named, and nothing written anywhere: another member's link to anywhere
// but a name beside it, in a group folder or a sticky one, in a folder that
// member made (a member may make one in any shared folder), in a shared
// folder of that member's, or in a folder of that member's put where the
// usual one was; the folder owner's link, which any member could be; a
// link beside that leads to such a link. Followed to their targets, which
// get the text: the saver's own links and root's, and another member's
// link to a name beside it (latest.vi3 → house-v3.vi3), file or folder.
TEST_F(ChosenName, FollowsOnlyTheLinksTheSaverMayTrust) {
  struct Case {
    const char* what;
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
  const std::vector<Case> cases = {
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
      {"another member's link beside, to another member's link elsewhere", true,
       [&] {
         SharedFolder(02775);
         Link("house-v3.vi3", share / "latest.vi3", Maker::Member2);
         Link(secret_, share / "house-v3.vi3", Maker::Member2);
         return Layout{share / "latest.vi3", {share / "latest.vi3", share / "house-v3.vi3"}, share / "house-v3.vi3",
                       {}};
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
      {"another member's link to a file beside it", true,
       [&] {
         SharedFolder(02775);
         OwnersProject(share / "house-v3.vi3");
         Link("house-v3.vi3", share / "latest.vi3", Maker::Member2);
         return Layout{share / "latest.vi3", {share / "latest.vi3"}, {}, share / "house-v3.vi3"};
       }},
      {"another member's folder link to a folder beside it", true,
       [&] {
         SharedFolder(02775);
         Folder(share / "v3", 02775, Maker::Member2);
         Link("v3", share / "current", Maker::Member2);
         return Layout{share / "current" / "plan.vi3", {share / "current"}, {}, share / "v3" / "plan.vi3"};
       }},
  };
  for (const Via via : {Via::SaveAs, Via::Pdf}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (via == Via::Pdf ? ", PDF" : ", 名前を付けて保存"));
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
        EXPECT_EQ(Tree(share), before) << "nothing made in the shared folder";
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

// Another user puts a link at the name the save looks at, each time the
// save's find has opened it (nothing there yet: a new file) and before the
// save's checks. A link the saver may trust, its own or a member's to a
// name beside it, is followed at the next look, where the next link comes:
// after a few looks the save gives up, writes nothing, and says that the
// name kept changing (it names no link: the last may be the saver's own).
// A link it may not trust is named at the next look.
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
    EXPECT_EQ(o.message, words + (c.elsewhere ? ToldUntrusted(name(0).string()) : kToldKeptChanging));
    for (const auto& e : fs::directory_iterator(share)) EXPECT_TRUE(e.is_symlink()) << e.path() << ": nothing written";
    ExpectPrivateUntouched();
    EXPECT_PRED_FORMAT2(SameText, ReadBytes(mine_), kOldText);
  }
}

}  // namespace
}  // namespace clt
