// The print dialog: the list variants, the tick buttons, printing the ticked
// sheets in list order, a printer that is not ready, stale results and PDF.
#include <algorithm>

#include "print_fixture.h"

namespace clt::testing {
namespace {

class PrintDialogTest : public PrintTest {
 protected:
  // Items reads the list box; Show calls FormShow, which rebuilds the list from the current
  // project.
  std::vector<std::string> Items() { return prn().CheckListBox1.Items(); }
  void Show() { prn().FormShow(); }
  std::vector<std::string> JobTitles() {
    std::vector<std::string> t;
    for (const auto& j : printer.Jobs()) t.push_back(j.Title);
    return t;
  }
};

// One storey lists the general sheet plus 5 input sheets per storey, 6 in all; two storeys give 1
// + 2 × 5 = 11.
TEST_F(PrintDialogTest, BeforeAnEvaluationOnlyTheInputSheetsAreListed) {
  SetStoreys(1);
  Show();
  EXPECT_EQ(Items(), (std::vector<std::string>{"一般事項", "1階柱・壁伏図", "1階屋根矩形伏図", "1階の上階床伏図",
                                               "1階の上階積載伏図", "1階妻壁伏図"}));
  EXPECT_TRUE(prn().Button1.Enabled());
  EXPECT_EQ(prn().TabSheet1.Caption(), "耐力評価");
  SetStoreys(2);
  Show();
  ASSERT_EQ(Items().size(), 11u);
  EXPECT_EQ(Items()[6], "2階柱・壁伏図");
  EXPECT_EQ(Items()[10], "2階妻壁伏図");
  EXPECT_EQ(prn().Label2.Caption(), "入力チェックすれば耐力・評点等を印刷できます");
}

TEST_F(PrintDialogTest, AfterAnEvaluationTheFullListsAreListed) {
  SetStoreys(1);
  Evaluated(true, false);
  Show();
  // After an evaluation a single storey lists 18 entries, a separator among them at index 10.
  ASSERT_EQ(Items().size(), 18u);
  EXPECT_EQ(Items()[7], "1階重心算定    シート");
  EXPECT_EQ(Items()[8], "1階剛心算定  伏図");
  EXPECT_EQ(Items()[10], "-----------");
  EXPECT_EQ(Items()[11], "剛性・偏心率シート");
  EXPECT_EQ(Items()[17], "応答計算(平屋Y方向)");

  SetStoreys(2);
  Evaluated(true, true);
  Show();
  // Two evaluated storeys list 30 entries: per-storey blocks, each closed by a separator, then the
  // shared result sheets.
  const std::vector<std::string> full = {
      "一般事項", "1階柱・壁伏図", "1階屋根矩形伏図", "1階の上階床伏図", "1階の上階積載伏図", "1階妻壁伏図",
      "1階壁耐力・剛性シート", "1階重心算定    シート", "1階剛心算定  伏図", "1階ねじり剛性伏図", "-----------",
      "2階柱・壁伏図", "2階屋根矩形伏図", "2階の上階床伏図", "2階の上階積載伏図", "2階妻壁伏図",
      "2階壁耐力・剛性シート", "2階重心算定    シート", "2階剛心算定  伏図", "2階ねじり剛性伏図", "-----------",
      "剛性・偏心率シート", "必要耐力", "中地震時耐震評価", "1階骨格曲線", "2階骨格曲線", "1階荷重変形曲線",
      "2階荷重変形曲線", "応答計算(2階建X方向)", "応答計算(2階建Y方向)"};
  EXPECT_EQ(Items(), full);
}

TEST_F(PrintDialogTest, OneDirectionWithStrengthCountsAsEvaluated) {
  SetStoreys(1);
  CollectGeneralItems(m(), ippan());
  m().StoreyStrength[1][DirY] = 3.0L;
  // The digest is recomputed after the inputs change, so the single strength value counts as a
  // finished, current run.
  m().Results.InputsDigest = EvaluationInputsDigest(m());
  Show();
  EXPECT_EQ(Items().size(), 18u);
}

TEST_F(PrintDialogTest, TwoStoreysWithOneEvaluatedOfferTheInputsAndThatStoreysSheets) {
  SetStoreys(2);
  Evaluated(true, false);
  Show();
  // Only storey 1's result sheets are added, and only its skeleton and load-deformation curves
  // appear at the end.
  const std::vector<std::string> expected = {
      "一般事項", "1階柱・壁伏図", "1階屋根矩形伏図", "1階の上階床伏図", "1階の上階積載伏図", "1階妻壁伏図",
      "1階壁耐力・剛性シート", "1階重心算定    シート", "1階剛心算定  伏図", "1階ねじり剛性伏図", "-----------",
      "2階柱・壁伏図", "2階屋根矩形伏図", "2階の上階床伏図", "2階の上階積載伏図", "2階妻壁伏図", "-----------",
      "1階骨格曲線", "1階荷重変形曲線"};
  EXPECT_EQ(Items(), expected);
  EXPECT_TRUE(prn().Button1.Enabled());
  EXPECT_EQ(prn().Label2.Caption(), kOneStoreyResultsNote);
  Evaluated(false, true);
  Show();
  const std::vector<std::string> items = Items();
  EXPECT_EQ(items.back(), "2階荷重変形曲線");
  EXPECT_NE(std::find(items.begin(), items.end(), "2階壁耐力・剛性シート"), items.end());
  EXPECT_EQ(std::find(items.begin(), items.end(), "1階壁耐力・剛性シート"), items.end());
}

TEST_F(PrintDialogTest, ResultsThatNoLongerMatchTheProjectAreNotOffered) {
  SetStoreys(2);
  Evaluated(true, true);
  // Adding a post after the evaluation makes the stored digest stale, so only the 11 input sheets
  // remain.
  m().PostList[1][1] = {72, 1260, 3};
  m().PostCount[1] = 1;
  Show();
  EXPECT_EQ(Items().size(), 11u);
  EXPECT_EQ(prn().Label2.Caption(), kStaleResultsNote);

  // The storey count changed on the general-items window.
  m().PostCount[1] = 0;
  Evaluated(true, true);
  SetStoreys(1);
  Show();
  EXPECT_EQ(Items().size(), 6u);
  EXPECT_EQ(prn().Label2.Caption(), kStaleResultsNote);

  // A new plan name changes no result.
  SetStoreys(2);
  Evaluated(true, true);
  // The plan name is not one of the evaluation inputs, so the full list of 30 stays.
  ippan().Edit2.SetText("別の計画");
  Show();
  EXPECT_EQ(Items().size(), 30u);
  EXPECT_EQ(prn().Label2.Caption(), kResultsNote);
}

TEST_F(PrintDialogTest, StrengthsWithoutAFinishedRunAreNotOffered) {
  SetStoreys(2);
  Evaluated(true, true);
  // With no digest, stored strengths alone do not count as results.
  m().Results.InputsDigest.reset();
  Show();
  EXPECT_EQ(Items().size(), 11u);
}

TEST_F(PrintDialogTest, OtherStoreyCountsBuildNoList) {
  m().StoreyCount = 3;
  ippan().ComboBox1.SetText("3階建");
  Show();
  // A storey count other than 1 or 2 builds an empty list and disables the tick-all and invert
  // buttons.
  EXPECT_TRUE(Items().empty());
  EXPECT_FALSE(prn().Button1.Enabled());
  EXPECT_FALSE(prn().Button3.Enabled());
}

TEST_F(PrintDialogTest, CheckAllPrintsEverySheetInListOrderSkippingSeparators) {
  SetStoreys(2);
  Evaluated(true, true);
  Show();
  // Button1 ticks every entry and Button4 prints. The 30 entries minus 2 separators give the 28
  // jobs, in list order.
  prn().Button1Click();
  prn().Button4Click();
  std::vector<std::string> expected;
  for (const SheetListEntry& e : prn().Entries())
    if (e.Id != SheetId::Separator) expected.push_back(FrameOf(e.Id).Title);
  ASSERT_EQ(expected.size(), 28u);
  EXPECT_EQ(JobTitles(), expected);
  for (const auto& j : printer.Jobs()) EXPECT_TRUE(j.Ended);
  // The ticks stay.
  EXPECT_TRUE(prn().CheckListBox1.Checked(29));
}

TEST_F(PrintDialogTest, InversionAndClearingTicks) {
  SetStoreys(2);
  Show();
  prn().CheckListBox1.SetChecked(0, true);
  prn().CheckListBox1.SetChecked(3, true);
  // Button3 inverts every tick and Button2 below clears them all.
  prn().Button3Click();
  for (int i = 0; i < 11; ++i) EXPECT_EQ(prn().CheckListBox1.Checked(i), i != 0 && i != 3) << i;
  prn().Button2Click();
  for (int i = 0; i < 11; ++i) EXPECT_FALSE(prn().CheckListBox1.Checked(i));
}

TEST_F(PrintDialogTest, NothingTickedOrOnlyASeparatorPrintsNothing) {
  SetStoreys(1);
  Evaluated(true, false);
  Show();
  prn().Button4Click();
  // Index 10 in the one-storey evaluated list is the separator, so ticking it alone prints nothing
  // and shows no message.
  prn().CheckListBox1.SetChecked(10, true);
  prn().Button4Click();
  EXPECT_TRUE(printer.Jobs().empty());
  EXPECT_TRUE(dialogs.messages.empty());
}

// Ready for the first two jobs only.
class TwoJobPrinter : public RecordingPrinter {
 public:
  // Ready turns false once two jobs are recorded, so a third job finds the printer not ready.
  bool Ready() const override { return Jobs().size() < 2; }
};

TEST_F(PrintDialogTest, PrinterNotReadyStopsTheLoopKeepsFinishedJobsAndTheDialogOpen) {
  TwoJobPrinter two;
  app_->Context().printer = &two;
  SetStoreys(2);
  host.onModal = [&](TForm&) {
    prn().Button1.Click();
    prn().Button4.Click();
    // After the refusal ModalResult stays mrNone, so the dialog remains open.
    EXPECT_EQ(prn().ModalResult, mrNone);
  };
  prn().ShowModal();
  ASSERT_EQ(two.Jobs().size(), 2u);
  EXPECT_TRUE(two.Jobs()[1].Ended);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "プリンターの準備ができていません");
}

TEST_F(PrintDialogTest, NoPrinterAtAllReportsNotReady) {
  // A missing printer gives the same not-ready message as one that is not ready.
  app_->Context().printer = nullptr;
  SetStoreys(1);
  Show();
  prn().Button1Click();
  prn().Button4Click();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "プリンターの準備ができていません");
}

TEST_F(PrintDialogTest, PdfOutputPutsTheJobsIntoTheChosenFile) {
  SetStoreys(1);
  ippan().Edit2.SetText("山田邸");
  Show();
  prn().Button1Click();
  prn().CheckBox1.SetChecked(true);
  dialogs.saveAnswers.push_back(std::string("/tmp/out.pdf"));
  prn().Button4Click();
  ASSERT_EQ(dialogs.saveRequests.size(), 1u);
  // The save dialog gets the PDF filter and a default name built from the plan name plus ".pdf".
  EXPECT_EQ(dialogs.saveRequests[0], (std::pair<std::string, std::string>{"PDF(*.pdf)|*.pdf", "山田邸.pdf"}));
  EXPECT_EQ(printer.batches, (std::vector<std::string>{"/tmp/out.pdf"}));
  EXPECT_EQ(printer.finishedBatches, 1);
  EXPECT_EQ(printer.Jobs().size(), 6u);
  // Cancelling the file choice prints nothing.
  printer.ClearJobs();
  // No save answer is queued this time, which the dialog treats as a cancel, so no job is sent.
  prn().Button4Click();
  EXPECT_TRUE(printer.Jobs().empty());
}

// A file that cannot be written is told once, in the printer's words (the
// file and the reason); after an error of a sheet as well, it is told first.
TEST_F(PrintDialogTest, AFileThatCannotBeWrittenIsTold) {
  const std::string full = "PDFファイル「/tmp/out.pdf」を保存できません: ディスクの空き容量が足りません。";
  SetStoreys(1);
  Show();
  prn().Button1Click();
  prn().CheckBox1.SetChecked(true);
  printer.FinishFailure = full;
  dialogs.saveAnswers.push_back(std::string("/tmp/out.pdf"));
  prn().Button4Click();
  EXPECT_EQ(printer.Jobs().size(), 6u);
  EXPECT_EQ(printer.finishedBatches, 1);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, full);

  dialogs.messages.clear();
  TwoJobPrinter two;
  two.FinishFailure = full;
  app_->Context().printer = &two;
  dialogs.saveAnswers.push_back(std::string("/tmp/out.pdf"));
  // With the two-job printer the batch still finishes once, and its file error comes before the
  // not-ready message.
  prn().Button4Click();
  EXPECT_EQ(two.finishedBatches, 1);
  ASSERT_EQ(dialogs.messages.size(), 2u);
  EXPECT_EQ(dialogs.messages[0].text, full);
  EXPECT_EQ(dialogs.messages[1].text, "プリンターの準備ができていません");
}

// A printer that stops taking pages part-way: the job it failed on is named
// once, and no further sheet is sent to it.
TEST_F(PrintDialogTest, APaperJobThatFailsPartWaySaysSoAndStopsTheBatch) {
  SetStoreys(1);
  Show();
  prn().Button1Click();
  // With FailAtPage at 2, only two jobs are recorded and the message names the second one at its
  // first page.
  printer.FailAtPage = 2;
  prn().Button4Click();
  ASSERT_EQ(printer.Jobs().size(), 2u);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text,
            "印刷が途中で失敗しました: 「" + printer.Jobs()[1].Title + "」の 1 ページ目をプリンターに送れませんでした。");
  // The next print starts afresh.
  printer.FailAtPage = 0;
  printer.ClearJobs();
  prn().Button4Click();
  EXPECT_EQ(printer.Jobs().size(), 6u);
  // The message count stays 1, so the retry with FailAtPage back at 0 printed all 6 sheets without
  // any new message.
  EXPECT_EQ(dialogs.messages.size(), 1u);
}

TEST_F(PrintDialogTest, ClosingEmptiesTheListAndTheNextShowStartsUnticked) {
  SetStoreys(1);
  Show();
  prn().Button1Click();
  // Button5 closes the dialog and empties the list, and the next Show lists the sheets again with
  // no ticks.
  prn().Button5Click();
  EXPECT_TRUE(Items().empty());
  Show();
  ASSERT_EQ(Items().size(), 6u);
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(prn().CheckListBox1.Checked(i));
}

}  // namespace
}  // namespace clt::testing
