// The limit strength calculation at the end of a whole evaluation run started from the input-check
// window: every grid, score and verdict of the limit-strength tab filled, the run ended as usual.
#include "evaluation/evaluation_fixture.h"
#include "limitstrength/LimitStrength.h"
#include "verification/TForm_Fes.h"

namespace clt::testing {
namespace {

using LimitStrengthRun = CompleteApp;

bool IsVerdict(const std::string& text) { return text == "OK" || text == "NG"; }

TEST_F(LimitStrengthRun, OneStoreyRunEndsWithBothVerdicts) {
  Complete(1);
  Menu("N5");
  check().Button1.Click();
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_FALSE(m().InputCheckDone);
  const EvaluationResults& r = m().Results;
  EXPECT_EQ(r.FindGrid("StringGrid61")->Cell(0, 1), "X");
  EXPECT_EQ(r.FindGrid("StringGrid63")->Cell(0, 1), "X");
  for (const char* grid : {"StringGrid65", "StringGrid66"}) EXPECT_NE(r.FindGrid(grid)->Cell(4, 19), "") << grid;
  for (const char* edit : {"Edit2", "Edit4"}) EXPECT_TRUE(IsVerdict(r.Edits.at(edit).Text)) << edit;
  EXPECT_EQ(m().Results.Grid("StringGrid67").Cell(1, 1), "");  // the two-storey tab stays empty
}

TEST_F(LimitStrengthRun, TwoStoreyRunJudgesEachStoreyInBothDirections) {
  Complete(2);
  Menu("N5");
  check().Button1.Click();
  EXPECT_TRUE(dialogs.messages.empty());
  const EvaluationResults& r = m().Results;
  EXPECT_EQ(r.FindGrid("StringGrid62")->Cell(4, 0), "有効長");
  EXPECT_NE(r.FindGrid("StringGrid64")->Cell(1, 1), "");
  for (const char* grid : {"StringGrid69", "StringGrid70"})
    for (int row : {1, 2}) EXPECT_TRUE(IsVerdict(r.FindGrid(grid)->Cell(7, row))) << grid << " " << row;
  for (int dir : {DirX, DirY}) EXPECT_EQ(r.LimitStrength.TwoStoreyNote[static_cast<size_t>(dir)], "");
  EXPECT_EQ(m().Results.Edits["Edit1"].Text, "");  // the one-storey tab stays empty
}

// A direction without CLT walls cannot be scored: the run still ends as
// usual, with 0.00 and NG and the reason on the tab, the other direction scored.
TEST_F(LimitStrengthRun, OneStoreyRunWithoutCltWallsInYEndsAsUsual) {
  Complete(1);
  for (int i = 1; i <= m().WallCount[1][DirY]; ++i) m().WallList[1][DirY][static_cast<size_t>(i)].Kind = wkExtFramed;
  Menu("N5");
  check().Button1.Click();
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_FALSE(m().InputCheckDone);
  EXPECT_TRUE(ResultsShown());
  const EvaluationResults& r = m().Results;
  EXPECT_TRUE(IsVerdict(r.Edits.at("Edit2").Text));
  EXPECT_EQ(r.Edits.at("Edit3").Text, "0.00");
  EXPECT_EQ(r.Edits.at("Edit4").Text, "NG");
  EXPECT_EQ(ctx().Form_Fes->Label58.Caption(), r.LimitStrength.OneStoreyNote[DirY]);
  EXPECT_NE(r.LimitStrength.OneStoreyNote[DirY], "");
}

TEST_F(LimitStrengthRun, TwoStoreyRunWithoutCltWallsInTheUpperStoreyXEndsAsUsual) {
  Complete(2);
  for (int i = 1; i <= m().WallCount[2][DirX]; ++i) m().WallList[2][DirX][static_cast<size_t>(i)].Kind = wkExtFramed;
  Menu("N5");
  check().Button1.Click();
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_FALSE(m().InputCheckDone);
  EXPECT_TRUE(ResultsShown());
  const EvaluationResults& r = m().Results;
  EXPECT_EQ(r.FindGrid("StringGrid69")->Cell(7, 1), "NG");
  EXPECT_EQ(r.FindGrid("StringGrid69")->Cell(6, 1), "0.00");
  EXPECT_EQ(ctx().Form_Fes->Label59.Caption(), "X方向：2階にCLT壁の耐力がないため評価できません（評点 0.00、NG）。");
  for (int row : {1, 2}) EXPECT_TRUE(IsVerdict(r.FindGrid("StringGrid70")->Cell(7, row))) << row;
  EXPECT_EQ(ctx().Form_Fes->Label60.Caption(), "");
}

}  // namespace
}  // namespace clt::testing
