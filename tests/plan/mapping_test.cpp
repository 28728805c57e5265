#include <gtest/gtest.h>

#include "plan/PlanCoords.h"
#include "plan/PlanDraw.h"
#include "plan/PlanMapping.h"
#include "platform/Canvas.h"

namespace clt {
namespace {

// The editor at 100 % shows plan units as they are; at 200 % as
// 2(x - 72) + 144 and 2(y - 36) + 72; the snapped pixels convert back.
TEST(PlanMapping, EditorZoomsMatchThePlanBoxPixels) {
  const PlanMapping z100 = EditorMapping(100), z200 = EditorMapping(200);
  for (int p : {36, 72, 90, 500, 828, 1260, 1296}) {
    EXPECT_EQ(z100.X(p), p);
    EXPECT_EQ(z100.Y(p), p);
    EXPECT_EQ(z200.X(p), 2 * (p - 72) + 144) << p;
    EXPECT_EQ(z200.Y(p), 2 * (p - 36) + 72) << p;
    EXPECT_EQ(ZoomToPlanX(z200.X(p), 200), p);
    EXPECT_EQ(ZoomToPlanY(z200.Y(p), 200), p);
  }
  EXPECT_EQ(z200.X(72), 144);
  EXPECT_EQ(z200.Y(1260), 2520);
  EXPECT_EQ(z200.Length(36), 72);
  EXPECT_EQ(z100.Detail, PlanDetail::Editor100);
  EXPECT_EQ(z200.Detail, PlanDetail::Editor200);
  EXPECT_EQ(EditorMapping(150).Detail, PlanDetail::None);
}

// Points of the printed plan sheets: Round((p * 2.846 + E) * k), halves to
// even; fixed page positions Trunc(d * k).
TEST(PlanMapping, SheetFramesRoundPlanPointsAndTruncPagePositions) {
  struct Case {
    SheetFrame frame;
    long double k;
    int x, y, px, py;
  };
  const SheetFrame labelA{kSheetFrameA.Ex, 449.692L};
  const Case cases[] = {
      {kSheetFrameA, 1.0L, 72, 1260, 261, 4036},   // grid point X0/Y0
      {kSheetFrameA, 1.0L, 180, 1152, 569, 3728},  // slab corner
      {labelA, 1.0L, 114, 1247, 381, 3999},         // wall label point
      {kSheetFrameB, 1.0L, 72, 36, 359, 1202},
      {kSheetFrameA, 0.5L, 72, 1260, 131, 2018},
      {kSheetFrameA, 1.5L, 180, 36, 853, 828},
  };
  for (const Case& c : cases) {
    const PlanMapping m = SheetMapping(c.frame, c.k);
    EXPECT_EQ(m.X(c.x), c.px) << c.x << " k " << static_cast<double>(c.k);
    EXPECT_EQ(m.Y(c.y), c.py) << c.y << " k " << static_cast<double>(c.k);
    EXPECT_EQ(m.Detail, PlanDetail::Sheet);
  }
  const PlanMapping k15 = SheetMapping(kSheetFrameA, 1.5L);
  EXPECT_EQ(k15.Page(2411.66L), 3617);  // Trunc, not Round
  EXPECT_EQ(k15.Page(18), 27);
  EXPECT_EQ(SheetMapping(kSheetFrameA, 1.0L).Page(260 + 21 * 102.46L), 2411);
}

TEST(PlanMapping, TruncRuleCutsTowardZero) {
  PlanMapping m;
  m.Scale = 0.75L;
  m.Rule = PlanMapping::Rounding::Trunc;
  EXPECT_EQ(m.X(3), 2);
  EXPECT_EQ(m.X(-3), -2);
  m.Rule = PlanMapping::Rounding::Round;
  EXPECT_EQ(m.X(3), 2);   // 2.25
  EXPECT_EQ(m.X(2), 2);   // 1.5, half to even
  EXPECT_EQ(m.X(10), 8);  // 7.5, half to even
}

// The editor's layer drawers have no constants for a printed sheet: they
// leave the canvas alone rather than draw editor shapes at page scale.
TEST(PlanMapping, EditorDrawersDrawNothingForASheetMapping) {
  RecordingCanvas cv;
  DrawWall(cv, 1, DirX, SheetMapping(kSheetFrameA, 1.0L), TWallRec{72, 1260, 180, 1260, 1, 0, 0});
  DrawPlanGrid(cv, SheetMapping(kSheetFrameA, 1.0L), 0, 0);
  EXPECT_TRUE(cv.Calls().empty());
}

}  // namespace
}  // namespace clt
