#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "form_fixture.h"
#include "plan/PlanTools.h"

namespace clt {
namespace {

using testing::PlanFormTest;
using Op = RecordingCanvas::Op;
using namespace colors;

const std::vector<int> kTools{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 52, 56, 57, 58, 59};
const std::vector<int> kLists{2, 3, 4, 6, 7, 8, 9, 10, 11, 52, 53, 58, 59};

class PlanForm : public PlanFormTest {
 protected:
  // Checks the whole tool state: exactly `enabled` enabled, `down` (0: none)
  // down, exactly `on` switched on at their first item in `colour`.
  void ExpectToolState(const std::set<int>& enabled, int down, const std::set<int>& on,
                       TColor colour) {
    for (int n : kTools) {
      TSpeedButton* b = form->ToolButton(n);
      EXPECT_EQ(b->Enabled(), enabled.count(n) == 1) << "SpeedButton" << n;
      EXPECT_EQ(b->Down(), n == down) << "SpeedButton" << n;
    }
    for (int n : kLists) {
      TListBox* l = form->OptionList(n);
      const bool isOn = on.count(n) == 1;
      EXPECT_EQ(l->Enabled(), isOn) << "ListBox" << n;
      EXPECT_EQ(l->ItemIndex(), isOn ? 0 : -1) << "ListBox" << n;
      EXPECT_EQ(l->Color(), isOn ? colour : clBtnFace) << "ListBox" << n;
    }
  }
  // A user's left click on a tool: the press, then the click.
  void Press(int tool) {
    TSpeedButton* b = form->ToolButton(tool);
    if (b->OnMouseDown) b->OnMouseDown(TMouseButton::Left, {}, 0, 0);
    b->Click();
  }
  std::vector<std::string> LegendTexts() {
    std::vector<std::string> v;
    for (const auto& c : form->PaintBox1.Recording().Calls())
      if (c.op == Op::Text) v.push_back(c.text);
    return v;
  }
};

TEST_F(PlanForm, CreationState) {
  EXPECT_EQ(form->Caption(), "プラン入力");
  EXPECT_TRUE(form->SpeedButton11.Down());
  EXPECT_FALSE(form->SpeedButton12.Down());
  EXPECT_EQ(form->PageControl1.ActivePageIndex(), 4);  // "積載"
  EXPECT_EQ(form->PageControl1.ActivePage()->Caption(), "積載");
  ExpectToolState({1, 2, 3, 4, 52}, 0, {}, clBtnFace);
  EXPECT_EQ(model->PlanEditor.DragState, 0);
  EXPECT_EQ(model->PlanSheetCode, 0);
  // The plan box shows nothing until a sheet is opened.
  form->PaintBox11.Repaint();
  EXPECT_TRUE(form->PaintBox11.Recording().Calls().empty());
  // Option list items, a few at their edges.
  EXPECT_EQ(form->ListBox2.Items().front(), "外壁(1)-CLT壁");
  EXPECT_EQ(form->ListBox58.Items().back(), "10)  一般書庫、倉庫");
  EXPECT_EQ(form->ListBox3.Items().front(), "7-軽い屋根+小屋組(スレートなど）");
  EXPECT_EQ(form->ListBox6.Items().size(), 16u);
  EXPECT_EQ(form->ListBox7.Items().size(), 22u);
  EXPECT_EQ(form->ListBox9.Items().back(), "");
}

// Designed character heights in pixels become the nearest point size at
// 96 dpi, so 13-pixel tabs get 10 pt (13 px), not 9 pt (12 px).
TEST_F(PlanForm, FontsFollowTheDesignedCharacterHeights) {
  EXPECT_EQ(form->Font().Size, 9);            // 12 px
  EXPECT_EQ(form->PageControl1.Font().Size, 10);  // 13 px
  EXPECT_EQ(form->ListBox13.Font().Size, 11);     // 15 px
}

TEST_F(PlanForm, ActivationFillsTheSheetListPerStoreyCount) {
  model->StoreyCount = 1;
  form->FormActivate();
  EXPECT_EQ(form->ListBox13.Items(),
            (std::vector<std::string>{"1階柱･壁伏図", "1階屋根伏図", "1階上階床伏図", "1階上階積載伏図",
                                      "1階妻壁伏図"}));
  model->StoreyCount = 2;
  form->FormActivate();
  ASSERT_EQ(form->ListBox13.Items().size(), 11u);
  EXPECT_EQ(form->ListBox13.Items()[5], "-----------");
  EXPECT_EQ(form->ListBox13.Items()[6], "2階柱･壁伏図");
  EXPECT_EQ(form->ListBox13.Items()[10], "2階妻壁伏図");
  EXPECT_EQ(form->ListBox13.ItemIndex(), -1);
  // The separator opens nothing.
  form->ListBox13.UserSelect(5);
  EXPECT_EQ(model->PlanSheetCode, 0);
  // Three storeys: the list keeps what it held and a click opens nothing.
  model->StoreyCount = 3;
  form->FormActivate();
  EXPECT_EQ(form->ListBox13.Items().size(), 11u);
  form->ListBox13.UserSelect(6);
  EXPECT_EQ(model->PlanSheetCode, 0);
  // Tabs: hidden pages stay hidden.
  EXPECT_TRUE(form->TabSheet1.TabVisible());
  EXPECT_FALSE(form->TabSheet2.TabVisible());
  EXPECT_FALSE(form->TabSheet9.TabVisible());
  EXPECT_TRUE(form->TabSheet10.TabVisible());
}

struct SheetRow {
  int item, code, page;
  std::set<int> tools;
  int down;
  std::set<int> lists;
};

TEST_F(PlanForm, EverySheetViewSetsCodePageAndWholeToolState) {
  const SheetRow rows[] = {
      {0, 1, 0, {1, 2, 3, 4}, 1, {}},        {1, 110, 8, {10}, 10, {3}},
      {2, 5, 3, {52}, 52, {52, 53}},         {3, 6, 4, {56}, 56, {58}},
      {4, 7, 5, {58}, 58, {59}},             {6, 9, 0, {1, 2, 3, 4}, 1, {}},
      {7, 210, 8, {10}, 10, {3}},            {8, 13, 3, {52}, 52, {52, 53}},
      {9, 14, 4, {56, 57}, 57, {58}},        {10, 15, 5, {59}, 59, {59}},
  };
  model->StoreyCount = 2;
  for (const auto& r : rows) {
    SCOPED_TRACE(r.code);
    // Leave a different state behind first, so that the view must set all.
    form->ListBox13.SetItemIndex(-1);
    form->SpeedButton2.Click();
    form->ListBox2.UserSelect(3);
    OpenSheetItem(r.item);
    EXPECT_EQ(model->PlanSheetCode, r.code);
    EXPECT_EQ(form->PageControl1.ActivePageIndex(), r.page);
    ExpectToolState(r.tools, r.down, r.lists, clWhite);
    EXPECT_EQ(form->ListBox13.ItemIndex(), r.item);
  }
}

TEST_F(PlanForm, ViewsKeepZoomAndScrollAndOnlyRoofViewsClearTheLegend) {
  model->StoreyCount = 2;
  form->SpeedButton12.Click();
  form->ScrollBox11.SetHorzPosition(40);
  form->ScrollBox11.SetVertPosition(1000);
  form->SpeedButton52.Click();  // slab legend
  OpenSheetItem(3);
  EXPECT_EQ(model->ZoomPercent, 200);
  EXPECT_EQ(form->ScrollBox11.HorzScrollBar().Position, 40);
  EXPECT_EQ(form->ScrollBox11.VertScrollBar().Position, 1000);
  EXPECT_EQ(form->PaintBox11.Width(), 1800);
  EXPECT_FALSE(LegendTexts().empty());  // the slab legend stays
  OpenSheetItem(1);
  EXPECT_TRUE(LegendTexts().empty());  // cleared by the roof view
}

TEST_F(PlanForm, PaintDrawsTheOpenSheetOnlyForItsStoreyCount) {
  model->StoreyCount = 2;
  model->PostList[2][1] = {72, 1260};
  model->PostCount[2] = 1;
  OpenSheetItem(6);
  const auto& rec = form->PaintBox11.Recording();
  EXPECT_EQ(rec.Count(Op::Rectangle, clFuchsia), 1u);
  EXPECT_EQ(rec.Count(Op::Pixel), 45u * 71u);  // the grid
  // The storey count drops to 1: the storey-2 sheet is no longer painted.
  model->StoreyCount = 1;
  form->PaintBox11.Repaint();
  EXPECT_TRUE(rec.Calls().empty());
}

struct ToolRow {
  int tool;
  std::set<int> enabled;
  std::set<int> lists;
  TColor colour;
  const char* firstText;  // first legend text
};

TEST_F(PlanForm, EveryToolClickSetsTheWholeToolStateAndItsLegend) {
  const ToolRow rows[] = {
      {1, {1, 2, 3, 4}, {}, kWindowColor, "凡例"},
      {2, {1, 2, 3, 4}, {2}, kWindowColor, "凡例"},
      {3, {1, 2, 3, 4}, {4}, kWindowColor, "凡例"},
      {4, {1, 2, 3, 4}, {}, kWindowColor, "[室名入力]"},
      {52, {52}, {52, 53}, clWhite, "凡例"},
      {56, {56, 57}, {58}, clWhite, "凡例"},
      {57, {57}, {58}, clWhite, "凡例"},
      {58, {58}, {59}, clWhite, "凡例"},
      {59, {59}, {59}, clWhite, "凡例"},
      {10, {10}, {3}, kWindowColor, "凡例"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.tool);
    // Enable every tool first so that each can be clicked.
    for (int n : kTools) form->ToolButton(n)->SetEnabled(true);
    form->PaintBox1.Repaint();
    form->ToolButton(r.tool)->Click();
    ExpectToolState(r.enabled, r.tool, r.lists, r.colour);
    ASSERT_FALSE(LegendTexts().empty());
    EXPECT_EQ(LegendTexts().front(), r.firstText);
  }
}

TEST_F(PlanForm, ListsRestartAtTheirFirstItemOnEveryClick) {
  form->SpeedButton2.Click();
  form->ListBox2.UserSelect(2);
  form->SpeedButton3.Click();
  form->SpeedButton2.Click();
  EXPECT_EQ(form->ListBox2.ItemIndex(), 0);
  // A click on the tool that is down keeps it down and runs again.
  form->ListBox2.UserSelect(3);
  form->SpeedButton2.Click();
  EXPECT_TRUE(form->SpeedButton2.Down());
  EXPECT_EQ(form->ListBox2.ItemIndex(), 0);
}

TEST_F(PlanForm, PostToolEndsAPendingDrag) {
  model->PlanEditor.DragState = 1;
  form->SpeedButton1.Click();
  EXPECT_EQ(model->PlanEditor.DragState, 0);
}

TEST_F(PlanForm, LiveLoadToolsEnableAsymmetrically) {
  model->StoreyCount = 1;
  OpenSheetItem(3);
  ExpectToolState({56}, 56, {58}, clWhite);
  Press(56);
  EXPECT_TRUE(form->SpeedButton57.Enabled());
  Press(57);
  EXPECT_FALSE(form->SpeedButton56.Enabled());
  EXPECT_TRUE(form->SpeedButton57.Down());
  EXPECT_EQ(LegendTexts()[1], "2階用積載矩形");
}

TEST_F(PlanForm, GableToolsReopenTheirSheet) {
  model->StoreyCount = 2;
  OpenSheetItem(4);
  form->SpeedButton58.Click();
  EXPECT_EQ(model->PlanSheetCode, 7);
  EXPECT_EQ(form->ListBox13.ItemIndex(), -1);
  EXPECT_EQ(form->PageControl1.ActivePageIndex(), 5);
  OpenSheetItem(10);
  form->SpeedButton59.Click();
  EXPECT_EQ(model->PlanSheetCode, 15);
  EXPECT_EQ(form->ListBox13.ItemIndex(), 10);
  // After a project reset a still-enabled gable tool opens its sheet again,
  // drawing it straight onto the plan box (grid and all).
  model->PlanSheetCode = 0;
  model->GableWallList[2][DirX][1] = {72, 1260, 144, 1260, gkExtIsosceles, 0, 0};
  model->GableWallCount[2][DirX] = 1;
  form->PaintBox11.Recording().Clear();
  form->SpeedButton59.Click();
  EXPECT_EQ(model->PlanSheetCode, 15);
  EXPECT_EQ(form->PaintBox11.Recording().Count(Op::Polygon), 1u);
  EXPECT_EQ(form->PaintBox11.Recording().Count(Op::Pixel), 45u * 71u);
}

TEST_F(PlanForm, PressesClearTheLegendExceptOnTheRoofTool) {
  form->SpeedButton2.Click();
  ASSERT_FALSE(LegendTexts().empty());
  form->SpeedButton3.OnMouseDown(TMouseButton::Right, {}, 0, 0);
  EXPECT_TRUE(LegendTexts().empty());
  EXPECT_TRUE(form->PaintBox1.Recording().Calls().empty());
  EXPECT_EQ(form->PaintBox1.Color(), clSilver);  // the window's background
  form->SpeedButton3.Click();
  EXPECT_EQ(LegendTexts()[1], "外壁窓型開口");
  EXPECT_FALSE(form->SpeedButton10.OnMouseDown);
  // The release on the post tool repaints the plan box.
  model->StoreyCount = 1;
  OpenSheetItem(0);
  form->PaintBox11.Recording().Clear();
  form->SpeedButton1.OnMouseUp(TMouseButton::Left, {}, 0, 0);
  EXPECT_GT(form->PaintBox11.Recording().Calls().size(), 1u);
}

TEST_F(PlanForm, LegendsDrawTheirSamples) {
  RecordingCanvas c;
  DrawLegend(c, Legend::Posts);
  auto rect = c.Calls()[1];
  EXPECT_EQ(rect.op, Op::Rectangle);
  EXPECT_EQ(rect.pts, (std::vector<TPoint>{{11, 28}, {19, 37}}));
  EXPECT_EQ(rect.pen, (TPen{clFuchsia, 2, PenStyle::Solid, PenMode::Copy}));
  EXPECT_EQ(c.Calls()[0].font, (TFont{"MS Pゴシック", 10, clBlack, false}));
  EXPECT_EQ(c.Calls()[0].pts[0], (TPoint{6, 9}));
  c.Clear();
  DrawLegend(c, Legend::Openings);
  // Six samples: line + ticks (1, 2, 0, 1, 2, 0) and three texts each.
  EXPECT_EQ(c.Count(Op::Line), 6u + 6u);
  EXPECT_EQ(c.Count(Op::Text), 1u + 18u);
  c.Clear();
  DrawLegend(c, Legend::GableWalls);
  auto polys = std::vector<RecordingCanvas::Call>{};
  for (const auto& call : c.Calls())
    if (call.op == Op::Polygon) polys.push_back(call);
  ASSERT_EQ(polys.size(), 4u);
  EXPECT_EQ(polys[0].pts, (std::vector<TPoint>{{6, 40}, {30, 40}, {18, 32}}));
  EXPECT_EQ(polys[2].brush.Color, clWhite);
  // Texts after a filled sample stand on silver.
  for (const auto& t : c.Texts())
    if (t.text != "凡例") {
      EXPECT_EQ(t.brush, (TBrush{clSilver, BrushStyle::Solid})) << t.text;
    }
}

TEST_F(PlanForm, ZoomButtonsAndTabChanges) {
  model->StoreyCount = 2;
  form->FormActivate();
  form->FormShow();
  EXPECT_EQ(form->ScrollBox11.VertScrollBar().Position, 780);
  form->ScrollBox11.SetHorzPosition(50);
  form->SpeedButton12.Click();
  EXPECT_EQ(model->ZoomPercent, 200);
  EXPECT_EQ(form->PaintBox11.Width(), 1800);
  EXPECT_EQ(form->PaintBox11.Height(), 2880);
  EXPECT_EQ(form->ScrollBox11.VertScrollBar().Range, 2880);
  EXPECT_EQ(form->ScrollBox11.VertScrollBar().Position, 2100);
  EXPECT_EQ(form->ScrollBox11.HorzScrollBar().Position, 50);
  form->ScrollBox11.SetVertPosition(100);
  form->SpeedButton12.Click();  // already down: stays, runs again
  EXPECT_TRUE(form->SpeedButton12.Down());
  EXPECT_EQ(form->ScrollBox11.VertScrollBar().Position, 2100);
  form->SpeedButton11.Click();
  EXPECT_EQ(model->ZoomPercent, 100);
  EXPECT_EQ(form->PaintBox11.Width(), 900);

  // Tab change: the list's choice follows the page within its storey.
  struct Case {
    int item, page, expected;
  } cases[] = {{3, 8, 1}, {8, 8, 7}, {0, 5, 4}, {6, 3, 8}, {-1, 8, -1}, {5, 8, 5}, {2, 2, 2}};
  for (const auto& c : cases) {
    form->ListBox13.SetItemIndex(c.item);
    form->ScrollBox11.SetVertPosition(0);
    const int code = model->PlanSheetCode;
    form->PageControl1.UserSelectPage(c.page);
    EXPECT_EQ(form->ListBox13.ItemIndex(), c.expected) << c.item << " -> page " << c.page;
    EXPECT_EQ(model->PlanSheetCode, code);
    EXPECT_EQ(form->ScrollBox11.VertScrollBar().Position, 780);
  }
}

TEST_F(PlanForm, ActivationShowsThePageOfTheOpenSheet) {
  model->StoreyCount = 2;
  OpenSheetItem(9);
  form->PageControl1.SetActivePageIndex(0);
  form->FormActivate();
  EXPECT_EQ(form->PageControl1.ActivePageIndex(), 4);
  EXPECT_EQ(form->ListBox13.ItemIndex(), -1);
  EXPECT_EQ(model->PlanSheetCode, 14);
  // Storey count 1 with a storey-2 sheet open: the page stays.
  model->StoreyCount = 1;
  form->PageControl1.SetActivePageIndex(0);
  form->FormActivate();
  EXPECT_EQ(form->PageControl1.ActivePageIndex(), 0);
}

// A new project or an opened file returns the zoom to 100 % while the
// window is away: back in front, the window shows 100 % on its buttons and
// sizes the plan box for it, instead of leaving "表示200%" down over a
// plan drawn at 100 %.
TEST_F(PlanForm, ActivationAfterAProjectResetShowsTheZoomOf100) {
  model->StoreyCount = 2;
  OpenSheetItem(0);
  form->SpeedButton12.Click();
  ASSERT_EQ(form->PaintBox11.Width(), 1800);
  ResetProjectData(*model);
  model->StoreyCount = 2;
  form->FormActivate();
  EXPECT_TRUE(form->SpeedButton11.Down());
  EXPECT_FALSE(form->SpeedButton12.Down());
  EXPECT_EQ(form->PaintBox11.Width(), 900);
  EXPECT_EQ(form->ScrollBox11.VertScrollBar().Range, 1440);
  EXPECT_EQ(form->ScrollBox11.VertScrollBar().Position, 780);
  // An activation without a reset keeps the zoom and the scroll position.
  form->SpeedButton12.Click();
  form->ScrollBox11.SetVertPosition(1000);
  form->FormActivate();
  EXPECT_TRUE(form->SpeedButton12.Down());
  EXPECT_EQ(form->ScrollBox11.VertScrollBar().Position, 1000);
}

// ---- the mouse wheel ----

TEST(PlanWheel, Arithmetic) {
  struct Case {
    int zoom, middle, delta, dh, dv;
  } cases[] = {
      {100, 0, 120, 0, -20},  {100, 1, 120, -60, 0},  {200, 0, 120, 0, -60},
      {200, 3, 120, -60, 0},  {100, 0, 125, 0, -20},  {100, 1, 125, -62, 0},
      {100, 0, -125, 0, 20},  {100, 1, -125, 62, 0},  {200, 2, -121, 0, 60},
      {100, 0, 5, 0, 0},      {150, 0, 120, 0, 0},
  };
  for (const auto& c : cases) {
    int h = 500, v = 500;
    TForm_Fusezu::WheelScroll(c.zoom, c.middle, c.delta, h, v);
    EXPECT_EQ(h - 500, c.dh) << c.zoom << " " << c.middle << " " << c.delta;
    EXPECT_EQ(v - 500, c.dv) << c.zoom << " " << c.middle << " " << c.delta;
  }
}

TEST_F(PlanForm, WheelScrollsWithinRangeAndIsHandled) {
  form->FormShow();
  bool handled = false;
  form->OnMouseWheel({}, 120, 0, 0, handled);
  EXPECT_TRUE(handled);
  EXPECT_EQ(form->ScrollBox11.VertScrollBar().Position, 760);
  handled = false;
  form->OnMouseWheel({}, -6000, 0, 0, handled);  // clamped at the range
  EXPECT_EQ(form->ScrollBox11.VertScrollBar().Position, 1440 - form->ScrollBox11.Height());
  model->MiddleClickCount = 1;
  form->OnMouseWheel({}, 120, 0, 0, handled);
  EXPECT_EQ(form->ScrollBox11.HorzScrollBar().Position, 0);
}

}  // namespace
}  // namespace clt
