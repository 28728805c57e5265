#include "verification/GravityRects.h"

#include <algorithm>
#include <array>

#include "model/ProjectModel.h"

namespace clt {

namespace {

using Edge = int32_t TPlanRect::*;

// One joining pass: slot l takes over an outer edge of slot k when the two
// share a whole edge (three edges equal), k is then emptied.
struct JoinPass {
  std::array<std::pair<Edge, Edge>, 3> Equal;  // (edge of l, edge of k)
  std::pair<Edge, Edge> Take;                  // l's edge := k's edge
};

// In this order: k right of l, above l, left of l, below l (on the screen;
// Y1 is the lower edge, Y2 the upper).
const std::array<JoinPass, 4> kJoinPasses = {{
    {{{{&TPlanRect::X2, &TPlanRect::X1}, {&TPlanRect::Y1, &TPlanRect::Y1}, {&TPlanRect::Y2, &TPlanRect::Y2}}},
     {&TPlanRect::X2, &TPlanRect::X2}},
    {{{{&TPlanRect::X1, &TPlanRect::X1}, {&TPlanRect::X2, &TPlanRect::X2}, {&TPlanRect::Y2, &TPlanRect::Y1}}},
     {&TPlanRect::Y2, &TPlanRect::Y2}},
    {{{{&TPlanRect::X1, &TPlanRect::X2}, {&TPlanRect::Y1, &TPlanRect::Y1}, {&TPlanRect::Y2, &TPlanRect::Y2}}},
     {&TPlanRect::X1, &TPlanRect::X1}},
    {{{{&TPlanRect::X1, &TPlanRect::X1}, {&TPlanRect::X2, &TPlanRect::X2}, {&TPlanRect::Y1, &TPlanRect::Y2}}},
     {&TPlanRect::Y1, &TPlanRect::Y1}},
}};

// Only the five fields the lists use move; Axis and Spare stay as reset.
void CopyRect(TPlanRect& to, const TPlanRect& from) {
  to.X1 = from.X1;
  to.Y1 = from.Y1;
  to.X2 = from.X2;
  to.Y2 = from.Y2;
  to.Kind = from.Kind;
}
void EmptyRect(TPlanRect& r) { CopyRect(r, TPlanRect{}); }

using GravityList = RectTable<kGravityRectRows>;

void JoinNeighbours(GravityList& g) {
  for (const JoinPass& pass : kJoinPasses) {
    // No test of l against k: every pair of slots is tried in this order.
    for (int k = 1; k <= kGravityRectRows - 1; ++k) {
      for (int l = 2; l <= kGravityRectRows; ++l) {
        TPlanRect& a = g[k];
        TPlanRect& b = g[l];
        // Slabs (1, 2) and the light roof (7) join; heavier roofs and
        // attic storage (8..10) and empty slots (0) never do.
        if (b.Kind != a.Kind || a.Kind < 1 || a.Kind > 7) continue;
        bool joins = true;
        for (auto [le, ke] : pass.Equal) joins = joins && b.*le > 0 && b.*le == a.*ke;
        if (!joins) continue;
        b.*pass.Take.first = a.*pass.Take.second;
        EmptyRect(a);
      }
    }
  }
}

void CloseGaps(GravityList& g) {
  for (int sweep = 0; sweep < kGravityRectRows; ++sweep)
    for (int l = 1; l <= kGravityRectRows - 1; ++l)
      if (g[l].X1 == 0 && g[l + 1].X1 > 0) {
        CopyRect(g[l], g[l + 1]);
        EmptyRect(g[l + 1]);
      }
}

int CountRects(const GravityList& g) {
  int n = 0;
  for (int i = 1; i <= kGravityRectRows; ++i) n += g[i].X1 > 0;
  return n;
}

// The right and top extent of a storey's plan from its posts and gravity
// rectangles. The top starts at 1566 (grid line Y0 of the balance plans)
// although the comparison is in plan-editor units, so an empty storey gets
// 1566 and 72.
void FindExtents(ProjectModel& m, int storey) {
  int32_t postTop = 1566, postRight = 72, rectTop = 1566, rectRight = 72;
  const int posts = std::clamp(m.PostCount[storey], 0, kPostRows);
  for (int i = 1; i <= posts; ++i) {
    const TPostRec& p = m.PostList[storey][i];
    if (p.Y > 0 && p.Y < postTop) postTop = p.Y;
    if (p.X > 0 && p.X > postRight) postRight = p.X;
  }
  const int rects = std::clamp(m.GravityRectCount[storey], 0, kGravityRectRows);
  for (int i = 1; i <= rects; ++i) {
    const TPlanRect& r = m.GravityRectList[storey][i];
    if (r.Y2 > 0 && r.Y2 < rectTop) rectTop = r.Y2;
    if (r.X2 > 0 && r.X2 > rectRight) rectRight = r.X2;
  }
  BalancePlanValues& v = m.Results.BalancePlan;
  v.PlanMaxX[storey] = std::max(postRight, rectRight);
  v.PlanMinY[storey] = std::min(postTop, rectTop);
}

}  // namespace

void BuildGravityRectLists(ProjectModel& m) {
  BalancePlanValues& v = m.Results.BalancePlan;
  v.DimLineX = 72;
  v.DimLineY = 1566;
  v.PlanOriginX = 72;
  v.PlanOriginY = 1260;
  v.PlanMaxX.fill(0);
  v.PlanMinY.fill(0);

  // Slabs take slots 1..50 and roofs 51..70, each at its row; the slots of
  // rows outside the counts are empty.
  for (int s = 1; s <= kStoreys; ++s) {
    GravityList& g = m.GravityRectList[s];
    const int slabs = std::clamp(m.SlabRectCount[s], 0, kSlabRectRows);
    const int roofs = std::clamp(m.RoofRectCount[s], 0, kRoofRectRows);
    for (int i = 1; i <= kSlabRectRows; ++i) CopyRect(g[i], i <= slabs ? m.SlabRectList[s][i] : TPlanRect{});
    for (int i = 1; i <= kRoofRectRows; ++i)
      CopyRect(g[kSlabRectRows + i], i <= roofs ? m.RoofRectList[s][i] : TPlanRect{});
  }
  // Storeys 3 and 4 mirror their tables; their counts stay as reset.
  for (int s = 1; s <= 2; ++s) {
    JoinNeighbours(m.GravityRectList[s]);
    CloseGaps(m.GravityRectList[s]);
    m.GravityRectCount[s] = CountRects(m.GravityRectList[s]);
  }
  if (m.StoreyCount == 1 || m.StoreyCount == 2)
    for (int s = 1; s <= m.StoreyCount; ++s) FindExtents(m, s);
}

}  // namespace clt
