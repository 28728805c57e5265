#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "plan/PlanInput.h"
#include "plan/input_editor.h"

namespace clt {
namespace {

using testing::Editor;
using Op = RecordingCanvas::Op;

// XOR bands drawn on the plan box since its last repaint, by geometry: a
// band is on the canvas when its geometry was drawn an odd number of times.
std::map<std::vector<std::pair<int, int>>, int> BandDraws(Editor& e) {
  std::map<std::vector<std::pair<int, int>>, int> n;
  for (const auto& c : e.form.PaintBox11.Recording().Calls())
    if (c.pen.Mode == PenMode::Xor) {
      std::vector<std::pair<int, int>> key;
      for (const TPoint& p : c.pts) key.emplace_back(p.X, p.Y);
      ++n[key];
    }
  return n;
}
int VisibleBands(Editor& e) {
  int v = 0;
  for (const auto& [key, count] : BandDraws(e)) v += count % 2;
  return v;
}

TEST(RubberBand, FollowsTheMouseWithExactlyOneBandOnTheBox) {
  Editor e;
  e.Sheet(5);
  e.Press(144, 540);
  EXPECT_EQ(VisibleBands(e), 0);
  for (int i = 1; i <= 5; ++i) {
    e.Move(144 + 20 * i, 540 - 15 * i);
    EXPECT_EQ(VisibleBands(e), 1) << "after move " << i;
  }
  const auto& last = e.form.PaintBox11.Recording().Calls().back();
  EXPECT_EQ(last.op, Op::Rectangle);
  EXPECT_EQ(last.pen.Color, colors::clAqua);
  e.Release(252, 468);
  EXPECT_EQ(e.form.PaintBox11.GetCanvas().Pen.Mode, PenMode::Copy);
  EXPECT_EQ(VisibleBands(e), 0);  // the end repainted the box
  EXPECT_EQ(e.m.SlabRectCount[1], 1);
}

TEST(RubberBand, DrawingTheSameBandTwiceLeavesItShown) {
  Editor e;
  e.Sheet(1);
  e.Tool(2);
  e.Press(144, 540);
  e.Move(300, 540);
  e.Move(300, 540);
  EXPECT_EQ(VisibleBands(e), 1);
  EXPECT_EQ(e.form.PaintBox11.Recording().Calls().back().op, Op::Line);
}

TEST(RubberBand, ARepaintWhileOpenForgetsTheOldBand) {
  Editor e;
  e.Sheet(1);
  e.Tool(2);
  e.Click(144, 540);  // too short on storey 1: open, repainted
  ASSERT_EQ(e.m.PlanEditor.DragState, 1);
  e.Move(300, 540);
  EXPECT_EQ(VisibleBands(e), 1);
  EXPECT_EQ(BandDraws(e).size(), 1u);  // nothing stale drawn back on
}

TEST(RubberBand, CancelRemovesTheBandAndForgetsTheFirstPoint) {
  Editor e;
  e.Sheet(6);
  e.Press(144, 540);
  e.Move(250, 450);
  e.Move(260, 440);
  e.form.CancelInput();
  EXPECT_EQ(e.m.PlanEditor.DragState, 0);
  EXPECT_EQ(VisibleBands(e), 0);
  e.Release(260, 440);
  EXPECT_EQ(e.m.LiveLoadRectCount[1], 0);
}

// The window ends an open input whenever what it was opened on changes, and
// tells the input when it repainted.
TEST(RubberBand, WindowEventsCancelAnOpenInput) {
  struct Event {
    const char* name;
    void (*act)(Editor&);
  } events[] = {
      {"sheet view", [](Editor& e) { e.Sheet(1); }},
      {"tool click", [](Editor& e) { e.Tool(3); }},
      {"zoom change", [](Editor& e) { e.Zoom(200); }},
      {"activation", [](Editor& e) { e.form.FormActivate(); }},
  };
  for (const Event& ev : events) {
    Editor e;
    e.Sheet(1);
    e.Tool(2);
    e.Press(144, 540);
    e.Move(300, 540);
    ev.act(e);
    EXPECT_EQ(e.m.PlanEditor.DragState, 0) << ev.name;
    EXPECT_EQ(VisibleBands(e), 0) << ev.name;
    e.Release(300, 540);
    EXPECT_EQ(e.m.WallCount[1][DirX] + e.m.OpeningCount[1][DirX], 0) << ev.name;
  }
}

// The input check reads the storey count while the plan window stays
// active: an input opened before the count changed ends at the next mouse
// event, its band removed, and nothing completes from its first point.
TEST(RubberBand, AStoreyCountChangeEndsTheOpenInputAtTheNextMouseEvent) {
  for (int sheet : {1, 9}) {
    SCOPED_TRACE(sheet);
    Editor e;
    e.Sheet(sheet);
    e.Tool(2);
    e.Press(144, 540);
    e.Move(300, 540);
    ASSERT_EQ(VisibleBands(e), 1);
    e.m.StoreyCount = 1;
    e.Move(310, 540);
    EXPECT_EQ(e.m.PlanEditor.DragState, 0);
    EXPECT_EQ(VisibleBands(e), 0);
    e.m.StoreyCount = 2;
    e.Release(288, 540);
    EXPECT_EQ(e.m.WallCount[1][DirX] + e.m.WallCount[2][DirX], 0);
  }
  // The storey-1 two-click entry: the second click starts afresh.
  Editor e;
  e.Sheet(1);
  e.Tool(2);
  e.Click(144, 540);
  ASSERT_EQ(e.m.PlanEditor.DragState, 1);
  e.m.StoreyCount = 1;
  e.Click(288, 540);
  EXPECT_EQ(e.m.WallCount[1][DirX], 0);
  e.Click(432, 540);
  ASSERT_EQ(e.m.WallCount[1][DirX], 1);
  EXPECT_EQ(e.m.WallList[1][DirX][1].X1, 288);
}

TEST(RubberBand, WheelRepaintDuringAnInputLeavesNoStaleBand) {
  Editor e;
  e.Sheet(5);
  e.Press(144, 540);
  e.Move(250, 450);
  bool handled = false;
  e.form.FormMouseWheel({}, -120, 0, 0, handled);  // scrolls and repaints
  e.Move(260, 440);
  EXPECT_EQ(VisibleBands(e), 1);
  EXPECT_EQ(BandDraws(e).size(), 1u);
}

}  // namespace
}  // namespace clt
