/*
 * Tests the plan-verification window TForm_Fes against a ProjectModel it shares with the results.
 * The fixture resets the model, builds the form on an AppContext that joins the model and scripted
 * dialogs, and runs OnCreate before each test. The tests then drive the window the way the
 * application does: Activate, Deactivate, ShowResults, Show and Hide, page selection, mouse-wheel
 * events and repaints. After each step they check the controls and the model's results. Tab
 * visibility depends on StoreyCount at activation. Scroll positions and paint recordings show what
 * each plan displays.
 */
#include "verification/TForm_Fes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/ProjectModel.h"
#include "model/ResultGridDesign.h"
#include "platform/Dialogs.h"

namespace clt {
namespace {

using Op = RecordingCanvas::Op;

// Members initialise in declaration order, so the model must come before the reference m, and m
// before ctx, which binds both. The form is built only in SetUp, after ResetProjectData, so it is
// created against an already reset model.
class FesWindow : public ::testing::Test {
 protected:
  std::unique_ptr<ProjectModel> model = std::make_unique<ProjectModel>();
  ProjectModel& m = *model;
  ScriptedDialogs dialogs;
  AppContext ctx{m, dialogs};
  std::unique_ptr<TForm_Fes> form;
  void SetUp() override {
    ResetProjectData(m);
    form = std::make_unique<TForm_Fes>(ctx);
    form->OnCreate();
  }
  TForm_Fes& f() { return *form; }
  // Captions of the tabs shown, in tab order.
  static std::vector<std::string> ShownTabs(const TPageControl& pc) {
    std::vector<std::string> out;
    for (TTabSheet* t : pc.Pages())
      if (t->TabVisible()) out.push_back(t->Caption());
    return out;
  }
};

// Each grid control must be a view onto the model's own grid. A cell written to the model grid, or
// three rows added to it, must show through the control at once.
TEST_F(FesWindow, EveryResultGridShownIsTheResultsGridNotACopy) {
  const std::vector<std::string> names = ResultGridNames();
  EXPECT_EQ(names.size(), 21u);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    auto* control = dynamic_cast<TStringGridControl*>(f().FindControl(name));
    ASSERT_NE(control, nullptr);
    StringGrid& result = m.Results.Grid(name);
    EXPECT_TRUE(control->IsBoundTo(result));
    result.SetCell(1, 1, "12.34");
    EXPECT_EQ(control->Cell(1, 1), "12.34");
    result.SetRowCount(result.RowCount() + 3);
    EXPECT_EQ(control->RowCount(), result.RowCount());
  }
  // Column and row sizes come from the grid design, not from the test.
  EXPECT_EQ(m.Results.Grid("StringGrid2").ColWidth(0), 202);
  EXPECT_EQ(m.Results.Grid("StringGrid13").RowHeight(26), 18);
}

// Character heights of the design (12, 13 and 15 px) as the nearest point
// sizes at 96 dpi.
TEST_F(FesWindow, FontsFollowTheDesignedCharacterHeights) {
  // At 96 dpi a point is 96/72 px, so 12 px gives 9 pt, 15 px gives 11.25 and so 11 pt, and 13 px
  // gives 9.75 and so 10 pt.
  EXPECT_EQ(f().Font().Size, 9);
  EXPECT_EQ(f().Font().Name, "ＭＳ Ｐゴシック");
  for (const TControl* c : std::initializer_list<const TControl*>{&f().PageControl10, &f().PaintBox11, &f().PaintBox43,
                                                                  &f().StringGrid13, &f().StringGrid43})
    EXPECT_EQ(c->Font().Size, 11) << c->Name();
  for (const TControl* c : std::initializer_list<const TControl*>{&f().StringGrid57, &f().StringGrid11, &f().StringGrid21})
    EXPECT_EQ(c->Font().Size, 10) << c->Name();
}

// The visible tabs are recomputed only when the window is activated. StoreyCount is set before
// each Activate, and Deactivate runs between activations as a real window would.
TEST_F(FesWindow, ActivationShowsTheTabsOfTheStoreyCount) {
  m.StoreyCount = 1;
  f().Activate();
  EXPECT_EQ(ShownTabs(f().PageControl10),
            (std::vector<std::string>{"１階偏心率 ", "中地震時耐震評価", "大地震時(限界耐力)評価"}));
  EXPECT_EQ(ShownTabs(f().PageControl1), (std::vector<std::string>{" 1F 耐力剛性集計"}));
  EXPECT_EQ(ShownTabs(f().PageControl22),
            (std::vector<std::string>{"構面の骨格曲線", "層の荷重変形曲線", "応答計算（平屋）"}));
  EXPECT_EQ(ShownTabs(f().PageControl21), (std::vector<std::string>{"必要耐力", "中地震時評価", "存在耐力"}));

  f().Deactivate();
  m.StoreyCount = 2;
  f().Activate();
  EXPECT_EQ(ShownTabs(f().PageControl10),
            (std::vector<std::string>{"２階偏心率", "１階偏心率 ", "中地震時耐震評価", "大地震時(限界耐力)評価"}));
  EXPECT_EQ(ShownTabs(f().PageControl1), (std::vector<std::string>{" 1F 耐力剛性集計", " 2F耐力剛性集計 "}));
  EXPECT_EQ(ShownTabs(f().PageControl22),
            (std::vector<std::string>{"構面の骨格曲線", "層の荷重変形曲線", "応答計算（2階建）"}));
  // The second-storey activation also shows three tabs on PageControl12.
  EXPECT_EQ(ShownTabs(f().PageControl12).size(), 3u);

  // Three or four storeys: the tabs stay as the last activation left them.
  f().Deactivate();
  m.StoreyCount = 3;
  f().Activate();
  EXPECT_EQ(ShownTabs(f().PageControl10).size(), 4u);
  EXPECT_EQ(ShownTabs(f().PageControl22).back(), "応答計算（2階建）");
}

// ShowResults on an active window must redo the activation work. The storey count has changed
// since the window was activated, so the tabs must follow it, and the 1F plan scroll position must
// be reset from 100 to 1080.
TEST_F(FesWindow, ShowingARunsResultsWhileActiveActsAsAnActivation) {
  m.StoreyCount = 1;
  f().Activate();
  f().ScrollBox11.SetVertPosition(100);
  m.StoreyCount = 2;  // a new run on a two-storey project, the window still active
  f().ShowResults();
  EXPECT_TRUE(f().TabSheet20.TabVisible());
  EXPECT_TRUE(f().TabSheet54.TabVisible());
  EXPECT_FALSE(f().TabSheet53.TabVisible());
  EXPECT_EQ(f().ScrollBox11.VertScrollBar().Position, 1080);
}

// A page that was selected for two storeys has its tab hidden when the window is reactivated for
// one storey. The page control must then bring a page with a visible tab to the front rather than
// keep the hidden one active.
TEST_F(FesWindow, APageInFrontThatLosesItsTabGivesWayToAShownOne) {
  m.StoreyCount = 2;
  f().Activate();
  f().PageControl10.UserSelectPage(2);  // "２階偏心率"
  f().Deactivate();
  m.StoreyCount = 1;
  f().Activate();
  ASSERT_NE(f().PageControl10.ActivePage(), nullptr);
  EXPECT_TRUE(f().PageControl10.ActivePage()->TabVisible());
}

// Each case writes one summary text into one cell of StringGrid5 and shows the results. It then
// checks whether that cell got a colour and which one. For one storey, cell (5,8) turns lime at
// 1.00 and yellow at 0.99. For two storeys the cell that is coloured moves to (6,8). Cell (3,4)
// turns yellow at 0.50 but gets no colour at 1.00. Empty text, the dash, "1.0" and cells outside
// the checked ones get no colour.
TEST_F(FesWindow, VerdictColoursFollowTheSummaryTexts) {
  StringGrid& g = m.Results.Grid("StringGrid5");
  struct Case {
    int storeys, col, row;
    const char* text;
    bool coloured;
    TColor colour;
  };
  const Case cases[] = {
      {1, 5, 8, "1.00", true, colors::clLime}, {1, 5, 8, "0.99", true, colors::clYellow},
      {1, 5, 8, "", false, 0},                 {2, 5, 8, "0.99", false, 0},
      {2, 6, 8, "1.38", true, colors::clLime}, {1, 3, 4, "0.50", true, colors::clYellow},
      {2, 8, 5, "0.50", true, colors::clYellow}, {1, 3, 4, "1.00", false, 0},
      {1, 3, 5, "1.0", false, 0},              {1, 0, 4, "0.50", false, 0},
      {1, 3, 6, "0.50", false, 0},             {1, 3, 3, "0.50", false, 0},
      {1, 5, 8, "―", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.storeys) + " storeys, cell " + std::to_string(c.col) + "," +
                 std::to_string(c.row) + " '" + c.text + "'");
    // Clearing first leaves only this case's text in the grid, so no colour can come from an
    // earlier case.
    g.ClearCells();
    g.SetCell(c.col, c.row, c.text);
    m.StoreyCount = c.storeys;
    // StoreyCount changes between cases, so ShowResults must take the storey count at each
    // showing.
    f().ShowResults();
    EXPECT_EQ(g.HasCellColor(c.col, c.row), c.coloured);
    if (c.coloured) {
      EXPECT_EQ(g.CellColor(c.col, c.row), c.colour);
    }
  }
}

// Activation must size and scroll the plans of all four storeys, not only those within StoreyCount
// 2. Each plan box is 1640 high and scrolled to 1080. Gravity plans are 925 wide and the others
// 1260.
TEST_F(FesWindow, ActivationOpensEveryPlanAtItsLowerPart) {
  m.StoreyCount = 2;
  // The scroll position starts at 0 so that 1080 can only come from the activation.
  f().ScrollBox11.SetVertPosition(0);
  f().Activate();
  for (int storey = 1; storey <= 4; ++storey)
    for (BalancePlan plan : {BalancePlan::Rigidity, BalancePlan::Torsion, BalancePlan::Gravity}) {
      SCOPED_TRACE(f().PlanBox(storey, plan).Name());
      EXPECT_EQ(f().PlanScrollBox(storey, plan).VertScrollBar().Position, 1080);
      EXPECT_EQ(f().PlanBox(storey, plan).Height(), 1640);
      EXPECT_EQ(f().PlanBox(storey, plan).Width(), plan == BalancePlan::Gravity ? 925 : 1260);
    }
  EXPECT_EQ(f().PaintBox31.Left(), 24);
  EXPECT_EQ(f().PaintBox13.Left(), 3);
  // Choosing another 1F plan opens the storey's plans again.
  f().ScrollBox12.SetVertPosition(200);
  f().PageControl11.UserSelectPage(1);
  EXPECT_EQ(f().ScrollBox12.VertScrollBar().Position, 1080);
}

// Page 2 of PageControl12 brings the 2F gravity plan to the front. Each wheel delta of 120 moves
// every storey's front plan up by 30 px, while ScrollBox12 stays at 1080. From 1050, -240 would
// reach 1110 but is held at the maximum of 1088. From there -120 leaves 1088 and +120 gives 1058.
TEST_F(FesWindow, WheelScrollsEachStoreysPlanInFront) {
  m.StoreyCount = 2;
  f().Activate();
  f().PageControl12.UserSelectPage(2);  // 2F gravity
  bool handled = false;
  // handled stays false, so the wheel message also reaches the control under the pointer.
  f().FormMouseWheel({}, 120, 0, 0, handled);
  EXPECT_FALSE(handled);  // the control under the pointer gets the wheel too
  EXPECT_EQ(f().ScrollBox11.VertScrollBar().Position, 1050);
  EXPECT_EQ(f().ScrollBox23.VertScrollBar().Position, 1050);
  EXPECT_EQ(f().ScrollBox33.VertScrollBar().Position, 1050);  // 3F opens on its gravity plan
  EXPECT_EQ(f().ScrollBox12.VertScrollBar().Position, 1080);
  f().FormMouseWheel({}, -240, 0, 0, handled);
  EXPECT_EQ(f().ScrollBox11.VertScrollBar().Position, 1088);  // kept within the range
  f().FormMouseWheel({}, -120, 0, 0, handled);
  f().FormMouseWheel({}, 120, 0, 0, handled);
  EXPECT_EQ(f().ScrollBox11.VertScrollBar().Position, 1058);
  // Less than a step moves nothing but still repaints the plans in front.
  f().PaintBox11.Recording().Clear();
  f().FormMouseWheel({}, 2, 0, 0, handled);
  EXPECT_EQ(f().ScrollBox11.VertScrollBar().Position, 1058);
  EXPECT_GT(f().PaintBox11.Recording().Calls().size(), 0u);
}

// The result grids and Edit1 are filled before activation. Deactivate must leave the model's grid
// cells and the edit text as they were.
TEST_F(FesWindow, DeactivationKeepsEveryResult) {
  m.StoreyCount = 2;
  m.GravityRectCount[1] = 3;
  for (const char* name : {"StringGrid13", "StringGrid23", "StringGrid61", "StringGrid70"})
    m.Results.Grid(name).SetCell(1, 1, "4.56");
  m.Results.Edits["Edit1"] = {"1.38", colors::clLime};
  f().Activate();
  f().Deactivate();
  for (const char* name : {"StringGrid13", "StringGrid23", "StringGrid61", "StringGrid70"})
    EXPECT_EQ(m.Results.Grid(name).Cell(1, 1), "4.56") << name;
  EXPECT_EQ(f().Edit1.Text(), "1.38");
}

// Before any ShowResults, all eight result edits are empty. An edit colour of nullopt gives text
// only, while Edit2 is given both text and lime.
TEST_F(FesWindow, ResultEditsShowTheResultsTextsAndColours) {
  for (int n = 1; n <= 8; ++n) EXPECT_EQ(f().ResultEdit(n).Text(), "") << n;
  m.Results.Edits["Edit1"] = {"1.38", std::nullopt};
  m.Results.Edits["Edit2"] = {"OK", colors::clLime};
  m.Results.LimitStrength.Button1Caption = "評価（X方向）";
  m.Results.LimitStrength.Button1Enabled = true;
  f().ShowResults();
  EXPECT_EQ(f().Edit1.Text(), "1.38");
  EXPECT_EQ(f().Edit2.Text(), "OK");
  EXPECT_EQ(f().Edit2.Color(), colors::clLime);
  EXPECT_TRUE(f().Button1.Enabled());
  // A reset empties them at the next showing.
  m.Results.Reset();
  f().ShowResults();
  EXPECT_EQ(f().Edit2.Text(), "");
  EXPECT_EQ(f().Edit2.Color(), colors::clWhite);
}

// StringGrid69 and StringGrid70 are hidden and disabled first, so that being visible afterwards
// can only come from ShowResults. PerStoreyTableShown is set only for DirX, which turns on
// StringGrid69. Button1Enabled is left at its reset value, so Button1 ends up disabled.
TEST_F(FesWindow, LimitStrengthTabsShowTheNotesAndThePerStoreyTablesOfTheRun) {
  for (TStringGridControl* g : {&f().StringGrid69, &f().StringGrid70}) {
    g->SetVisible(false);
    g->SetEnabled(false);
  }
  LimitStrengthValues& limit = m.Results.LimitStrength;
  limit.Button2Caption = "評価(Y方向)";
  limit.Button2Enabled = true;
  limit.OneStoreyNote[DirY] = "Y note";
  limit.TwoStoreyNote[DirX] = "X note";
  limit.PerStoreyTableShown[DirX] = true;
  f().ShowResults();
  EXPECT_EQ(f().Button2.Caption(), "評価(Y方向)");
  EXPECT_TRUE(f().Button2.Enabled());
  EXPECT_FALSE(f().Button1.Enabled());
  EXPECT_EQ(f().Label57.Caption(), "");
  EXPECT_EQ(f().Label58.Caption(), "Y note");
  EXPECT_EQ(f().Label59.Caption(), "X note");
  EXPECT_TRUE(f().StringGrid69.Visible() && f().StringGrid69.Enabled());
  EXPECT_FALSE(f().StringGrid70.Visible());  // not written by this run
}

// The captions of the curve tabs stand over the columns they name.
TEST_F(FesWindow, CurveCaptionsStandOverTheirStrengthColumns) {
  // The case list pairs each caption button with its grid and the first column the caption names.
  // The button must sit within 20 px above the grid, not overlap it, and start at the grid's left
  // plus firstCol column widths. Each column width counts one extra pixel.
  struct Case {
    TButton* caption;
    TStringGridControl* grid;
    int firstCol;
    const char* text;
  };
  for (const Case& c : {Case{&f().Button52, &f().StringGrid61, 7, "要素の骨格曲線"},
                        Case{&f().Button51, &f().StringGrid61, 12, "構面の骨格曲線"},
                        Case{&f().Button53, &f().StringGrid63, 3, "ねじれ補正"},
                        Case{&f().Button54, &f().StringGrid63, 8, "1階の荷重変形曲線"},
                        Case{&f().Button55, &f().StringGrid64, 3, "ねじれ補正"},
                        Case{&f().Button56, &f().StringGrid64, 8, "2階の荷重変形曲線"}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.caption->Caption(), c.text);
    EXPECT_LE(c.caption->Top() + c.caption->Height(), c.grid->Top());
    EXPECT_GE(c.caption->Top(), c.grid->Top() - 20);
    EXPECT_EQ(c.caption->Left(), c.grid->Left() + c.firstCol * (m.Results.Grid(c.grid->Name()).ColWidth(0) + 1));
  }
}

// No evaluation has run, yet each of the twelve plan boxes must repaint without throwing. Each
// draws the same fixed number of pixel operations (43 × 69), checked at all four storeys even with
// StoreyCount 1.
TEST_F(FesWindow, PaintingBeforeAnyEvaluationDrawsTheEmptyBackground) {
  m.StoreyCount = 1;
  for (int storey = 1; storey <= 4; ++storey)
    for (BalancePlan plan : {BalancePlan::Rigidity, BalancePlan::Torsion, BalancePlan::Gravity}) {
      TPaintBox& box = f().PlanBox(storey, plan);
      EXPECT_NO_THROW(box.Repaint()) << box.Name();
      EXPECT_EQ(box.Recording().Count(Op::Pixel), 43u * 69u) << box.Name();
    }
}

// A slab, an X-direction wall and a storey strength are set. Repainting the three 1F plans must
// not build gravity rectangles or change the strength.
TEST_F(FesWindow, PaintingOnlyDraws) {
  m.StoreyCount = 1;
  m.SlabRectList[1][1] = TPlanRect{72, 1260, 144, 1188, skClt210};
  m.SlabRectCount[1] = 1;
  m.WallList[1][DirX][1] = TWallRec{108, 1224, 216, 1224, wkExtClt};
  m.WallCount[1][DirX] = 1;
  m.StoreyStrength[1][DirX] = 12.5L;
  f().PaintBox11.Repaint();
  f().PaintBox12.Repaint();
  f().PaintBox13.Repaint();
  EXPECT_EQ(m.GravityRectCount[1], 0);
  EXPECT_EQ(m.GravityRectList[1][1], TPlanRect{});
  EXPECT_EQ(m.StoreyStrength[1][DirX], 12.5L);
  // The wall panels are on both plans with walls, not on the gravity plan.
  EXPECT_EQ(f().PaintBox11.Recording().Count(Op::Rectangle), 3u);
  EXPECT_EQ(f().PaintBox12.Recording().Count(Op::Rectangle), 3u);
  EXPECT_EQ(f().PaintBox13.Recording().Count(Op::Rectangle), 0u);
}

// Hide and Show make TabSheet54 visible even though the test hid it. The following activation for
// one storey hides it again and sets the window caption.
TEST_F(FesWindow, ShowingOffersTheResponseTabsUntilTheActivation) {
  m.StoreyCount = 1;
  for (TTabSheet* t : {&f().TabSheet53, &f().TabSheet54}) t->SetTabVisible(false);
  f().Hide();
  f().Show();
  EXPECT_TRUE(f().TabSheet54.TabVisible());
  f().Activate();
  EXPECT_FALSE(f().TabSheet54.TabVisible());
  EXPECT_EQ(f().Caption(), "プラン検証");
}

}  // namespace
}  // namespace clt
