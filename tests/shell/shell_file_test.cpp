/*
 * Tests the shell's save (N10), save-as (SaveAs1) and open (N8) commands against real files, with
 * the dialog answers queued in dialogs. Each outcome is checked through the caption,
 * CurrentFileName, the messages shown and the bytes left on disk. A failed save must keep the
 * earlier file whole. Overwrite must not follow a link put at the opened name. An interrupted save
 * is put back from its journal on the next open, and lock waits show the wait cursor. An open
 * without locks shows either one whole project or the previous one. Process-wide settings (lock
 * wait, no locks, save-step hook) are reset inside the tests that change them.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <tuple>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "generalitems/GatherScatter.h"
#include "model/ProjectFile.h"
#include "platform/AsUser.h"
#include "platform/files/FileAccess.h"
#include "platform/files/FileLocks.h"
#include "platform/files/SaveSteps.h"
#include "shell_test_support.h"

namespace clt::testing {
namespace {

namespace fs = std::filesystem;
using FileCommands = StartedApp;

// Filter that both the save and the open dialogs receive, as the tests compare it.
const std::string kFilter = "DAZUvorezA1(*.vi3)|*.vi3";

// Reads a saved file back and returns general-items slot 2, which holds Edit2's text, the plan
// name.
std::string SavedPlanName(const std::string& path) {
  return ReadProjectFile(path).Texts->GeneralItems[2];
}

TEST(SuggestedProjectFileName, ReplacesWhatCannotStandInAFileName) {
  // Each character that cannot stand in a file name becomes one underscore and dots are kept:
  // "x:y*z?\"<>|" has seven such characters, giving "x_y_z_____".
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"山田邸", "山田邸.vi3"},
      {"a/b\\c", "a_b_c.vi3"},
      {"x:y*z?\"<>|", "x_y_z_____.vi3"},
      {"tab\tnew\nline", "tab_new_line.vi3"},
      {"../etc/passwd", ".._etc_passwd.vi3"},
  };
  for (const auto& [plan, file] : cases) EXPECT_EQ(SuggestedProjectFileName(plan), file) << plan;
}

TEST_F(FileCommands, SaveOfANewProjectAsksOnceThenWritesBackToTheChosenPath) {
  // The slash is replaced only in the suggested file name; the plan name saved in the file keeps
  // it.
  ippan().Edit2.SetText("山田/邸");
  const std::string path = Path("chosen.vi3");
  dialogs.saveAnswers.push_back(path);
  Menu("N10");
  ASSERT_EQ(dialogs.saveRequests.size(), 1u);
  EXPECT_EQ(dialogs.saveRequests[0], std::make_pair(kFilter, std::string("山田_邸.vi3")));
  EXPECT_EQ(main().Caption(), " CLTZarvel_V1.0 - " + path);
  EXPECT_EQ(m().CurrentFileName, path);
  EXPECT_EQ(SavedPlanName(path), "山田/邸");

  ippan().Edit2.SetText("山田邸 改");
  Menu("N10");
  // The path chosen the first time is remembered, so the second N10 asks nothing and overwrites
  // that file.
  EXPECT_EQ(dialogs.saveRequests.size(), 1u);  // no second dialog
  EXPECT_EQ(SavedPlanName(path), "山田邸 改");
  EXPECT_EQ(main().Caption(), " CLTZarvel_V1.0 - " + path);
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(FileCommands, SaveAsAlwaysAsksAndItsCaptionHasNoSpaceBeforeThePath) {
  ippan().Edit2.SetText("鈴木邸");
  const std::string first = Path("first.vi3"), second = Path("second.vi3");
  dialogs.saveAnswers = {first, second};
  Menu("SaveAs1");
  // SaveAs1 puts the path straight after the dash, while N10 and N8 leave a space.
  EXPECT_EQ(main().Caption(), " CLTZarvel_V1.0 -" + first);
  Menu("SaveAs1");
  EXPECT_EQ(dialogs.saveRequests.size(), 2u);
  EXPECT_EQ(main().Caption(), " CLTZarvel_V1.0 -" + second);
  EXPECT_EQ(m().CurrentFileName, second);

  ippan().Edit2.SetText("鈴木邸2");
  Menu("N10");  // writes to the file chosen last
  EXPECT_EQ(SavedPlanName(second), "鈴木邸2");
  // The first file still holds the name it was saved with.
  EXPECT_EQ(SavedPlanName(first), "鈴木邸");
}

TEST_F(FileCommands, SavesWithoutPlanNameAreRefusedAfterGathering) {
  // N10 and SaveAs1 refuse an empty plan name, each with its own text.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"N10", "依頼人名が未入力です！（保存をキャンセルします）"},
      {"SaveAs1", "依頼人名がありません。保存をキャンセルします！"},
  };
  for (const auto& [item, message] : cases) {
    SCOPED_TRACE(item);
    dialogs.messages.clear();
    // This answer must stay unused: the refusal comes before any dialog.
    dialogs.saveAnswers = {Path("never.vi3")};
    m().EntryCountImage[1] = "stale";
    Menu(item);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, message);
    EXPECT_TRUE(dialogs.saveRequests.empty());
    EXPECT_FALSE(fs::exists(Path("never.vi3")));
    EXPECT_EQ(m().EntryCountImage[1], "0");  // the gather still ran
    // The caption of a new project is kept.
    EXPECT_EQ(main().Caption(), " CLTZarvel_V1.0 -  .vi3");
  }
}

TEST_F(FileCommands, CancelledSaveDialogChangesNothing) {
  ippan().Edit2.SetText("田中邸");
  // No answers are queued, so both dialogs come back cancelled.
  Menu("N10");
  Menu("SaveAs1");
  EXPECT_EQ(dialogs.saveRequests.size(), 2u);
  EXPECT_TRUE(m().CurrentFileName.empty());
  EXPECT_EQ(main().Caption(), " CLTZarvel_V1.0 -  .vi3");
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(FileCommands, FailedSaveShowsWhyAndKeepsFileNameCaptionAndOldFile) {
  ippan().Edit2.SetText("高橋邸");
  const std::string good = Path("good.vi3");
  dialogs.saveAnswers.push_back(good);
  Menu("SaveAs1");
  // The caption after the good save, which every failure below must keep.
  const std::string caption = main().Caption();

  struct Case {
    const char* what;
    std::string planName, menu, answer;
  };
  const std::vector<Case> cases = {
      {"missing folder", "高橋邸", "SaveAs1", Path("missing/sub.vi3")},
      {"text without CP932 form", "高橋邸\U0001F600", "SaveAs1", Path("emoji.vi3")},
      {"overwrite with such a text", "高橋邸\U0001F600", "N10", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs.messages.clear();
    ippan().Edit2.SetText(c.planName);
    // Overwrite cases queue nothing, since N10 asks no dialog once a file name is known.
    if (!c.answer.empty()) dialogs.saveAnswers.push_back(c.answer);
    Menu(c.menu);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].text.find("ファイルを保存できませんでした。"), std::string::npos);
    EXPECT_EQ(m().CurrentFileName, good);
    EXPECT_EQ(main().Caption(), caption);
    if (!c.answer.empty()) {
      // A failed save-as leaves no file at the chosen path.
      EXPECT_FALSE(fs::exists(c.answer));
    }
    EXPECT_EQ(SavedPlanName(good), "高橋邸");  // the earlier file is whole
  }
}

// What opening would refuse is never saved: the field is named as the
// window labels it and the earlier file stays.
TEST_F(FileCommands, SaveRefusesANumberFieldThatOpeningWouldRefuse) {
  ippan().Edit2.SetText("渡辺邸");
  const std::string path = Path("watanabe.vi3");
  dialogs.saveAnswers.push_back(path);
  Menu("SaveAs1");
  ASSERT_TRUE(dialogs.messages.empty());
  // A pointer to member lets one loop put the text into whichever box of the same form the case
  // names.
  const std::vector<std::tuple<TComboBox TForm_Ippan::*, std::string, std::string>> cases = {
      {&TForm_Ippan::ComboBox44, "０．６", "土台天"},
      {&TForm_Ippan::ComboBox49, "abc", "軒の出、けらば"},
      {&TForm_Ippan::ComboBox44, "1.5 ", "土台天"},
  };
  // Full-width digits, letters and a trailing space are each refused, and the message must contain
  // the field's label, 土台天 or 軒の出、けらば.
  for (const auto& [box, text, label] : cases) {
    SCOPED_TRACE(text);
    dialogs.messages.clear();
    // Both boxes get a valid value first, so only the box under test can fail.
    ippan().ComboBox44.SetText("0.6");
    ippan().ComboBox49.SetText("0.6");
    (ippan().*box).SetText(text);
    ippan().Edit2.SetText("渡辺邸 改");
    Menu("N10");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].text.find(label), std::string::npos) << dialogs.messages[0].text;
    EXPECT_EQ(SavedPlanName(path), "渡辺邸");
  }
}

TEST_F(FileCommands, SaveOntoAReadOnlyFileIsRefusedAndTheFileStays) {
  ippan().Edit2.SetText("小林邸");
  const std::string path = Path("kobayashi.vi3");
  dialogs.saveAnswers.push_back(path);
  Menu("SaveAs1");
  // Every write permission is removed, so N10 meets a read-only file.
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  ippan().Edit2.SetText("小林邸 改");
  Menu("N10");
  ASSERT_EQ(dialogs.messages.size(), 1u);
  // The message calls the file read-only and names its path.
  EXPECT_NE(dialogs.messages[0].text.find("読み取り専用"), std::string::npos) << dialogs.messages[0].text;
  EXPECT_NE(dialogs.messages[0].text.find(path), std::string::npos);
  EXPECT_EQ(SavedPlanName(path), "小林邸");
  // Gives the owner write permission back once the checks are done.
  fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(FileCommands, OpenRestoresTheProjectAndLaterSavesWriteBack) {
  const std::string path = Path("sato.vi3");
  ippan().Edit2.SetText("佐藤邸");
  m().PostCount[1] = 1;
  // A placed post at X=108 checks that the plan tables come back through the file as well as the
  // general items.
  m().PostList[1][1] = TPostRec{108, 1224, pkPlaced};
  dialogs.saveAnswers.push_back(path);
  Menu("SaveAs1");
  // N7 empties the model, so everything seen after the open comes from the file.
  Menu("N7");
  ASSERT_EQ(m().PostCount[1], 0);
  ASSERT_EQ(ippan().Edit2.Text(), "");

  dialogs.openAnswers.push_back(path);
  Menu("N8");
  EXPECT_EQ(dialogs.openFilters, (std::vector<std::string>{kFilter}));
  EXPECT_EQ(ippan().Edit2.Text(), "佐藤邸");
  EXPECT_EQ(m().PostCount[1], 1);
  EXPECT_EQ(m().PostList[1][1].X, 108);
  EXPECT_EQ(m().CurrentFileName, path);
  EXPECT_EQ(main().Caption(), " CLTZarvel_V1.0 - " + path);
  // The open leaves the general-items window maximised.
  EXPECT_EQ(ippan().WindowState(), TWindowState::Maximized);
  EXPECT_TRUE(dialogs.messages.empty());

  ippan().Edit2.SetText("佐藤邸 第2案");
  Menu("N10");
  // The opened path is remembered: the later N10 asks no dialog.
  EXPECT_EQ(dialogs.saveRequests.size(), 1u);
  EXPECT_EQ(SavedPlanName(path), "佐藤邸 第2案");
}

// 上書保存 goes to the file that was opened, through its folder: a link put
// at its name since the open is not written through (the file it leads to
// stays as it was) and the message points to 名前を付けて保存; the caption
// keeps the name the user opened, and 名前を付けて保存 then saves.
TEST_F(FileCommands, OverwriteFollowsNoLinkPutAtTheNameSinceTheOpen) {
  const std::string path = Path("ito.vi3");
  ippan().Edit2.SetText("伊藤邸");
  dialogs.saveAnswers.push_back(path);
  Menu("SaveAs1");
  Menu("N7");
  dialogs.openAnswers.push_back(path);
  Menu("N8");
  ASSERT_EQ(ippan().Edit2.Text(), "伊藤邸");

  const std::string other = Path("other.txt");
  std::ofstream(other, std::ios::binary) << "not a project\r\n";
  // The opened file is moved aside and a symbolic link to an unrelated file takes its name.
  fs::rename(path, Path("ito-aside.vi3"));
  fs::create_symlink(other, path);
  ippan().Edit2.SetText("伊藤邸 第2案");
  Menu("N10");
  ASSERT_EQ(dialogs.messages.size(), 1u);
  // The message lines are joined by \r: the heading, the path, then the reason.
  EXPECT_EQ(dialogs.messages[0].text, "ファイルを保存できませんでした。\r" + path + "\rファイル「" + path +
                                          "」に保存できません: この名前はシンボリックリンクに置き換えられています。"
                                          "リンクの先には保存せず、どこにも書き込みませんでした。「名前を付けて保存」で"
                                          "保存先を選び直してください。");
  // The link's target is untouched, and the file moved aside still holds the opened plan.
  EXPECT_EQ(ReadBytes(other), "not a project\r\n");
  EXPECT_EQ(SavedPlanName(Path("ito-aside.vi3")), "伊藤邸");
  // The caption keeps the name that was opened.
  EXPECT_EQ(main().Caption(), " CLTZarvel_V1.0 - " + path);

  const std::string chosen = Path("ito2.vi3");
  dialogs.saveAnswers.push_back(chosen);
  Menu("SaveAs1");
  // After the refusal, save-as to a new path writes normally.
  EXPECT_EQ(SavedPlanName(chosen), "伊藤邸 第2案");
  Menu("N10");
  // Still one message, the earlier one: this N10 writes to ito2.vi3 without complaint.
  EXPECT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(ReadBytes(other), "not a project\r\n");
}

// A save that ended part-way leaves the old project in a journal beside the
// file and a mixture in the file: the open puts the old project back, says
// so once and shows it.
TEST_F(FileCommands, OpenPutsBackAnInterruptedSaveAndSaysSoOnce) {
  const std::string path = Path("kato.vi3");
  ippan().Edit2.SetText("加藤邸 (前の案)");
  dialogs.saveAnswers.push_back(path);
  Menu("SaveAs1");
  ippan().Edit2.SetText("加藤邸");
  // The gathered record now holds 加藤邸; InterruptedSave writes part of it over the file, keeps the
  // earlier project in a journal and returns the journal's path.
  GatherProjectData(m(), ippan());
  const std::string journal = InterruptedSave(path, ProjectFileBytes(m())).string();
  ASSERT_FALSE(journal.empty());
  // N7 clears the window, so the text seen after each open comes from the file.
  Menu("N7");

  // The first open restores from the journal and reports it; the second finds no journal and stays
  // silent.
  for (int open = 0; open < 2; ++open) {
    SCOPED_TRACE(open == 0 ? "first open" : "second open");
    dialogs.messages.clear();
    dialogs.openAnswers.push_back(path);
    Menu("N8");
    EXPECT_EQ(ippan().Edit2.Text(), "加藤邸 (前の案)");
    EXPECT_EQ(m().CurrentFileName, path);
    if (open == 0) {
      ASSERT_EQ(dialogs.messages.size(), 1u);
      EXPECT_EQ(dialogs.messages[0].text, "ファイル「" + path + "」の前回の保存は途中で中断されていました。保存前の内容を"
                                          "ファイル「" + journal + "」から元に戻しました。");
    } else {
      EXPECT_TRUE(dialogs.messages.empty());
    }
  }
  // The journal is gone once its content has been put back.
  EXPECT_FALSE(fs::exists(journal));
}

// While another process holds the file locked, the open and the save show
// the wait cursor for as long as they wait, then give up with a message; a
// file nobody holds shows none.
TEST_F(FileCommands, AnOpenOrASaveThatWaitsForALockShowsTheWaitCursor) {
  // Records the time of every Begin and End, so the length of each wait can be measured.
  struct Recording : WaitCursor {
    void Begin() override { began.push_back(std::chrono::steady_clock::now()); }
    void End() override { ended.push_back(std::chrono::steady_clock::now()); }
    std::vector<std::chrono::steady_clock::time_point> began, ended;
  } cursor;
  ctx().waitCursor = &cursor;
  const std::string path = Path("held.vi3");
  ippan().Edit2.SetText("林邸");
  dialogs.saveAnswers.push_back(path);
  Menu("SaveAs1");
  dialogs.openAnswers.push_back(path);
  Menu("N8");
  // Opening a file nobody holds never starts the wait cursor.
  EXPECT_TRUE(cursor.began.empty());
  ASSERT_TRUE(dialogs.messages.empty());

  const int held = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(held, 0);
  // A zero-filled flock with l_len 0 covers the whole file. An open-file-description lock from
  // this separate descriptor conflicts with the application's own lock attempts, even within this
  // process.
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  ASSERT_EQ(::fcntl(held, F_OFD_SETLK, &lock), 0);
  // Each command gives up after about 300 ms; the call after the two commands sets 5000 again.
  SetLockWaitForTesting(300);
  dialogs.openAnswers.push_back(path);
  Menu("N8");
  Menu("N10");
  SetLockWaitForTesting(5000);
  ::close(held);
  // One message for the open and one for the save, each naming its own kind of conflict.
  ASSERT_EQ(dialogs.messages.size(), 2u);
  EXPECT_NE(dialogs.messages[0].text.find("ほかのユーザーがこのファイルを保存しています。"), std::string::npos);
  EXPECT_NE(dialogs.messages[1].text.find("ほかのユーザーがこのファイルを保存しているか読み込んでいます。"),
            std::string::npos);
  ASSERT_EQ(cursor.began.size(), 2u);
  ASSERT_EQ(cursor.ended.size(), 2u);
  // Each wait lasted at least 250 ms, a margin below the 300 ms set above.
  for (size_t i = 0; i < 2; ++i) EXPECT_GE(cursor.ended[i] - cursor.began[i], std::chrono::milliseconds(250));
}

TEST_F(FileCommands, FailedOpenKeepsFileNameCaptionAndModel) {
  const std::string path = Path("kept.vi3");
  ippan().Edit2.SetText("伊藤邸");
  m().PostCount[1] = 1;
  m().PostList[1][1] = TPostRec{144, 1188, pkPlaced};
  dialogs.saveAnswers.push_back(path);
  Menu("N10");
  const std::string caption = main().Caption();

  const std::string garbage = Path("garbage.vi3");
  // Written in text mode; the content is not a project.
  std::ofstream(garbage) << "not\r\na\r\nproject\r\n";
  // The same project with its plan name in UTF-8, as another editor saves it.
  const std::string utf8 = Path("utf8.vi3");
  {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // Offset just past the first CRLF; the text up to the next CRLF, the second line, is replaced
    // with UTF-8 bytes.
    const size_t name = bytes.find("\r\n") + 2;
    bytes.replace(name, bytes.find("\r\n", name) - name, "日本邸");
    std::ofstream(utf8, std::ios::binary) << bytes;
  }
  // A named pipe is refused at once, not waited on.
  const std::string fifo = Path("pipe.vi3");
  // A FIFO at a .vi3 name; an open that waited on it would block with no writer.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  // A non-project, a missing file, a UTF-8 name and a pipe must each fail the same way and leave
  // the model as it was.
  for (const std::string& bad : {garbage, Path("absent.vi3"), utf8, fifo}) {
    SCOPED_TRACE(bad);
    dialogs.messages.clear();
    // Fes is restored first so that the check below shows N8 arranging the windows even when the
    // open fails.
    ctx().Form_Fes->SetWindowState(TWindowState::Normal);
    dialogs.openAnswers.push_back(bad);
    Menu("N8");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].text.find("ファイルを開けませんでした。"), std::string::npos);
    EXPECT_NE(dialogs.messages[0].text.find(bad), std::string::npos);
    EXPECT_EQ(m().CurrentFileName, path);
    EXPECT_EQ(main().Caption(), caption);
    EXPECT_EQ(ippan().Edit2.Text(), "伊藤邸");
    EXPECT_EQ(m().PostCount[1], 1);
    EXPECT_EQ(m().PostList[1][1].X, 144);
    EXPECT_EQ(ctx().Form_Fes->WindowState(), TWindowState::Minimized);  // arranged all the same
  }
}

// Where no lock can be held, another user saves the project in place while
// the open reads it: the test's stand-in for those saves writes the next
// of the texts over the file before a piece the open reads (before each,
// or before the second only).
std::string gSavedPath;
// Texts written over the file in turn.
std::vector<std::string> gSavedTexts;
// True writes before every piece that is read; false writes only before the second one.
bool gSaveAtEveryPiece = false;
// Counts the pieces the open has read so far.
size_t gPieces = 0;
// Save-step hook. Each SaveStep::Read counts a piece and may write one of gSavedTexts over the
// start of the file with pwrite. With every piece chosen, piece 0 writes text 0, piece 1 writes
// text 1 and so on, wrapping at the list's end. Otherwise only piece 1 writes, and it writes text
// 0. Every step returns 0.
int SaveWhileTheOpenReads(SaveStep step) {
  if (step != SaveStep::Read) return 0;
  const size_t piece = gPieces++;
  if (!gSaveAtEveryPiece && piece != 1) return 0;
  const int fd = ::open(gSavedPath.c_str(), O_WRONLY | O_CLOEXEC);
  // The modulo keeps the index inside the list when the open reads more pieces than there are
  // texts.
  const std::string& text = gSavedTexts[gSaveAtEveryPiece ? piece % gSavedTexts.size() : 0];
  (void)!::pwrite(fd, text.data(), text.size(), 0);
  ::close(fd);
  return 0;
}

TEST_F(FileCommands, AnOpenWithoutALockShowsOneWholeProjectOrKeepsThePreviousOne) {
  const std::string other = Path("yamada.vi3"), kept = Path("ito.vi3");
  ippan().Edit2.SetText("山田邸");
  dialogs.saveAnswers.push_back(other);
  Menu("SaveAs1");
  const std::string first = ReadBytes(other);
  // Texts of one length, each another plan name.
  gSavedTexts.clear();
  // 山本邸10 to 山本邸49 all have two digits, so every text has the same length.
  for (int i = 10; i < 50; ++i) {
    ippan().Edit2.SetText("山本邸" + std::to_string(i));
    GatherProjectData(m(), ippan());
    gSavedTexts.push_back(ProjectFileBytes(m()));
  }
  ippan().Edit2.SetText("伊藤邸");
  dialogs.saveAnswers.push_back(kept);
  Menu("SaveAs1");
  const std::string caption = main().Caption();
  struct Case {
    const char* what;
    bool everyPiece;
  };
  for (const Case c : {Case{"a save at every piece", true}, Case{"a save between the first two pieces", false}}) {
    SCOPED_TRACE(c.what);
    // Before each case the file is put back to the 山田邸 save.
    std::ofstream(other, std::ios::binary | std::ios::trunc) << first;
    gSavedPath = other;
    gSaveAtEveryPiece = c.everyPiece;
    gPieces = 0;
    dialogs.messages.clear();
    // With no locks, nothing but the open's own checks stands between it and the hook's writes.
    SetNoLocksForTesting(true);
    SetSaveStepHookForTesting(SaveWhileTheOpenReads);
    dialogs.openAnswers.push_back(other);
    Menu("N8");
    // The hook and the lock setting are reset right after the open, so nothing after it in this
    // test is affected.
    SetSaveStepHookForTesting(nullptr);
    SetNoLocksForTesting(false);
    // With a write before every piece, the open never reads one whole project: it gives up with
    // kSavingNow and keeps the previous project, caption and file name.
    if (c.everyPiece) {
      ASSERT_EQ(dialogs.messages.size(), 1u);
      EXPECT_EQ(dialogs.messages[0].text, "ファイルを開けませんでした。\r" + other + "\rファイル「" + other +
                                              "」を開けません: " + files::kSavingNow);
      EXPECT_EQ(ippan().Edit2.Text(), "伊藤邸");
      EXPECT_EQ(m().CurrentFileName, kept);
      EXPECT_EQ(main().Caption(), caption);
    } else {
      // With one write between the first two pieces, the open ends with one whole project, the
      // first text, 山本邸10, and shows no message.
      EXPECT_TRUE(dialogs.messages.empty());
      EXPECT_EQ(ippan().Edit2.Text(), "山本邸10");
      EXPECT_EQ(m().CurrentFileName, other);
    }
  }
}

}  // namespace
}  // namespace clt::testing
