/*
 * Draws balance plans onto a RecordingCanvas and checks the recorded calls in canvas coordinates.
 * The first group covers the background: the blue module grid for every plan, and the black frames
 * and heading texts for rigidity and torsion. The WallPanels fixture fills a fresh ProjectModel's
 * wall and opening lists. Its tests then check the panels, labels and opening marks drawn for one
 * storey and direction. Model x is drawn unchanged and model y is drawn 306 lower on the canvas,
 * so model y 1224 lands on canvas row 1530.
 */
#include "verification/BalancePlanDraw.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Canvas.h"

namespace clt {
namespace {

using Op = RecordingCanvas::Op;
// These are the fills the tests expect for the exterior (teal) and interior (purple) CLT kinds.
constexpr TColor kTeal = RGBColor(0, 128, 128), kPurple = RGBColor(128, 0, 128);

struct TextAt {
  std::string text;
  int x, y, size;
};

// Texts are compared in drawing order; pts[0] is the point each text was drawn at.
void ExpectTexts(const RecordingCanvas& c, const std::vector<TextAt>& want) {
  const auto texts = c.Texts();
  ASSERT_EQ(texts.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(texts[i].text, want[i].text) << i;
    EXPECT_EQ(texts[i].pts[0], (TPoint{want[i].x, want[i].y})) << want[i].text;
    EXPECT_EQ(texts[i].font.Size, want[i].size) << want[i].text;
  }
}

// Worked numbers: 22 vertical lines at x = 72 + 36i reach 828, and 35 horizontal lines at y = 342
// + 36j reach 1566. Dots every 18 give (828-72)/18+1 = 43 columns and (1566-342)/18+1 = 69 rows.
TEST(BalanceBackground, EveryPlanHasTheModuleGridWithHalfModuleDots) {
  for (BalancePlan plan : {BalancePlan::Rigidity, BalancePlan::Torsion, BalancePlan::Gravity}) {
    RecordingCanvas c;
    DrawBalanceBackground(c, plan);
    const TColor blue = RGBColor(0, 0, 255);
    EXPECT_EQ(c.Count(Op::Pixel), 43u * 69u);
    for (auto& p : c.Of(Op::Pixel)) ASSERT_EQ(p.color, blue);
    EXPECT_EQ(c.Count(Op::Line, blue), 22u + 35u);
    for (int i = 0; i <= 21; ++i) EXPECT_EQ(c.CountLines({72 + 36 * i, 342}, {72 + 36 * i, 1566}), 1u) << i;
    for (int j = 0; j <= 34; ++j) EXPECT_EQ(c.CountLines({72, 342 + 36 * j}, {828, 342 + 36 * j}), 1u) << j;
    const auto pixels = c.Of(Op::Pixel);
    // The first and last dots are the grid's opposite corners.
    EXPECT_EQ(pixels.front().pts[0], (TPoint{72, 342}));
    EXPECT_EQ(pixels.back().pts[0], (TPoint{828, 1566}));
  }
}

// The gravity plan draws only the blue grid: no frame, no text and no black line.
TEST(BalanceBackground, GravityPlanHasNoTables) {
  RecordingCanvas c;
  DrawBalanceBackground(c, BalancePlan::Gravity);
  EXPECT_EQ(c.Count(Op::Rectangle), 0u);
  EXPECT_EQ(c.Count(Op::Text), 0u);
  EXPECT_EQ(c.Count(Op::Line, colors::clBlack), 0u);
}

// Both plans draw the same two frames and dividers. Torsion moves the divider from x 47 to 51 and
// moves "Lx･Y" left from 1040 to 1032 to make room for a size-8 "2" beside it. It also adds a "2"
// after "Ly･X" and four short lines of its own.
TEST(BalanceBackground, RigidityAndTorsionDrawTheSameFramesWithTheirOwnHeads) {
  RecordingCanvas rigidity, torsion;
  DrawBalanceBackground(rigidity, BalancePlan::Rigidity);
  DrawBalanceBackground(torsion, BalancePlan::Torsion);
  for (RecordingCanvas* c : {&rigidity, &torsion}) {
    const auto frames = c->Of(Op::Rectangle);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].pts, (std::vector<TPoint>{{864, 1602}, {1092, 294}}));
    EXPECT_EQ(frames[1].pts, (std::vector<TPoint>{{8, 294}, {940, 42}}));
    for (auto& f : frames) {
      EXPECT_EQ(f.pen.Color, colors::clBlack);
      EXPECT_EQ(f.pen.Style, PenStyle::Solid);
      EXPECT_EQ(f.pen.Width, 1);
    }
    EXPECT_EQ(c->CountLines({940, 294}, {940, 1602}), 1u);
    EXPECT_EQ(c->CountLines({1016, 294}, {1016, 1602}), 1u);
    EXPECT_EQ(c->CountLines({864, 330}, {1092, 330}), 1u);
    EXPECT_EQ(c->CountLines({8, 126}, {940, 126}), 1u);
    EXPECT_EQ(c->CountLines({8, 210}, {940, 210}), 1u);
    // The next routine of the paint finds size 10 and the black pen.
    EXPECT_EQ(c->Font.Size, 10);
    EXPECT_EQ(c->Pen.Color, colors::clBlack);
  }
  EXPECT_EQ(rigidity.CountLines({47, 294}, {47, 42}), 1u);
  EXPECT_EQ(torsion.CountLines({51, 294}, {51, 42}), 1u);
  EXPECT_EQ(torsion.CountLines({47, 294}, {47, 42}), 0u);
  ExpectTexts(rigidity, {{"Lx", 888, 310, 10}, {"Y", 964, 310, 10}, {"Lx･Y", 1040, 310, 10},
                         {"Ly･X", 15, 84, 10}, {"X", 15, 168, 10}, {"Ly", 15, 252, 10}});
  ExpectTexts(torsion, {{"Lx", 888, 310, 10}, {"Y", 964, 310, 10}, {"Lx･Y", 1032, 310, 10}, {"2", 1064, 305, 8},
                        {"Ly･X", 15, 84, 10}, {"2", 42, 79, 8}, {"X", 15, 168, 10}, {"Ly", 15, 252, 10}});
  for (auto [a, b] : {std::pair<TPoint, TPoint>{{964, 309}, {971, 309}}, {{1051, 309}, {1061, 309}},
                      {{34, 81}, {41, 81}}, {{15, 166}, {22, 166}}}) {
    EXPECT_EQ(torsion.CountLines(a, b), 1u) << a.X << "," << a.Y;
    EXPECT_EQ(rigidity.CountLines(a, b), 0u);
  }
}

// Each test gets an empty model and canvas. Storeys and directions index the model's lists
// directly.
class WallPanels : public ::testing::Test {
 protected:
  std::unique_ptr<ProjectModel> model = std::make_unique<ProjectModel>();
  ProjectModel& m = *model;
  RecordingCanvas c;
  // Walls start at index 1, so the lists are 1-based; the count is overwritten but earlier entries
  // past it are not cleared.
  void Walls(int storey, Dir dir, const std::vector<TWallRec>& walls) {
    for (size_t i = 0; i < walls.size(); ++i) m.WallList[storey][dir][i + 1] = walls[i];
    m.WallCount[storey][dir] = static_cast<int>(walls.size());
  }
  void Openings(int storey, Dir dir, const std::vector<TWallRec>& o) {
    for (size_t i = 0; i < o.size(); ++i) m.OpeningList[storey][dir][i + 1] = o[i];
    m.OpeningCount[storey][dir] = static_cast<int>(o.size());
  }
};

// Worked numbers: a wall from x 108 to 216 at y 1224 becomes a rectangle from 111 to 213, set in 3
// at each end. Its y spans 1528..1532, around 1530 = 1224 + 306. The label "(1)" is the wall's
// 1-based index.
TEST_F(WallPanels, XWallPanelAndLabel) {
  Walls(1, DirX, {{108, 1224, 216, 1224, wkExtClt}});
  DrawWallPanels(c, m, 1, DirX);
  const auto panels = c.Of(Op::Rectangle);
  ASSERT_EQ(panels.size(), 1u);
  EXPECT_EQ(panels[0].pts, (std::vector<TPoint>{{111, 1532}, {213, 1528}}));
  EXPECT_EQ(panels[0].pen, (TPen{kTeal, 1, PenStyle::Solid, PenMode::Copy}));
  EXPECT_EQ(panels[0].brush, (TBrush{kTeal, BrushStyle::Solid}));
  const auto* label = c.FindText("(1)");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->pts[0], (TPoint{153, 1513}));
  EXPECT_EQ(label->font.Name, "MS Pゴシック");
  EXPECT_EQ(label->font.Size, 10);
  EXPECT_EQ(label->font.Color, colors::clBlack);
  EXPECT_EQ(label->brush.Style, BrushStyle::Clear);
}

TEST_F(WallPanels, YWallPanelAndLabel) {
  // The Y wall at x 180 spans canvas rows 1563..1461, that is 1260+306-3 and 1152+306+3. It is 4
  // wide, from x 178 to 182.
  Walls(2, DirY, {{180, 1260, 180, 1152, wkIntClt}});
  DrawWallPanels(c, m, 2, DirY);
  const auto panels = c.Of(Op::Rectangle);
  ASSERT_EQ(panels.size(), 1u);
  EXPECT_EQ(panels[0].pts, (std::vector<TPoint>{{182, 1563}, {178, 1461}}));
  EXPECT_EQ(panels[0].brush.Color, kPurple);
  ASSERT_NE(c.FindText("(1)"), nullptr);
  EXPECT_EQ(c.FindText("(1)")->pts[0], (TPoint{164, 1506}));
}

// The grid runs from x 72 to 828. A wall reaching 71 or 829 is skipped, and framed kinds are never
// drawn, on any of storeys 1 to 4.
TEST_F(WallPanels, OnlyWallsOnTheGridAndOfTheCltKindsAreDrawnOnEveryStorey) {
  struct Case {
    TWallRec wall;
    bool drawn;
  };
  const Case cases[] = {
      {{72, 1224, 144, 1224, wkExtClt}, true},     {{756, 1224, 828, 1224, wkIntClt}, true},
      {{71, 1224, 144, 1224, wkExtClt}, false},    {{756, 1224, 829, 1224, wkExtClt}, false},
      {{108, 1224, 216, 1224, wkExtFramed}, false}, {{108, 1224, 216, 1224, wkIntFramed}, false},
  };
  for (int storey = 1; storey <= 4; ++storey)
    for (const Case& k : cases) {
      c.Clear();
      Walls(storey, DirX, {k.wall});
      DrawWallPanels(c, m, storey, DirX);
      EXPECT_EQ(c.Count(Op::Rectangle), k.drawn ? 1u : 0u)
          << "storey " << storey << " x " << k.wall.X1 << ".." << k.wall.X2 << " kind " << k.wall.Kind;
    }
  // A Y wall is tested on its single x.
  Walls(1, DirY, {{829, 1260, 829, 1152, wkExtClt}, {828, 1260, 828, 1152, wkExtClt}});
  c.Clear();
  DrawWallPanels(c, m, 1, DirY);
  // Of the two Y walls, only the one at x 828 is inside the grid.
  EXPECT_EQ(c.Count(Op::Rectangle), 1u);
}

TEST_F(WallPanels, UpperStoreysDrawNoLabelsAndTheirOpeningsUpToGridLineX21) {
  for (int storey : {3, 4}) {
    c.Clear();
    Walls(storey, DirX, {{108, 1224, 216, 1224, wkIntClt}});
    Openings(storey, DirX,
             {{720, 1224, 792, 1224, okExtWindow}, {252, 1188, 324, 1188, okIntFullHeight},
              {108, 1152, 180, 1152, okIntFloorBeam}, {756, 1116, 829, 1116, okExtWindow}});
    DrawWallPanels(c, m, storey, DirX);
    EXPECT_EQ(c.Count(Op::Text), 0u);
    EXPECT_EQ(c.Of(Op::Rectangle).at(0).brush.Color, kPurple);
    // Window: the line and one tick at its middle (756); full height: two
    // ticks at m - 2 and m + 3 (m = 288); floor beams and openings beyond
    // X21 are not drawn.
    EXPECT_EQ(c.CountLines({723, 1530}, {789, 1530}), 1u);
    EXPECT_EQ(c.CountLines({756, 1534}, {756, 1526}), 1u);
    EXPECT_EQ(c.CountLines({255, 1494}, {321, 1494}), 1u);
    EXPECT_EQ(c.CountLines({286, 1498}, {286, 1490}), 1u);
    EXPECT_EQ(c.CountLines({291, 1498}, {291, 1490}), 1u);
    // Five lines in all: the window's line and tick, plus the full-height line and its two ticks.
    EXPECT_EQ(c.Count(Op::Line), 5u);
    // The two teal lines are the exterior window's line and tick; the interior full-height opening
    // gets no teal.
    EXPECT_EQ(c.Count(Op::Line, kTeal), 2u);
    for (auto& l : c.Of(Op::Line)) EXPECT_EQ(l.pen.Width, 2);
  }
  // Y openings: ticks across the line.
  c.Clear();
  Openings(3, DirY, {{180, 1260, 180, 1152, okIntWindow}});
  // Emptying the Y walls of storey 3 leaves only the opening on the canvas.
  Walls(3, DirY, {});
  DrawWallPanels(c, m, 3, DirY);
  // The Y opening uses the same span as a Y panel; its tick crosses it at the middle row, 1512,
  // from x 176 to 184.
  EXPECT_EQ(c.CountLines({180, 1563}, {180, 1461}), 1u);
  EXPECT_EQ(c.CountLines({176, 1512}, {184, 1512}), 1u);
}

// Storey 1 has no walls here, and its opening draws nothing, so the canvas records no call at all.
TEST_F(WallPanels, LowerStoreysIgnoreTheirOpenings) {
  Openings(1, DirX, {{108, 1224, 216, 1224, okExtWindow}});
  DrawWallPanels(c, m, 1, DirX);
  EXPECT_TRUE(c.Calls().empty());
}

}  // namespace
}  // namespace clt
