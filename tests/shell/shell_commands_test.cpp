/*
 * Drives the shell's menu commands on a started app through Menu(name) and checks what each leaves
 * behind. This covers the states of the three MDI children and the small windows, the model and
 * caption after N7, the overview text, the print dialog with its number check, and the platform's
 * printer setup and close. An exception thrown inside a command reaches the user as one entry in
 * dialogs.messages, and later commands still run. UserMessageOf decides which exception texts are
 * shown as they are and which become a fixed Japanese sentence.
 */
#include <functional>
#include <new>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "platform/Guarded.h"
#include "platform/Numbers.h"
#include "shell_test_support.h"

namespace clt::testing {
namespace {

using Commands = StartedApp;
using WS = TWindowState;

// Which window states and small windows each menu command leaves, starting
// from three restored MDI children and all three small windows shown.
struct Arrangement {
  // Menu item name handed to Menu().
  const char* item;
  // Window state each MDI child must have after the command.
  WS ippan, fes, fusezu;
  bool ver, sousa, check;  // visible afterwards
};

TEST_F(Commands, EachMenuCommandArrangesTheWindows) {
  const std::vector<Arrangement> cases = {
      {"File1", WS::Normal, WS::Normal, WS::Normal, false, false, false},
      {"N7", WS::Maximized, WS::Normal, WS::Normal, false, false, false},
      {"N8", WS::Maximized, WS::Minimized, WS::Minimized, false, false, false},  // cancelled
      {"N2", WS::Maximized, WS::Minimized, WS::Minimized, false, false, false},
      {"N3", WS::Minimized, WS::Minimized, WS::Maximized, false, false, false},
      {"N5", WS::Normal, WS::Maximized, WS::Normal, false, false, true},
      {"N1", WS::Normal, WS::Normal, WS::Normal, false, true, true},
      {"About2", WS::Normal, WS::Normal, WS::Normal, true, false, true},
  };
  // Every case starts from the same arrangement, so no case depends on the one before it.
  for (const Arrangement& c : cases) {
    SCOPED_TRACE(c.item);
    TForm* mdi[] = {&ippan(), ctx().Form_Fes, ctx().Form_Fusezu};
    for (TForm* f : mdi) f->SetWindowState(WS::Normal);
    ctx().Form_Ver->Show();
    ctx().Form_Sousa->Show();
    check().Show();
    Menu(c.item);
    EXPECT_EQ(ippan().WindowState(), c.ippan);
    EXPECT_EQ(ctx().Form_Fes->WindowState(), c.fes);
    EXPECT_EQ(ctx().Form_Fusezu->WindowState(), c.fusezu);
    EXPECT_EQ(ctx().Form_Ver->Visible(), c.ver);
    EXPECT_EQ(ctx().Form_Sousa->Visible(), c.sousa);
    EXPECT_EQ(check().Visible(), c.check);
    // No command in the table hides an MDI child; they only change its state.
    for (TForm* f : mdi) EXPECT_TRUE(f->Visible()) << f->Name();
    check().Hide();
  }
  // No command in the table raises a message, not even N8, whose open dialog gets no queued
  // answer.
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(Commands, NewResetsModelFileNameCaptionAndGeneralItems) {
  ippan().Edit2.SetText("旧邸");
  m().CurrentFileName = "/somewhere/old.vi3";
  main().SetCaption(" CLTZarvel_V1.0 - /somewhere/old.vi3");
  // A non-zero post count shows that N7 clears the plan tables as well as the fields and caption.
  m().PostCount[1] = 3;
  Menu("N7");
  EXPECT_EQ(main().Caption(), " CLTZarvel_V1.0 -  .vi3");
  EXPECT_TRUE(m().CurrentFileName.empty());
  EXPECT_EQ(m().PostCount[1], 0);
  EXPECT_EQ(ippan().Edit2.Text(), "");
  EXPECT_EQ(m().StoreyCount, 1);
}

TEST_F(Commands, OverviewShowsItsSeventyFiveLinesOnEveryShowing) {
  // Two full-width spaces followed by two ASCII spaces, expected as the first and last line of the
  // text.
  const std::string blank = "\u3000\u3000  ";
  // Two showings check that the 75 lines are set again each time and not added a second time.
  for (int showing = 0; showing < 2; ++showing) {
    Menu("N1");
    const auto& lines = ctx().Form_Sousa->Memo1.Lines();
    ASSERT_EQ(lines.size(), 75u);
    EXPECT_EQ(lines[0], blank);
    EXPECT_EQ(lines[1], "操作の概要");
    EXPECT_EQ(lines[8], std::string(90, '-'));
    // substr(0, 3) takes the three UTF-8 bytes of one full-width space.
    EXPECT_EQ(lines[13].substr(0, 3), "\u3000");
    EXPECT_EQ(lines[63], "　 入力制限 ( 平面図入力可能範囲 )");
    EXPECT_EQ(lines[70], " 　10.妻壁入力数 --------------------  50個 / 階・方向");
    EXPECT_EQ(lines[74], blank);
    Menu("About2");  // hides the overview
    EXPECT_FALSE(ctx().Form_Sousa->Visible());
  }
  EXPECT_TRUE(ctx().Form_Sousa->Memo1.ReadOnly());
}

TEST_F(Commands, PrintOpensTheModalDialogWithCurrentGeneralItems) {
  ippan().Edit2.SetText("印刷邸");
  // A stale value that N12 must overwrite shows that the plan tables are gathered before the
  // dialog opens.
  m().EntryCountImage[1] = "stale";
  Menu("N12");
  EXPECT_EQ(host.modalRuns, (std::vector<std::string>{"Form_Prn"}));
  EXPECT_EQ(m().GeneralItems[2], "印刷邸");
  EXPECT_EQ(m().EntryCountImage[1], "0");  // gathered from the plan tables
  EXPECT_FALSE(ctx().Form_Prn->Visible());
}

TEST_F(Commands, PrintEndsBeforeTheDialogRunsWhenAGeneralItemIsNotANumber) {
  ippan().ComboBox38.SetText("abc");  // the maximum height
  bool runWithResultOpen = false;
  // Records whether the dialog's modal run started with no result set; a failed number check gives
  // it a result already during its show.
  host.onModal = [&](TForm& f) { runWithResultOpen = f.ModalResult == mrNone; };
  Menu("N12");
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_NE(dialogs.messages[0].text.find("abc"), std::string::npos) << dialogs.messages[0].text;
  EXPECT_FALSE(runWithResultOpen);  // closed in its show: the dialog never waits for the user
  EXPECT_FALSE(ctx().Form_Prn->Visible());

  ippan().ComboBox38.SetText("8.5");
  dialogs.messages.clear();
  Menu("N12");
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_TRUE(runWithResultOpen);
  // Once the text is a number, it is converted and stored in the model.
  EXPECT_EQ(m().MaxHeight, 8.5L);
}

TEST_F(Commands, PrinterSetupAndExitUseThePlatform) {
  Menu("N13");
  EXPECT_EQ(dialogs.printerSetups, 1);
  Menu("N22");
  // N22 closes the main form through the host, which records the form's name.
  EXPECT_EQ(host.closed, (std::vector<std::string>{"Main_Form"}));
  EXPECT_FALSE(main().Visible());
}

TEST_F(Commands, AnErrorInACommandIsShownAndTheProgramGoesOn) {
  ctx().Form_Fes->Hide();
  // StrToFloat throws on "1,5", so showing the verification window fails in the middle of N5.
  ctx().Form_Fes->OnShow = [] { StrToFloat("1,5"); };
  Menu("N5");
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "「1,5」は数値ではありません");
  EXPECT_FALSE(check().Visible());  // the command ended at the error
  // With the handler cleared, N1 runs normally, so the shell has survived the error.
  ctx().Form_Fes->OnShow = nullptr;
  Menu("N1");
  EXPECT_TRUE(ctx().Form_Sousa->Visible());

  // Guarded returns true when the callable returns normally, and false after it has shown the
  // thrown exception through dialogs.
  EXPECT_TRUE(Guarded(dialogs, [] {}));
  EXPECT_FALSE(Guarded(dialogs, [] { throw std::runtime_error(""); }));
  EXPECT_EQ(dialogs.messages.back().text, "処理中にエラーが発生しました。");
  EXPECT_FALSE(Guarded(dialogs, [] { throw std::bad_alloc(); }));
  EXPECT_EQ(dialogs.messages.back().text, "メモリが足りないため、処理を中止しました。");
}

// Only texts written for the user reach the message box: the library's and
// the internal checks' English texts give a Japanese sentence instead.
TEST(UserMessage, OnlyTextsWrittenForTheUserAreShown) {
  // The fixed sentence that replaces any text not written for the user.
  const std::string internal = kUnexpectedError;
  struct Case {
    std::function<void()> raise;
    std::string shown;
  };
  const Case cases[] = {
      {[] { throw std::runtime_error("「1F階高」の入力が数値ではありません"); }, "「1F階高」の入力が数値ではありません"},
      {[] { StrToInt("12a"); }, "「12a」は整数ではありません"},
      {[] { throw std::runtime_error("'NAN' is not a valid floating point value"); }, internal},
      {[] { throw std::out_of_range("general-items slot 351"); }, internal},
      {[] { throw std::logic_error("「」 table row"); }, internal},  // a programming error, whatever its text
      {[] { Trunc(1e30L); }, internal},
      {[] { throw std::system_error(std::make_error_code(std::errc::io_error)); }, internal},
      {[] { throw std::bad_alloc(); }, "メモリが足りないため、処理を中止しました。"},
  };
  for (const Case& c : cases) {
    try {
      c.raise();
      // Reached only when the callable did not throw.
      ADD_FAILURE() << "nothing raised: " << c.shown;
    } catch (const std::exception& e) {
      EXPECT_EQ(UserMessageOf(e), c.shown) << e.what();
    }
  }
}

}  // namespace
}  // namespace clt::testing
