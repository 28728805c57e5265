// A name chosen in a dialog for writing (名前を付けて保存, a PDF) follows a
// symbolic link, at the name or as a folder on the way to it, only where
// the saver, root or the owner of the link's folder made it. Another
// member's link in a shared folder would otherwise lead the save to any
// file of the saver's. Each save runs in a forked child as the saver; the
// cases with other users need root to be them and to give them links.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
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

const std::string kPrivate = "the saver's own private text\r\n";

// What a save says of a link that the saver may not trust, after its
// failure words.
std::string ToldUntrusted(const std::string& link) {
  return "シンボリックリンク「" + link +
         "」は、あなたでも管理者でもそのフォルダーの所有者でもないユーザーが作ったものです。リンクの先には保存せず、"
         "どこにも書き込みませんでした。保存先に別の名前を選んでください。";
}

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

// Who made a link.
enum class Maker { Saver, Root, FolderOwner, Member2 };

class ChosenName : public SaveFolderTest {
 protected:
  void SetUp() override {
    SaveFolderTest::SetUp();
    others_ = root_ && Users().inDatabase;
    saver_ = others_ ? Users().member : ThisUser();
    // The saver's private folder: a private file, and a project of its own.
    own_ = dir_ / "own";
    fs::create_directory(own_);
    secret_ = own_ / "secret.txt";
    mine_ = own_ / "mine.vi3";
    ::chmod(own_.c_str(), 0700);
    if (root_) {
      ASSERT_EQ(::chown(own_.c_str(), saver_.uid, saver_.gid), 0);
    }
    ASSERT_NO_FATAL_FAILURE(OwnFiles());
  }

  // The saver's files as at the start of a case: whatever a case that
  // failed did to them, the next one starts anew.
  void OwnFiles() {
    for (const auto& e : fs::directory_iterator(own_)) fs::remove_all(e.path());
    std::ofstream(secret_, std::ios::binary) << kPrivate;
    std::ofstream(mine_, std::ios::binary) << kOldText;
    for (const fs::path& p : {secret_, mine_}) {
      if (root_) {
        ASSERT_EQ(::chown(p.c_str(), saver_.uid, saver_.gid), 0);
      }
    }
    ::chmod(secret_.c_str(), 0600);
    secretIno_ = InodeOf(secret_);
  }

  // The shared folder, anew: the owner's, the group's, with `mode`.
  fs::path SharedFolder(mode_t mode) {
    const fs::path folder = dir_ / "share";
    fs::remove_all(folder);
    fs::create_directory(folder);
    if (root_) {
      EXPECT_EQ(::chown(folder.c_str(), Users().owner.uid, Users().shared), 0);
    }
    EXPECT_EQ(::chmod(folder.c_str(), mode), 0);
    return folder;
  }

  // A link at `at` to `to`, made by `by`.
  void Link(const fs::path& to, const fs::path& at, Maker by) {
    fs::create_symlink(to, at);
    const uid_t uid = by == Maker::Saver         ? saver_.uid
                      : by == Maker::Root        ? 0
                      : by == Maker::FolderOwner ? Users().owner.uid
                                                 : Users().member2.uid;
    if (root_) {
      EXPECT_EQ(::lchown(at.c_str(), uid, Users().shared), 0);
    }
  }

  // The private file as it was, under its inode, and nothing new beside it.
  void ExpectPrivateUntouched() {
    EXPECT_PRED_FORMAT2(SameText, ReadBytes(secret_), kPrivate);
    EXPECT_EQ(InodeOf(secret_), secretIno_);
    EXPECT_EQ(Names(own_), (std::vector<std::string>{"mine.vi3", "secret.txt"}));
  }

  bool others_ = false;  // the other users exist and links can be given them
  TestUser saver_{};
  fs::path own_, secret_, mine_;
  ino_t secretIno_ = 0;
};

// A link at the chosen name, or a folder link on the way to it: another
// member's, in a group folder or a sticky one, is named and nothing is
// written anywhere; the saver's own, root's and the folder owner's are
// followed to their targets, and stay links.
TEST_F(ChosenName, FollowsOnlyTheLinksTheSaverMayTrust) {
  struct Case {
    const char* what;
    mode_t mode;  // of the shared folder
    Maker by;
    bool onTheWay;  // share/sub, a link to the private folder; else share/plan.vi3
    bool followed;
  };
  const std::vector<Case> cases = {
      {"another member's link at the name, group folder", 02775, Maker::Member2, false, false},
      {"another member's link at the name, sticky folder", 01775, Maker::Member2, false, false},
      {"another member's folder link on the way", 02775, Maker::Member2, true, false},
      {"the saver's own link at the name", 02775, Maker::Saver, false, true},
      {"the saver's own folder link on the way", 02775, Maker::Saver, true, true},
      {"the folder owner's link at the name, sticky folder", 01775, Maker::FolderOwner, false, true},
      {"root's link at the name", 02775, Maker::Root, false, true},
  };
  for (const Via via : {Via::SaveAs, Via::Pdf}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (via == Via::Pdf ? ", PDF" : ", 名前を付けて保存"));
      if (c.by != Maker::Saver && !others_) continue;  // needs root and the test users
      ASSERT_NO_FATAL_FAILURE(OwnFiles());
      const fs::path folder = SharedFolder(c.mode);
      // The private file is what another member's link aims at; the
      // saver's project what a link the saver may trust leads to.
      const fs::path target = c.followed ? mine_ : secret_;
      const fs::path link = c.onTheWay ? folder / "sub" : folder / "plan.vi3";
      Link(c.onTheWay ? own_ : target, link, c.by);
      const fs::path chosen = c.onTheWay ? link / target.filename() : link;
      const std::vector<std::string> before = Names(folder);
      const Outcome o = RunAsUser(saver_, [&] { SaveVia(via, chosen.string()); });
      ASSERT_FALSE(o.skipped) << o.message;
      EXPECT_TRUE(fs::is_symlink(link)) << "the link stays a link";
      if (c.followed) {
        EXPECT_TRUE(o.saved) << o.message;
        EXPECT_PRED_FORMAT2(SameText, ReadBytes(mine_), kNewText);
      } else {
        EXPECT_FALSE(o.saved);
        EXPECT_EQ(o.message, FailureWords(via, chosen.string()) + ToldUntrusted(link.string()));
        EXPECT_PRED_FORMAT2(SameText, ReadBytes(mine_), kOldText);
        EXPECT_EQ(Names(folder), before) << "nothing made in the shared folder";
      }
      ExpectPrivateUntouched();
    }
  }
}

// Where the saver's child tells that the find looked at the name, and
// hears that the test has acted.
int gTell = -1, gHear = -1;

// Waits up to `ms` for a byte on `fd`: whether one came (not the end).
bool Await(int fd, int ms) {
  struct pollfd p {fd, POLLIN, 0};
  char c;
  return ::poll(&p, 1, ms) > 0 && ::read(fd, &c, 1) == 1;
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

    int tell[2], hear[2];
    ASSERT_EQ(::pipe(tell), 0);
    ASSERT_EQ(::pipe(hear), 0);
    gTell = tell[1];
    gHear = hear[0];
    constexpr int kSaves = 9;
    Child saver = StartAsUser(saver_, [&] {
      SetSaveStepHookForTesting([](SaveStep at) {
        if (at == SaveStep::Find) {
          (void)!::write(gTell, "f", 1);
          Await(gHear, 20000);
        }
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
    ::close(tell[1]);
    ::close(hear[0]);
    for (int looks = 0; Await(tell[0], 20000); ++looks) {
      if (looks % 3 == 0) {
        EXPECT_EQ(::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE), 0);
      }
      (void)!::write(hear[1], "g", 1);
    }
    ::close(tell[0]);
    ::close(hear[1]);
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

}  // namespace
}  // namespace clt
