/*
 * Tests BuildGravityRectLists, which builds each storey's gravity rectangle list from its slab and
 * roof tables and sets the plan extents. The expected results are these. Neighbouring rectangles
 * of the same kind that share a whole edge are joined, horizontally or vertically, while
 * rectangles that differ in kind, category or edge length stay apart. Slabs fill the first slots
 * and roofs follow without gaps. The tests also check that every build starts again from the plan
 * tables, and that rows past a table's count are ignored. Storeys 3 and 4 are copied without
 * merging or counting.
 */
#include "verification/GravityRects.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/ProjectModel.h"

namespace clt {
namespace {

// A rectangle by its left, right, upper and lower edges on the screen
// (Y1 is the lower edge, the larger y).
TPlanRect Rect(int left, int right, int top, int bottom, int kind) {
  TPlanRect r;
  r.X1 = left;
  r.X2 = right;
  r.Y1 = bottom;
  r.Y2 = top;
  r.Kind = kind;
  return r;
}

// The fixture resets the model once per test and starts with one storey. Tests that loop over
// cases must reset again themselves.
class GravityLists : public ::testing::Test {
 protected:
  std::unique_ptr<ProjectModel> model = std::make_unique<ProjectModel>();
  ProjectModel& m = *model;
  void SetUp() override {
    ResetProjectData(m);
    m.StoreyCount = 1;
  }
  void Slabs(int storey, const std::vector<TPlanRect>& rects) {
    // Table rows are 1-based, so vector element i goes to row i + 1 and row 0 is never written.
    for (size_t i = 0; i < rects.size(); ++i) m.SlabRectList[storey][i + 1] = rects[i];
    m.SlabRectCount[storey] = static_cast<int>(rects.size());
  }
  void Roofs(int storey, const std::vector<TPlanRect>& rects) {
    for (size_t i = 0; i < rects.size(); ++i) m.RoofRectList[storey][i + 1] = rects[i];
    m.RoofRectCount[storey] = static_cast<int>(rects.size());
  }
  // Slots are 1-based like the tables.
  const TPlanRect& G(int storey, int slot) { return m.GravityRectList[storey][slot]; }
};

const TPlanRect kLeft = Rect(72, 144, 1188, 1260, skClt210);
const TPlanRect kRight = Rect(144, 216, 1188, 1260, skClt210);

// Either slot order must give a single rectangle from 72 to 216. Slot 2 is left empty rather than
// holding the absorbed half.
TEST_F(GravityLists, SideBySideSlabsJoinInEitherSlotOrder) {
  for (auto order : {std::vector<TPlanRect>{kLeft, kRight}, std::vector<TPlanRect>{kRight, kLeft}}) {
    Slabs(1, order);
    BuildGravityRectLists(m);
    EXPECT_EQ(m.GravityRectCount[1], 1);
    EXPECT_EQ(G(1, 1), Rect(72, 216, 1188, 1260, skClt210));
    EXPECT_EQ(G(1, 2), TPlanRect{});
  }
}

TEST_F(GravityLists, ThreeInARowBecomeOne) {
  Slabs(1, {kLeft, kRight, Rect(216, 288, 1188, 1260, skClt210)});
  BuildGravityRectLists(m);
  EXPECT_EQ(m.GravityRectCount[1], 1);
  EXPECT_EQ(G(1, 1), Rect(72, 288, 1188, 1260, skClt210));
}

// The rectangles 1116–1188 and 1188–1260 share the edge at y 1188 and the same x range, so they
// join into 1116–1260 on storey 2.
TEST_F(GravityLists, SlabsAboveEachOtherJoinUpwards) {
  Slabs(2, {Rect(72, 144, 1116, 1188, skFramed), Rect(72, 144, 1188, 1260, skFramed)});
  m.StoreyCount = 2;
  BuildGravityRectLists(m);
  EXPECT_EQ(m.GravityRectCount[2], 1);
  EXPECT_EQ(G(2, 1), Rect(72, 144, 1116, 1260, skFramed));
}

TEST_F(GravityLists, LightRoofsJoinButHeavyRoofsKindsAndPartialEdgesDoNot) {
  struct Case {
    const char* what;
    std::vector<TPlanRect> slabs, roofs;
    int count;
  };
  // Only light roofs join. Heavy roofs, two slab kinds, a slab next to a roof, and slabs whose
  // tops differ (1152 against 1188) stay as two rectangles.
  const Case cases[] = {
      {"light roofs", {}, {Rect(72, 144, 1188, 1260, rkLight), Rect(144, 216, 1188, 1260, rkLight)}, 1},
      {"heavy roofs", {}, {Rect(72, 144, 1188, 1260, rkHeavy), Rect(144, 216, 1188, 1260, rkHeavy)}, 2},
      {"slab kinds", {kLeft, Rect(144, 216, 1188, 1260, skFramed)}, {}, 2},
      {"slab and roof", {kLeft}, {Rect(144, 216, 1188, 1260, rkLight)}, 2},
      {"heights differ", {kLeft, Rect(144, 216, 1152, 1260, skClt210)}, {}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case needs its own reset, since the fixture reset runs only once per test.
    ResetProjectData(m);
    m.StoreyCount = 1;
    Slabs(1, c.slabs);
    Roofs(1, c.roofs);
    BuildGravityRectLists(m);
    EXPECT_EQ(m.GravityRectCount[1], c.count);
  }
}

// The slabs have gaps between them and the third is of another kind, so nothing joins. The three
// slabs keep slots 1–3, the roofs take 4 and 5, and every later slot up to kGravityRectRows is
// empty.
TEST_F(GravityLists, SlabsComeFirstThenRoofsClosedUp) {
  const std::vector<TPlanRect> slabs = {Rect(72, 108, 1224, 1260, 1), Rect(180, 216, 1224, 1260, 1),
                                        Rect(288, 324, 1224, 1260, 2)};
  const std::vector<TPlanRect> roofs = {Rect(72, 108, 900, 936, rkHeavy), Rect(180, 216, 900, 936, rkVeryHeavy)};
  Slabs(1, slabs);
  Roofs(1, roofs);
  BuildGravityRectLists(m);
  EXPECT_EQ(m.GravityRectCount[1], 5);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(G(1, i + 1), slabs[static_cast<size_t>(i)]);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(G(1, i + 4), roofs[static_cast<size_t>(i)]);
  for (int i = 6; i <= kGravityRectRows; ++i) EXPECT_EQ(G(1, i), TPlanRect{}) << i;
}

// On a reset model, storey 1 gets extents of 72 and 1566, and storey 2 gets zeros. A post at x 792
// reaches beyond the 720-wide slab, so the post sets both extents.
TEST_F(GravityLists, ExtentsComeFromPostsAndRectangles) {
  BuildGravityRectLists(m);
  const BalancePlanValues& v = m.Results.BalancePlan;
  EXPECT_EQ(v.PlanMaxX[1], 72);
  EXPECT_EQ(v.PlanMinY[1], 1566);
  EXPECT_EQ(v.PlanMaxX[2], 0);
  EXPECT_EQ(v.PlanMinY[2], 0);
  EXPECT_EQ(v.DimLineX, 72);
  EXPECT_EQ(v.DimLineY, 1566);
  EXPECT_EQ(v.PlanOriginX, 72);
  EXPECT_EQ(v.PlanOriginY, 1260);

  m.PostList[1][1] = TPostRec{792, 72, pkPlaced};
  m.PostCount[1] = 1;
  Slabs(1, {Rect(72, 720, 180, 1260, 1)});
  BuildGravityRectLists(m);
  EXPECT_EQ(v.PlanMaxX[1], 792);
  EXPECT_EQ(v.PlanMinY[1], 72);

  // A rectangle reaching further than every post decides.
  m.PostList[1][1] = TPostRec{144, 1224, pkPlaced};
  BuildGravityRectLists(m);
  EXPECT_EQ(v.PlanMaxX[1], 720);
  EXPECT_EQ(v.PlanMinY[1], 180);
}

// With three storeys the extents of all four storeys stay zero. Storey 1 is still merged. Storey
// 3's slabs are copied unmerged into slots 1 and 2, and storey 4's roof lands in slot 51. The
// counts of storeys 3 and 4 stay 0.
TEST_F(GravityLists, StoreysThreeAndFourMirrorTheirTablesUncounted) {
  m.StoreyCount = 3;
  Slabs(1, {kLeft, kRight});
  Slabs(3, {kLeft, kRight});
  Roofs(4, {Rect(72, 144, 900, 936, rkLight)});
  BuildGravityRectLists(m);
  const BalancePlanValues& v = m.Results.BalancePlan;
  for (int s = 1; s <= 4; ++s) {
    EXPECT_EQ(v.PlanMaxX[s], 0) << s;
    EXPECT_EQ(v.PlanMinY[s], 0) << s;
  }
  EXPECT_EQ(m.GravityRectCount[1], 1);
  EXPECT_EQ(G(3, 1), kLeft);
  EXPECT_EQ(G(3, 2), kRight);
  EXPECT_EQ(G(4, 51), Rect(72, 144, 900, 936, rkLight));
  EXPECT_EQ(m.GravityRectCount[3], 0);
  EXPECT_EQ(m.GravityRectCount[4], 0);
}

// The second build sees only kLeft. A merged rectangle from the first build must not survive into
// it.
TEST_F(GravityLists, EveryBuildStartsAgainFromThePlanTables) {
  Slabs(1, {kLeft, kRight});
  BuildGravityRectLists(m);
  m.SlabRectList[1][2] = TPlanRect{};
  m.SlabRectCount[1] = 1;
  BuildGravityRectLists(m);
  EXPECT_EQ(m.GravityRectCount[1], 1);
  EXPECT_EQ(G(1, 1), kLeft);
}

// Only rows 1..count hold rectangles: a slab or roof left behind a lowered
// count takes no slot, and the lists and extents are those of the plan with
// it erased.
TEST_F(GravityLists, RowsBehindTheCountsTakeNoSlot) {
  Slabs(1, {kLeft, kRight});
  Roofs(1, {Rect(72, 144, 900, 936, rkLight)});
  BuildGravityRectLists(m);  // a longer list first
  m.SlabRectCount[1] = 1;    // kRight stays in row 2
  m.RoofRectCount[1] = 0;
  // The copy keeps the stale rows behind the lowered counts, and the copy named erased then clears
  // them. Building both must give the same lists, counts and extents.
  auto erased = std::make_unique<ProjectModel>(m);
  erased->SlabRectList[1][2] = TPlanRect{};
  erased->RoofRectList[1][1] = TPlanRect{};
  BuildGravityRectLists(m);
  BuildGravityRectLists(*erased);
  EXPECT_EQ(m.GravityRectCount[1], 1);
  EXPECT_EQ(G(1, 1), kLeft);
  EXPECT_EQ(G(1, 51), TPlanRect{});
  EXPECT_EQ(m.GravityRectList, erased->GravityRectList);
  EXPECT_EQ(m.GravityRectCount, erased->GravityRectCount);
  EXPECT_EQ(m.Results.BalancePlan.PlanMaxX, erased->Results.BalancePlan.PlanMaxX);
  EXPECT_EQ(m.Results.BalancePlan.PlanMinY, erased->Results.BalancePlan.PlanMinY);
}

}  // namespace
}  // namespace clt
