#include <string>
#include <vector>

#include "check/InputCheck.h"
#include "evaluation/EvaluationDriver.h"
#include "evaluation_fixture.h"

namespace clt::testing {
namespace {

using Lines = std::vector<std::string>;
using InputCheckWindow = CompleteApp;

TEST_F(InputCheckWindow, PassedCheckIsShownOnceAndHidingClearsIt) {
  for (int storeys : {1, 2}) {
    SCOPED_TRACE(storeys);
    Complete(storeys);
    Menu("N5");
    EXPECT_EQ(m().StoreyCount, storeys);
    EXPECT_TRUE(check().Visible());
    EXPECT_TRUE(m().InputCheckDone);
    EXPECT_FALSE(m().InputCheckFailed);
    EXPECT_EQ(Memo(), Lines{kCheckPassed});
    EXPECT_EQ(m().Results.CheckMemo, Lines{kCheckPassed});
    EXPECT_TRUE(check().Button1.Enabled());
    EXPECT_EQ(m().WallTableCount[1][DirY], 3);

    Menu("N5");  // still pending: no second check, no second verdict
    EXPECT_EQ(Memo(), Lines{kCheckPassed});

    Menu("File1");
    EXPECT_FALSE(check().Visible());
    EXPECT_TRUE(Memo().empty());
    EXPECT_TRUE(m().Results.CheckMemo.empty());
    EXPECT_FALSE(m().InputCheckDone);
    EXPECT_FALSE(m().InputCheckFailed);
    Menu("N7");  // a new project for the next round
  }
}

TEST_F(InputCheckWindow, FailedCheckListsItsLinesAndRefusesToStart) {
  Complete(2);
  ippan().Edit2.SetText("");
  ippan().ComboBox43.SetText("");
  Menu("N5");
  EXPECT_EQ(Memo(), (Lines{"計画名の入力がありません", "1階階高の入力がありません", "1階階高の入力が「0」です",
                           kCheckFailed}));
  EXPECT_TRUE(m().InputCheckFailed);
  EXPECT_FALSE(check().Button1.Enabled());
  EXPECT_TRUE(check().Button2.Enabled());

  check().Button1Click();  // should it still be invoked: it only closes
  EXPECT_FALSE(check().Visible());
  EXPECT_TRUE(Memo().empty());
  EXPECT_FALSE(m().InputCheckFailed);
  EXPECT_FALSE(m().InputCheckDone);
  EXPECT_FALSE(ResultsShown());
}

TEST_F(InputCheckWindow, StoreyCountThatCannotBeEvaluatedFailsTheCheckWithAReason) {
  Complete(2);
  ippan().ComboBox1.SetText("3階建");
  m().StoreyCount = 3;
  Menu("N5");
  EXPECT_EQ(m().StoreyCount, 3);
  EXPECT_TRUE(m().InputCheckFailed);
  EXPECT_EQ(Memo(), (Lines{kStoreyCountNotEvaluable, kCheckFailed}));
  EXPECT_FALSE(check().Button1.Enabled());
}

TEST_F(InputCheckWindow, StartRunsTheEvaluationAndShowsTheResults) {
  Complete(2);
  ctx().Form_Fes->Hide();
  Menu("N5");
  check().Button1.Click();
  EXPECT_TRUE(ctx().Form_Fes->Visible());
  EXPECT_TRUE(ResultsShown());
  EXPECT_FALSE(check().Visible());
  EXPECT_FALSE(m().InputCheckDone);
  EXPECT_FALSE(m().InputCheckFailed);
  // The frame-line sums ran on the tables of the check: eight modules on X0 (line 1).
  EXPECT_EQ(m().LineStrength[2][DirY][1], 109.20L);
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(InputCheckWindow, BackReturnsToThePlanInput) {
  Complete(1);
  ctx().Form_Fusezu->Hide();
  Menu("N5");
  check().Button2.Click();
  EXPECT_FALSE(check().Visible());
  EXPECT_TRUE(ctx().Form_Fusezu->Visible());
  EXPECT_FALSE(m().InputCheckDone);
  EXPECT_TRUE(Memo().empty());
}

TEST_F(InputCheckWindow, PlanChangedAfterTheCheckIsCheckedAgainBeforeTheRun) {
  Complete(2);
  Menu("N5");
  ASSERT_EQ(Memo(), Lines{kCheckPassed});
  // The storey-1 wall under a storey-2 CLT wall is deleted while the window is open.
  auto& lower = m().WallList[1][DirY];
  for (int r = 1; r < m().WallCount[1][DirY]; ++r) lower[r] = lower[r + 1];
  lower[m().WallCount[1][DirY]--] = TWallRec{};
  check().Button1.Click();
  EXPECT_TRUE(check().Visible());
  EXPECT_EQ(Memo(), (Lines{kProjectChangedSinceCheck, "2階Y方向CLT壁が1階CLT耐力壁と一致していません", kCheckFailed}));
  EXPECT_FALSE(check().Button1.Enabled());
  EXPECT_FALSE(ResultsShown());
  EXPECT_TRUE(m().InputCheckFailed);
}

TEST_F(InputCheckWindow, GeneralItemsChangedAfterTheCheckAreTheOnesTheRunUses) {
  Complete(1);
  Menu("N5");
  ippan().ComboBox27.SetItemIndex(2);  // @1080 after the check
  check().Button1.Click();
  EXPECT_TRUE(ResultsShown());
  EXPECT_EQ(m().WallTable[1][DirX][1][7], "10.80");  // ten modules at 1.08
  EXPECT_EQ(m().LineStrength[1][DirX][204], 162.00L);
}

// The message names the step as the user knows it and says what went wrong
// in Japanese: no routine name, no library text.
TEST_F(InputCheckWindow, AStepThatFailsEndsTheRunWithItsMessage) {
  struct Case {
    const char* cell;  // a table cell no step can read
    const char* shown;
  };
  const Case cases[] = {
      {"?", "（1階 X方向 通りごとの耐力・剛性）表の値「?」は数値ではありません。"},
      {"NAN", "（1階 X方向 通りごとの耐力・剛性）計算結果が数値で表せない大きさになりました。"},
      {"INF", "計算結果が数値で表せない大きさになりました。一般事項と伏図の入力値を確かめてください。"},
  };
  for (const Case& c : cases) {
    Complete(1);
    Menu("N5");
    m().WallTable[1][DirX][1][24] = c.cell;
    check().Button1.Click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    const std::string& text = dialogs.messages[0].text;
    EXPECT_EQ(text.rfind(kEvaluationFailed, 0), 0u);
    EXPECT_NE(text.find(c.shown), std::string::npos) << text;
    EXPECT_EQ(text.find("SumFrameLines"), std::string::npos) << text;
    dialogs.messages.clear();
  }
  Complete(1);
  Menu("N5");
  m().WallTable[1][DirX][1][24] = "?";
  check().Button1.Click();
  EXPECT_FALSE(check().Visible());
  EXPECT_FALSE(m().InputCheckDone);
  EXPECT_FALSE(m().InputCheckFailed);
  EXPECT_FALSE(ResultsShown());

  Menu("N5");  // the next check starts clean and rebuilds the tables
  EXPECT_EQ(Memo(), Lines{kCheckPassed});
  check().Button1.Click();
  EXPECT_TRUE(ResultsShown());
}

TEST_F(InputCheckWindow, ACheckThatFailsWithAnErrorLeavesNoCheckPending) {
  Complete(1);
  ippan().ComboBox43.SetText("abc");  // not a number: collecting refuses it
  Menu("N5");
  EXPECT_EQ(dialogs.messages.size(), 1u);
  EXPECT_FALSE(m().InputCheckDone);
  EXPECT_FALSE(check().Visible());
  ippan().ComboBox43.SetText("2.9");
  Menu("N5");
  EXPECT_EQ(Memo(), Lines{kCheckPassed});
}

TEST_F(InputCheckWindow, AOneStoreyRunClearsNoRowOfTheSecondStoreySummary) {
  Complete(1);
  StringGrid& g21 = m().Results.Grid("StringGrid21");
  g21.SetCell(1, 1, "kept");
  Menu("N5");
  ClearWallSummaryGrids(m());
  EXPECT_EQ(g21.Cell(1, 1), "kept");
  EXPECT_EQ(m().Results.Grid("StringGrid11").Cell(0, 1), "1F");
}

// Both heights 0 would give T = 0, Rt = 0 and so Qi = 0 (the run's own
// guard is tested with the storey shear): a typed 0 is as missing as an
// empty field, so no run starts.
TEST_F(InputCheckWindow, HeightsOfZeroAreMissingAndNoRunStarts) {
  for (int storeys : {1, 2}) {
    SCOPED_TRACE(storeys);
    Menu("N7");
    Complete(storeys);
    ippan().ComboBox38.SetText("0");
    ippan().ComboBox39.SetText("0");
    Menu("N5");
    EXPECT_EQ(Memo(), (Lines{"最高の高さの入力がありません", "軒高の入力がありません", kCheckFailed}));
    check().Button1.Click();
    EXPECT_FALSE(ResultsShown());
    check().Button2.Click();
  }
}

// The roof pitch gives the gable walls their height: without it a pitched
// roof would be evaluated as flat, lighter than it is. Emptied in the
// window, it stops the check; saved, it is the "0" the file holds, and
// stops the check after a reopen alike.
TEST_F(InputCheckWindow, AnEmptiedRoofPitchStopsTheCheckBeforeAndAfterASave) {
  const std::string sample = CLT_SAMPLE_PROJECTS_DIR "/two-storey.vi3";
  ASSERT_EQ(OpenFileAndCheck(sample), Lines{kCheckPassed});
  check().Button2.Click();
  ASSERT_EQ(ippan().ComboBox45.Items()[0], "");
  ippan().ComboBox45.UserSelect(0);
  Menu("N5");
  const Lines stopped{"屋根勾配の入力がありません", kCheckFailed};
  EXPECT_EQ(Memo(), stopped);
  EXPECT_FALSE(check().Button1.Enabled());
  check().Button1.Click();
  EXPECT_FALSE(ResultsShown());

  const std::string saved = Path("emptied.vi3");
  dialogs.saveAnswers.push_back(saved);
  Menu("SaveAs1");
  ASSERT_EQ(m().CurrentFileName, saved);
  EXPECT_EQ(OpenFileAndCheck(saved), stopped);
  EXPECT_EQ(ippan().ComboBox45.Text(), "0");
  EXPECT_FALSE(check().Button1.Enabled());
  EXPECT_TRUE(dialogs.messages.empty());
}

// A choice typed into its box that is none of the items: the run would
// keep the previous choice (here the ground factor Cg 1.5 of the box's last
// item).
TEST_F(InputCheckWindow, ATypedChoiceThatIsNoItemIsNamedAndNoRunStarts) {
  Complete(1);
  ippan().ComboBox22.SetItemIndex(2);
  ippan().ComboBox22.UserType("軟弱");
  ippan().ComboBox1.UserType("平屋建");
  Menu("N5");
  EXPECT_EQ(Memo(), (Lines{"階数「平屋建」が選択肢（平屋、2階建）にありません",
                           "地盤「軟弱」が選択肢（よい普通(Cg=1.0)、悪い(Cg=1.0)、非常に悪い(Cg=1.5)）にありません",
                           kCheckFailed}));
  EXPECT_FALSE(check().Button1.Enabled());
  check().Button1.Click();
  EXPECT_FALSE(ResultsShown());
}

// A two-storey project whose upper storey carries no weight share: the run
// stops at the storey shear with the reason, and the program stays usable.
// A value no building has is named by the check, and no run starts: the run
// would end in results no cell can show.
TEST_F(InputCheckWindow, AnImpossibleSelfWeightIsNamedAndNoRunStarts) {
  Complete(2);
  ippan().Edit71.SetText("1e4000");
  Menu("N5");
  EXPECT_EQ(Memo(), (Lines{"床部(1)自重「1e4000」が範囲外です（0 を超え 10000 N/㎡ 以下）", kCheckFailed}));
  check().Button1.Click();
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_FALSE(ResultsShown());
}

TEST_F(InputCheckWindow, AnUpperStoreyWithoutWeightShareStopsTheRunWithItsReason) {
  Complete(2);
  // Only the upper storey's roof is weighed: 2F weight about 0.3 % of the total.
  for (int s : {1, 2}) m().LiveLoadRectList[static_cast<size_t>(s)][1].Kind = 1;
  m().RoofRectList[2][1] = TPlanRect{72, 1260, 108, 1224, rkLight, 0, 0};
  for (TEdit* e : {&ippan().Edit28, &ippan().Edit32, &ippan().Edit36, &ippan().Edit40})
    e->SetText("0.01");
  ippan().Edit67.SetText("0.01");
  ippan().Edit71.SetText("10000");  // the heaviest floor the check lets through
  Menu("N5");
  ASSERT_EQ(Memo(), Lines{kCheckPassed});
  check().Button1.Click();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_NE(dialogs.messages[0].text.find("α2"), std::string::npos) << dialogs.messages[0].text;
  // A stop for a reason in the input is no calculation error.
  EXPECT_EQ(dialogs.messages[0].text.find(kEvaluationFailed), std::string::npos) << dialogs.messages[0].text;
  EXPECT_FALSE(check().Visible());
  EXPECT_FALSE(m().InputCheckDone);
  EXPECT_FALSE(m().InputCheckFailed);
  EXPECT_FALSE(ResultsShown());
}

}  // namespace
}  // namespace clt::testing
