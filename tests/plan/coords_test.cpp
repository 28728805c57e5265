/*
 * Tests the plan coordinate helpers. Per-axis snapping functions and the SnapLattice table are
 * checked with worked values and with a sweep past both ends of every lattice. The zoom mapping
 * between plan units and pixels is checked both ways. SnapEndToPost is run on a model whose post
 * table the fixture fills. DrawPlanGrid's output is recorded on a RecordingCanvas, tallied by op
 * and pen colour, and searched for exact lines and labels.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "plan/PlanCoords.h"
#include "plan/PlanMapping.h"
#include "platform/Canvas.h"
#include "model/ProjectModel.h"

namespace clt {
namespace {

// One worked snap: fn is one of the per-lattice functions, and name only labels a failure.
struct SnapCase {
  const char* name;
  int (*fn)(int);
  int in, out;
};

// In the tie rows, each pair sits either side of a midpoint. For example, 81 is 9 from both 72 and
// 90 on Plan100X and goes down to 72, while 82 goes up to 90. Likewise 150 is 6 from both 144 and
// 156 on Plan200X.
TEST(PlanSnap, WorkedValuesTiesAndEdges) {
  const SnapCase cases[] = {
      // halfway goes down, one more goes up
      {"Plan100X", SnapPlan100X, 81, 72},   {"Plan100X", SnapPlan100X, 82, 90},
      {"Plan200X", SnapPlan200X, 150, 144}, {"Plan200X", SnapPlan200X, 151, 156},
      {"Plan100Y", SnapPlan100Y, 45, 36},   {"Plan100Y", SnapPlan100Y, 46, 54},
      {"Plan200Y", SnapPlan200Y, 78, 72},   {"Plan200Y", SnapPlan200Y, 79, 84},
      {"Rect100X", SnapRect100X, 45, 36},   {"Rect100X", SnapRect100X, 46, 54},
      {"Rect200X", SnapRect200X, 78, 72},   {"Rect200X", SnapRect200X, 79, 84},
      {"Rect100Y", SnapRect100Y, 1290, 1296},
      {"Rect200Y", SnapRect200Y, 2586, 2580}, {"Rect200Y", SnapRect200Y, 2587, 2592},
      // outside the area: the nearest edge
      {"Plan100X", SnapPlan100X, -5, 72},   {"Plan100X", SnapPlan100X, 900, 828},
      {"Plan100Y", SnapPlan100Y, 0, 36},    {"Plan100Y", SnapPlan100Y, 5000, 1260},
      {"Plan200X", SnapPlan200X, -100, 144}, {"Plan200X", SnapPlan200X, 1700, 1656},
      {"Plan200Y", SnapPlan200Y, 2521, 2520}, {"Plan200Y", SnapPlan200Y, 9999, 2520},
      {"Rect200X", SnapRect200X, 1700, 1656}, {"Rect100X", SnapRect100X, 0, 36},
      {"Rect100Y", SnapRect100Y, 1400, 1296}, {"Rect200Y", SnapRect200Y, -1, 72},
      // on a lattice point
      {"Plan100X", SnapPlan100X, 828, 828}, {"Plan200Y", SnapPlan200Y, 2520, 2520},
      // near the top edge the last cell is cut by the range
      {"Plan100X", SnapPlan100X, 827, 828}, {"Rect100X", SnapRect100X, 819, 810},
  };
  // The function name and input are streamed into the failure message, so a failing row can be
  // told apart among the many rows that share a function.
  for (const auto& c : cases) EXPECT_EQ(c.fn(c.in), c.out) << c.name << "(" << c.in << ")";
}

// Each lattice is swept from 40 below lo to 40 above hi. Every result must lie within [lo, hi] and
// at origin plus a whole number of steps. Nearness is only required for inputs in (lo, hi],
// because inputs outside the range clamp to an edge.
TEST(PlanSnap, EveryResultIsALatticePointInRangeAndTheNearest) {
  const SnapLattice lattices[] = {kSnapPlan100X, kSnapPlan100Y, kSnapPlan200X, kSnapPlan200Y,
                                  kSnapRect100X, kSnapRect100Y, kSnapRect200X, kSnapRect200Y};
  for (const auto& l : lattices) {
    for (int p = l.lo - 40; p <= l.hi + 40; ++p) {
      const int r = Snap(l, p);
      ASSERT_GE(r, l.lo);
      ASSERT_LE(r, l.hi);
      ASSERT_EQ((r - l.origin) % l.step, 0) << p;
      if (p > l.lo && p <= l.hi) {
        ASSERT_LE(std::abs(r - p), l.step / 2) << p;
        // ties go to the lower point
        if (std::abs(r - p) == l.step / 2) {
          // When the input is exactly half a step from both neighbours, the result must be the
          // lower one, so it lies below the input.
          ASSERT_LT(r, p) << p;
        }
      }
    }
  }
}

// At 200 a plan coordinate doubles (72 to 144, 1260 to 2520), and at 100 it is unchanged. Every
// plan value from 36 to 1296 must come back unchanged from a round trip on both axes.
TEST(PlanZoom, MappingAndBackRoundTrip) {
  EXPECT_EQ(PlanToZoomX(72, 200), 144);
  EXPECT_EQ(PlanToZoomY(1260, 200), 2520);
  EXPECT_EQ(PlanToZoomX(828, 200), 1656);
  EXPECT_EQ(PlanToZoomY(1296, 200), 2592);
  EXPECT_EQ(PlanToZoomX(500, 100), 500);
  EXPECT_EQ(ZoomToPlanX(777, 100), 777);
  for (int x = 36; x <= 1296; ++x) {
    ASSERT_EQ(ZoomToPlanX(PlanToZoomX(x, 200), 200), x);
    ASSERT_EQ(ZoomToPlanY(PlanToZoomY(x, 200), 200), x);
  }
  // Snapped 200 % values land on the 6-unit lattice of plan units.
  std::set<int> xs, ys;
  // Snapped 200 % pixels sit 12 apart, for example 144 and 156, so they map back to plan values 6
  // apart. The X lattice runs from 72 to 828, giving (828 - 72) / 6 + 1 = 127 distinct values.
  for (int p = 0; p < 1800; ++p) xs.insert(ZoomToPlanX(SnapPlan200X(p), 200));
  // The Y set uses the rectangle lattice at 200 %, whose pixel range 72 to 2592 halves to the plan
  // range 36 to 1296.
  for (int p = 0; p < 2880; ++p) ys.insert(ZoomToPlanY(SnapRect200Y(p), 200));
  for (int x : xs) ASSERT_EQ((x - 72) % 6, 0) << x;
  for (int y : ys) ASSERT_EQ((y - 36) % 6, 0) << y;
  EXPECT_EQ(*xs.begin(), 72);
  EXPECT_EQ(*xs.rbegin(), 828);
  EXPECT_EQ(xs.size(), 127u);
  EXPECT_EQ(*ys.begin(), 36);
  EXPECT_EQ(*ys.rbegin(), 1296);
  // Odd pixels (never snapped) round half to even.
  EXPECT_EQ(ZoomToPlanX(145, 200), 72);
  EXPECT_EQ(ZoomToPlanX(147, 200), 74);
}

// 150 gives 144 at both zooms: at 200 it is the Plan200X tie, and at 100 144 is a Plan100X point.
// With the flag true, the results match the rectangle lattices (40 to 36, 2600 to the upper end
// 2592). With it false, they match the plan lattices (40 clamps up to 72, 2600 down to 2520).
TEST(PlanZoom, SnapByZoomPicksTheFunctions) {
  EXPECT_EQ(SnapX(150, 200), 144);
  EXPECT_EQ(SnapX(150, 100), 144);
  EXPECT_EQ(SnapX(40, 100, true), 36);
  EXPECT_EQ(SnapX(40, 100, false), 72);
  EXPECT_EQ(SnapY(2600, 200, true), 2592);
  EXPECT_EQ(SnapY(2600, 200, false), 2520);
}

// Holds a fresh model per test. Posts writes its points into rows 1..n of one storey's post table
// and sets that storey's count to n. Attract runs SnapEndToPost on a copy of the end point, which
// it changes in place, and returns the result.
class PostAttraction : public ::testing::Test {
 protected:
  std::unique_ptr<ProjectModel> m = std::make_unique<ProjectModel>();
  void Posts(std::initializer_list<std::pair<int, int>> pts, int storey = 1) {
    int i = 0;
    for (auto [x, y] : pts) {
      ++i;
      m->PostList[storey][i].X = x;
      m->PostList[storey][i].Y = y;
    }
    m->PostCount[storey] = i;
  }
  std::pair<int, int> Attract(int ex, int ey, int storey = 1) {
    SnapEndToPost(ex, ey, *m, storey);
    return {ex, ey};
  }
};

// Each case rewrites row 1 and a count of 1. A post attracts the end only when it shares the end's
// y (row) or x (column) and lies strictly less than 15 away. So 14 attracts and 15 does not, and a
// post off both lines leaves the end where it was.
TEST_F(PostAttraction, WorkedValues) {
  struct Case {
    int px, py, ex, ey, rx, ry;
  } cases[] = {
      {78, 324, 72, 324, 78, 324},   // 6 away on the row
      {87, 324, 72, 324, 72, 324},   // 15 away: strict, no attraction
      {86, 324, 72, 324, 86, 324},   // 14 away attracts
      {78, 330, 72, 324, 72, 324},   // neither on the row nor the column
      {72, 330, 72, 324, 72, 330},   // on the column
      {72, 339, 72, 324, 72, 324},   // 15 away on the column
  };
  for (const auto& c : cases) {
    Posts({{c.px, c.py}});
    EXPECT_EQ(Attract(c.ex, c.ey), std::make_pair(c.rx, c.ry)) << c.px << "," << c.py;
  }
}

// Here x moves to 78 for the first post. The second post is then 12 from the moved x and still
// qualifies, so x ends at 66.
TEST_F(PostAttraction, LastQualifyingPostWinsAndRowPassComesFirst) {
  // Both qualify for (72, 324); later posts are tested against the moved x.
  Posts({{78, 324}, {66, 324}});
  EXPECT_EQ(Attract(72, 324), std::make_pair(66, 324));
  // After the row pass moved x to 78, the column pass finds the post at
  // (78, 330) on the new column.
  Posts({{78, 324}, {78, 330}});
  // The row pass moves x to 78. The column pass then compares against the new column, where the
  // post at (78, 330) is 6 away, so y becomes 330.
  EXPECT_EQ(Attract(72, 324), std::make_pair(78, 330));
}

// Posts indexes the table by storey, so a post put on storey 2 moves nothing when storey 1 is
// asked.
TEST_F(PostAttraction, ReadsOnlyTheStoreysRowsWithinCapacity) {
  Posts({{78, 324}}, 2);
  EXPECT_EQ(Attract(72, 324, 1), std::make_pair(72, 324));
  EXPECT_EQ(Attract(72, 324, 2), std::make_pair(78, 324));
  // A post beyond the count is not read.
  m->PostList[1][2] = {78, 324};
  m->PostCount[1] = 1;
  // Row 1 is moved far from the end, so only row 2, beyond the count of 1, could attract. The
  // unchanged result shows it is not read.
  m->PostList[1][1] = {500, 500};
  EXPECT_EQ(Attract(72, 324, 1), std::make_pair(72, 324));
  // A damaged count beyond capacity reads rows 1..200 only.
  m->PostCount[1] = 100000;
  m->PostList[1][kPostRows] = {78, 324};
  EXPECT_EQ(Attract(72, 324, 1), std::make_pair(78, 324));
  // A negative count reads no rows, so the end stays put.
  m->PostCount[1] = -3;
  EXPECT_EQ(Attract(72, 324, 1), std::make_pair(72, 324));
}

// ---- the module grid ----

using Op = RecordingCanvas::Op;

// Tallies of recorded calls: lines drawn in blue and in silver, single pixels, and texts.
struct GridCounts {
  size_t blue = 0, silver = 0, pixels = 0, texts = 0;
};
// A line in any other colour is counted in none of the tallies.
GridCounts Count(const RecordingCanvas& c) {
  GridCounts g;
  for (const auto& call : c.Calls()) {
    if (call.op == Op::Line && call.pen.Color == colors::clBlue) ++g.blue;
    if (call.op == Op::Line && call.pen.Color == colors::clSilver) ++g.silver;
    if (call.op == Op::Pixel) ++g.pixels;
    if (call.op == Op::Text) ++g.texts;
  }
  return g;
}

// Matches only an exact line whose endpoints are in the given order, drawn with a 1-wide solid pen
// of that colour. The same segment drawn the other way round is not found.
bool HasLine(const RecordingCanvas& c, TColor col, int x1, int y1, int x2, int y2) {
  for (const auto& call : c.Calls())
    if (call.op == Op::Line && call.pen.Color == col && call.pts[0] == TPoint{x1, y1} &&
        call.pts[1] == TPoint{x2, y2} && call.pen.Width == 1 && call.pen.Style == PenStyle::Solid)
      return true;
  return false;
}

// Returns a pointer into the canvas's recorded calls, or null when no text has that string at that
// point.
const RecordingCanvas::Call* TextAt(const RecordingCanvas& c, const std::string& s, int x, int y) {
  for (const auto& call : c.Calls())
    if (call.op == Op::Text && call.text == s && call.pts[0] == TPoint{x, y}) return &call;
  return nullptr;
}

TEST(PlanGrid, At100) {
  RecordingCanvas c;
  DrawPlanGrid(c, EditorMapping(100), 30, 780);
  const GridCounts g = Count(c);
  // 22 + 35 lines, each with its ticks (two per X line, one per Y line).
  EXPECT_EQ(g.blue, 22u * 3 + 35u * 2);
  EXPECT_EQ(g.silver, 0u);
  EXPECT_EQ(g.pixels, 45u * 71u);
  EXPECT_EQ(g.texts, 22u * 2 + 35u * 2);
  EXPECT_TRUE(HasLine(c, colors::clBlue, 72, 36, 72, 1260));
  EXPECT_TRUE(HasLine(c, colors::clBlue, 828, 36, 828, 1260));
  // X lines get ticks both above the grid (18..36) and below it (1305..1314). Y lines get one
  // tick, to the right (828..846).
  EXPECT_TRUE(HasLine(c, colors::clBlue, 72, 18, 72, 36));
  EXPECT_TRUE(HasLine(c, colors::clBlue, 72, 1305, 72, 1314));
  EXPECT_TRUE(HasLine(c, colors::clBlue, 72, 1260, 828, 1260));
  EXPECT_TRUE(HasLine(c, colors::clBlue, 828, 1260, 846, 1260));
  // Y0 belongs to the bottom line, 6 pixels above it; the second column
  // follows the horizontal scroll position, the top X labels the vertical.
  const auto* y0 = TextAt(c, "Y0", 6, 1254);
  ASSERT_NE(y0, nullptr);
  EXPECT_EQ(y0->font.Color, colors::clBlue);
  EXPECT_EQ(y0->font, (TFont{"ＭＳ Ｐゴシック", 10, colors::clBlue, false}));
  EXPECT_EQ(y0->brush, (TBrush{colors::clBtnFace, BrushStyle::Solid}));
  EXPECT_NE(TextAt(c, "Y34", 6, 30), nullptr);
  EXPECT_NE(TextAt(c, "Y0", 30 + 765, 1254), nullptr);
  EXPECT_NE(TextAt(c, "X0", 64, 1314), nullptr);
  EXPECT_NE(TextAt(c, "X21", 820, 780 + 4), nullptr);
  // Dots span the rectangle area at the 18-unit step.
  std::set<std::pair<int, int>> dots;
  for (const auto& call : c.Calls())
    if (call.op == Op::Pixel) {
      EXPECT_EQ(call.color, colors::clBlue);
      dots.insert({call.pts[0].X, call.pts[0].Y});
    }
  EXPECT_TRUE(dots.count({36, 36}));
  EXPECT_TRUE(dots.count({828, 1296}));
  // The dots stop at x 828, one step short of 846.
  EXPECT_FALSE(dots.count({846, 1296}));
}

// Coordinates double from the 100 % grid. Silver lines fall midway between blue ones, for example
// 180 between 144 and 216, giving 21 and 34 of them. Dots run 12 apart, so (1656 - 72) / 12 + 1 =
// 133 columns and (2592 - 72) / 12 + 1 = 211 rows.
TEST(PlanGrid, At200) {
  RecordingCanvas c;
  DrawPlanGrid(c, EditorMapping(200), 12, 2100);
  const GridCounts g = Count(c);
  EXPECT_EQ(g.blue, 22u * 3 + 35u * 2);
  EXPECT_EQ(g.silver, 21u + 34u);
  EXPECT_EQ(g.pixels, 133u * 211u);
  EXPECT_EQ(g.texts, 22u * 2 + 35u);  // no fixed Y label column
  EXPECT_TRUE(HasLine(c, colors::clBlue, 144, 72, 144, 2520));
  EXPECT_TRUE(HasLine(c, colors::clBlue, 1656, 72, 1656, 2520));
  EXPECT_TRUE(HasLine(c, colors::clBlue, 144, 63, 144, 72));
  EXPECT_TRUE(HasLine(c, colors::clBlue, 144, 2601, 144, 2610));
  EXPECT_TRUE(HasLine(c, colors::clBlue, 144, 2520, 1656, 2520));
  EXPECT_TRUE(HasLine(c, colors::clBlue, 1656, 72, 1665, 72));
  EXPECT_TRUE(HasLine(c, colors::clSilver, 180, 72, 180, 2520));
  EXPECT_TRUE(HasLine(c, colors::clSilver, 1620, 72, 1620, 2520));
  EXPECT_TRUE(HasLine(c, colors::clSilver, 144, 108, 1656, 108));
  EXPECT_TRUE(HasLine(c, colors::clSilver, 144, 2484, 1656, 2484));
  const auto* y0 = TextAt(c, "Y0", 12 + 702, 2514);
  ASSERT_NE(y0, nullptr);
  // Labels at 200 % use size 11, where those at 100 % use 10.
  EXPECT_EQ(y0->font.Size, 11);
  EXPECT_NE(TextAt(c, "Y34", 12 + 702, 66), nullptr);
  EXPECT_NE(TextAt(c, "X0", 136, 2610), nullptr);
  // X labels appear twice, below the grid at 2610 and at the scroll offset 2100, while the Y
  // labels follow the horizontal offset 12.
  EXPECT_NE(TextAt(c, "X0", 136, 2100), nullptr);
}

// Zooms other than 100 and 200, including 0, record no calls at all.
TEST(PlanGrid, OtherZoomDrawsNothing) {
  RecordingCanvas c;
  DrawPlanGrid(c, EditorMapping(150), 0, 0);
  DrawPlanGrid(c, EditorMapping(0), 0, 0);
  EXPECT_TRUE(c.Calls().empty());
}

}  // namespace
}  // namespace clt
