// A save writes only into the file that was opened. Between a member's open
// and save of a project in a shared folder, someone who may rename there
// (another member in a group folder, the folder's owner in a sticky one)
// puts a symbolic link to a private file of the saver's at the project's
// name, before the save or while it runs. The save follows no link: the
// private file stays as it was, nothing beside the project holds its bytes,
// and the saver is told. Each open and save runs in a forked child as a
// user of the user database; the tests need root to be them.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "SameText.h"
#include "platform/AsUser.h"
#include "platform/TextFile.h"
#include "platform/files/FileSave.h"
#include "platform/files/SaveSteps.h"

namespace clt {
namespace {

namespace fs = std::filesystem;
using testing::SameText;

// What a save says where the name leads to a link now, and where the
// folder is no longer the one found.
const char* const kToldLink = "この名前はシンボリックリンクに置き換えられています。";
const char* const kToldFolder = "は、開いた後で移動したか別のものに置き換えられています。";
const char* const kToldSaveAs = "「名前を付けて保存」で保存先を選び直してください。";

// When the saver's child stops for the test to act: between its open and
// its save, or as its save (to the place opened, or 名前を付けて保存 to
// another name) opens and locks the target, or as its replacement is
// renamed over the target.
enum class When { AfterTheOpen, AsTheSaveLocks, SaveAsWhileItRuns, AsTheSaveRenames };

// The step of the save where the child stops, and the one where it is
// killed where a case asks.
SaveStep gPauseAt = SaveStep::Lock;
std::optional<SaveStep> gKillAt;

class SwappedLink : public PrivateFolderTest {
 protected:
  void SetUp() override {
    PrivateFolderTest::SetUp();
    if (!others_) GTEST_SKIP() << "needs root and the test users in the user database";
  }

  // The shared folder: sticky (its owner the project's owner) or of the
  // group with the setgid bit, where every member may rename.
  fs::path SharedFolder(bool sticky) {
    const fs::path folder = dir_ / "share";
    fs::create_directory(folder);
    EXPECT_EQ(::chown(folder.c_str(), Users().owner.uid, Users().shared), 0);
    EXPECT_EQ(::chmod(folder.c_str(), sticky ? 01775 : 02775), 0);
    return folder;
  }

  // plan.vi3 in `folder`: the owner's (a member's save goes in place) or
  // the saver's own (its save replaces it).
  static fs::path Project(const fs::path& folder, bool saversOwn) {
    const fs::path file = folder / "plan.vi3";
    std::ofstream(file, std::ios::binary) << kOldText;
    const TestUser& owner = saversOwn ? Users().member : Users().owner;
    EXPECT_EQ(::chown(file.c_str(), owner.uid, Users().shared), 0);
    EXPECT_EQ(::chmod(file.c_str(), 0664), 0);
    return file;
  }

  // What the one who may rename in `folder` does: the file at `name` (if
  // any) aside, a link to the saver's private file (or to the file put
  // aside) in its place, made by that user.
  void SwapForLink(const fs::path& file, bool sticky, bool toAside = false) {
    const uid_t by = sticky ? Users().owner.uid : Users().member2.uid;
    const fs::path aside = file.string() + ".aside";
    if (fs::exists(fs::symlink_status(file))) fs::rename(file, aside);
    fs::create_symlink(toAside ? aside : secret_, file);
    EXPECT_EQ(::lchown(file.c_str(), by, Users().shared), 0);
  }

  // Opens `file` as the saver in a child and saves the new text to the
  // place opened, or where `when` says so to `saveAs`; `meanwhile` runs
  // while the child stops where `when` says. The save is killed before
  // `killAt`, where given.
  Outcome OpenThenSave(const fs::path& file, When when, const fs::path& saveAs,
                       const std::function<void()>& meanwhile, std::optional<SaveStep> killAt = std::nullopt) {
    Pauses pauses;
    gPauseAt = when == When::AsTheSaveRenames ? SaveStep::Rename : SaveStep::Lock;
    gKillAt = killAt;
    Child saver = StartAsUser(Users().member, [&] {
      FilePlace place;
      {
        Cp932Reader in(file.string());
        place = in.Place();
      }
      if (when == When::AfterTheOpen) {
        PauseHere();
      } else {
        SetSaveStepHookForTesting([](SaveStep at) {
          if (at == gPauseAt) PauseHere();
          if (at == gKillAt) ::raise(SIGKILL);
          return 0;
        });
      }
      if (when == When::SaveAsWhileItRuns)
        CommitFileBytes(kNewText, saveAs.string());
      else
        CommitFileBytes(kNewText, place);
      return std::string();
    });
    pauses.Started();
    const bool paused = pauses.Stopped();
    EXPECT_TRUE(paused) << "the save never reached its pause";
    if (paused) meanwhile();
    pauses.Go();
    pauses.Done();
    if (!EndsWithin(saver, 20000)) ::kill(saver.pid, SIGKILL);
    return Finish(saver);
  }

  // The private file is as it was, under the same inode, and no file in
  // `folder` holds its bytes.
  void ExpectPrivateUntouched(const fs::path& folder, const std::string& what) {
    EXPECT_PRED_FORMAT2(SameText, ReadBytes(secret_), kPrivate) << what;
    EXPECT_EQ(InodeOf(secret_), secretIno_) << what;
    for (const auto& e : fs::directory_iterator(folder)) {
      if (e.is_symlink() || !e.is_regular_file()) continue;
      EXPECT_EQ(ReadBytes(e.path()).find(kPrivate), std::string::npos) << what << ": " << e.path();
    }
  }

};

// The saver opens the project (the place its saves go to) and saves it;
// the link is put at the name after the open, or while the save runs (at
// the step where it opens and locks the target by its name, or where its
// replacement is renamed over the target, which the sticky folder refuses
// over another user's link); 名前を付けて保存 onto a new name meets a
// link put there while it runs. A link to the very project, moved aside,
// is no way to it either.
TEST_F(SwappedLink, ASaveFollowsNoLinkPutAtTheNameAfterTheOpen) {
  struct Case {
    const char* what;
    bool sticky;
    bool saversOwn;  // the saver's own project: a replacing save
    When when;
    bool toAside = false;  // the link leads to the project put aside
  };
  const std::vector<Case> cases = {
      {"group folder, in place, after the open", false, false, When::AfterTheOpen},
      {"group folder, replacing, after the open", false, true, When::AfterTheOpen},
      {"sticky folder, in place, after the open", true, false, When::AfterTheOpen},
      {"sticky folder, replacing, after the open", true, true, When::AfterTheOpen},
      {"group folder, in place, as the save locks", false, false, When::AsTheSaveLocks},
      {"group folder, replacing, as the save locks", false, true, When::AsTheSaveLocks},
      {"sticky folder, in place, as the save locks", true, false, When::AsTheSaveLocks},
      {"sticky folder, replacing, as the save locks", true, true, When::AsTheSaveLocks},
      {"group folder, 名前を付けて保存 while it runs", false, true, When::SaveAsWhileItRuns},
      {"sticky folder, 名前を付けて保存 while it runs", true, true, When::SaveAsWhileItRuns},
      {"sticky folder, replacing, as the save renames", true, true, When::AsTheSaveRenames},
      {"group folder, in place, as the save locks, to the project aside", false, false, When::AsTheSaveLocks, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_ / "share");
    const fs::path folder = SharedFolder(c.sticky);
    const fs::path file = Project(folder, c.saversOwn);
    const fs::path target = c.when == When::SaveAsWhileItRuns ? folder / "saved.vi3" : file;
    const Outcome o = OpenThenSave(file, c.when, target, [&] { SwapForLink(target, c.sticky, c.toAside); });
    ASSERT_FALSE(o.skipped) << o.message;
    EXPECT_FALSE(o.saved);
    EXPECT_NE(o.message.find(kToldLink), std::string::npos) << o.message;
    EXPECT_NE(o.message.find(kToldSaveAs), std::string::npos) << o.message;
    EXPECT_EQ(fs::read_symlink(target), c.toAside ? fs::path(file.string() + ".aside") : secret_)
        << "the link stays a link";
    ExpectPrivateUntouched(folder, c.what);
    if (target == file) {
      EXPECT_PRED_FORMAT2(SameText, ReadBytes(file.string() + ".aside"), kOldText);
    }
  }
}

// The folder the project was opened in is renamed and a link to the
// saver's private folder put at its path: after the open, the save writes
// nothing, there or anywhere, and says so; as the save in place locks, it
// goes on in the moved folder, whose descriptor it holds, and its journal
// is made there (killed before it overwrites, the journal stays).
TEST_F(SwappedLink, ASaveWritesNothingWhereTheFolderIsNoLongerTheOneOpened) {
  struct Case {
    const char* what;
    When when;
    std::optional<SaveStep> killAt;
  };
  for (const Case& c : {Case{"after the open", When::AfterTheOpen, std::nullopt},
                        Case{"as the save locks, killed before it overwrites", When::AsTheSaveLocks,
                             SaveStep::Overwrite}}) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_ / "share");
    fs::remove_all(dir_ / "share-moved");
    const fs::path folder = SharedFolder(false);
    const fs::path file = Project(folder, false);
    // A project of the same name in the private folder, which a save
    // through the new folder would write.
    const fs::path decoy = own_ / "plan.vi3";
    std::ofstream(decoy, std::ios::binary) << kPrivate;
    ASSERT_EQ(::chown(decoy.c_str(), Users().member.uid, Users().member.gid), 0);
    const Outcome o = OpenThenSave(
        file, c.when, file,
        [&] {
          fs::rename(folder, dir_ / "share-moved");
          fs::create_directory_symlink(own_, folder);
        },
        c.killAt);
    ASSERT_FALSE(o.skipped) << o.message;
    EXPECT_FALSE(o.saved);
    const fs::path moved = dir_ / "share-moved" / "plan.vi3";
    if (c.killAt) {
      EXPECT_TRUE(o.killed) << o.message;
      EXPECT_EQ(Beside(moved).size(), 1u) << "the journal, in the moved folder";
    } else {
      EXPECT_NE(o.message.find(kToldFolder), std::string::npos) << o.message;
      EXPECT_NE(o.message.find(kToldSaveAs), std::string::npos) << o.message;
    }
    EXPECT_PRED_FORMAT2(SameText, ReadBytes(decoy), kPrivate);
    EXPECT_PRED_FORMAT2(SameText, ReadBytes(moved), kOldText);
    EXPECT_EQ(Names(own_), (std::vector<std::string>{"plan.vi3", "secret.txt"})) << "nothing made in the private folder";
    ExpectPrivateUntouched(dir_ / "share-moved", c.what);
  }
}

// What else may stand at the name when the save comes, after the open or
// as the save locks: a named pipe (not opened, nothing written, named), or
// a regular file that a colleague's replacing save put there (saved into,
// as the project it now is).
TEST_F(SwappedLink, WhatElseStandsAtTheNameIsNamedOrSavedInto) {
  struct Case {
    const char* what;
    bool fifo;
    When when;
  };
  for (const Case& c : {Case{"a named pipe", true, When::AfterTheOpen},
                        Case{"a named pipe as the save locks", true, When::AsTheSaveLocks},
                        Case{"a colleague's replacement", false, When::AfterTheOpen}}) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_ / "share");
    const fs::path folder = SharedFolder(false);
    const fs::path file = Project(folder, false);
    const Outcome o = OpenThenSave(file, c.when, file, [&] {
      fs::rename(file, file.string() + ".aside");
      if (c.fifo) {
        ASSERT_EQ(::mkfifo(file.c_str(), 0666), 0);
        ASSERT_EQ(::chmod(file.c_str(), 0666), 0);  // a pipe the saver may open
      } else {
        std::ofstream(file, std::ios::binary) << kOtherText;
        ASSERT_EQ(::chown(file.c_str(), Users().member2.uid, Users().shared), 0);
        ASSERT_EQ(::chmod(file.c_str(), 0664), 0);
      }
    });
    ASSERT_FALSE(o.skipped) << o.message;
    EXPECT_PRED_FORMAT2(SameText, ReadBytes(file.string() + ".aside"), kOldText);
    if (c.fifo) {
      EXPECT_FALSE(o.saved);
      EXPECT_NE(o.message.find("名前付きパイプ"), std::string::npos) << o.message;
      EXPECT_NE(o.message.find(kToldSaveAs), std::string::npos) << o.message;
      EXPECT_TRUE(fs::is_fifo(file));
    } else {
      EXPECT_TRUE(o.saved) << o.message;
      EXPECT_PRED_FORMAT2(SameText, ReadBytes(file), kNewText);
    }
    EXPECT_EQ(Beside(file), std::vector<fs::path>{});
  }
}

// A project opened through the saver's own link to it is saved into the
// project: the link the user chose is followed at the open, and stays.
TEST_F(SwappedLink, AProjectOpenedThroughTheUsersOwnLinkSavesIntoTheProject) {
  for (const bool saversOwn : {false, true}) {
    SCOPED_TRACE(saversOwn ? "replacing" : "in place");
    fs::remove_all(dir_ / "share");
    const fs::path folder = SharedFolder(false);
    const fs::path file = Project(folder, saversOwn);
    const fs::path link = own_ / "mine.vi3";
    fs::remove(link);
    fs::create_symlink(file, link);
    ASSERT_EQ(::lchown(link.c_str(), Users().member.uid, Users().member.gid), 0);
    const Outcome o = RunAsUser(Users().member, [&] {
      FilePlace place;
      {
        Cp932Reader in(link.string());
        place = in.Place();
      }
      CommitFileBytes(kNewText, place);
    });
    ASSERT_FALSE(o.skipped) << o.message;
    EXPECT_TRUE(o.saved) << o.message;
    EXPECT_PRED_FORMAT2(SameText, ReadBytes(file), kNewText);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_PRED_FORMAT2(SameText, ReadBytes(secret_), kPrivate);
  }
}

}  // namespace
}  // namespace clt
