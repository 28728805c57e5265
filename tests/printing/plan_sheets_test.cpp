// The plan sheets at k = 1: the dotted grid and its caption, the plan
// entities mapped through Round((p·2.846 + E)·k), the analysis tables' slots
// and dimension-line bands, and the gravity table's pages.
#include "print_fixture.h"

namespace clt::testing {
namespace {

using Op = RecordingCanvas::Op;

// Fixture for the plan-sheet tests. Each `Sheet` call prints one sheet into an emptied job list
// and hands back that job's first page. The two static helpers search a recorded page's rectangles
// and polygons.
class PlanSheetTest : public PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    // Runs after the base set-up so that every test starts at unit scale. A test that needs
    // another scale changes `printer.PortraitWidth` afterwards, as the offset test below does with
    // 4760.
    UnitScale();
  }
  const RecordingCanvas& Sheet(SheetId id) {
    // Clearing first makes `Page(0, 0)` the page of this print. Without it, a test that prints
    // several sheets would keep reading the first sheet's page.
    printer.ClearJobs();
    Print(id);
    return Page(0, 0);
  }
  // Corners must match in the recorded order. A wall drawn from lower-left {271, 4042} to
  // upper-right {559, 4030} is found only when asked for in that order.
  static bool HasRect(const RecordingCanvas& p, TPoint a, TPoint b) {
    for (const auto& r : p.Of(Op::Rectangle))
      if (r.pts[0] == a && r.pts[1] == b) return true;
    return false;
  }
  // Returns a copy held in one function-local static, or nullptr when `index` is past the last
  // polygon. A second call overwrites the object that the first call's pointer refers to.
  static const RecordingCanvas::Call* PolygonAt(const RecordingCanvas& p, size_t index) {
    const auto polys = p.Of(Op::Polygon);
    static RecordingCanvas::Call found;
    if (index >= polys.size()) return nullptr;
    found = polys[index];
    return &found;
  }
};

// Frame A puts X labels above the plan and Y labels to its right. X21's line runs down from 550 to
// 4034 at x 2411, with a tick from 526 to 542 above it. Y0's line runs across from 260 to 2412,
// with a 20-long tick to its right.
TEST_F(PlanSheetTest, GridLinesTicksAndLabelsOfFrameA) {
  const RecordingCanvas& p = Sheet(SheetId::PostWallPlan1F);
  EXPECT_EQ(p.FindText("X21")->pts[0], (TPoint{2388, 476}));
  EXPECT_EQ(p.CountLines({2411, 550}, {2411, 4034}), 1u);
  EXPECT_EQ(p.CountLines({2411, 526}, {2411, 542}), 1u);
  EXPECT_EQ(p.CountLines({260, 4033}, {2412, 4033}), 1u);
  EXPECT_EQ(p.CountLines({2412, 4033}, {2432, 4033}), 1u);
  EXPECT_EQ(p.FindText("Y0")->pts[0], (TPoint{2457, 4007}));
  EXPECT_EQ(p.FindText("Y34")->pts[0], (TPoint{2457, 524}));
  int dotted = 0;
  for (const auto& l : p.Of(Op::Line)) dotted += l.pen.Style == PenStyle::Dot;
  // Two dotted lines are expected per grid line: 22 X lines (X0 to X21) and 35 Y lines (Y0 to
  // Y34), 114 in all.
  EXPECT_EQ(dotted, 2 * (22 + 35));
  EXPECT_EQ(p.FindText("X0")->font.Size, 8);
}

// Frame B stands the grid at x 358, from 1200 down to 4684. Its ticks go left (340 to 358) and its
// Y labels sit left of the grid at x 270.
TEST_F(PlanSheetTest, FrameBGridAndTheGravitySheetsLongerTicks) {
  const RecordingCanvas& b = Sheet(SheetId::RigidityCentrePlan1F);
  EXPECT_EQ(b.CountLines({358, 1200}, {358, 4684}), 1u);
  EXPECT_EQ(b.CountLines({340, 1200}, {358, 1200}), 1u);
  EXPECT_EQ(b.FindText("Y34")->pts[0], (TPoint{270, 1174}));
  EXPECT_EQ(b.FindText("X0")->pts[0], (TPoint{335, 1126}));
  const RecordingCanvas& g = Sheet(SheetId::GravityCentreSheet1F);
  // The gravity sheet uses frame A's coordinates, but its tick at Y0 runs 25 (2412 to 2437) where
  // the post and wall plan's runs 20.
  EXPECT_EQ(g.CountLines({2412, 4033}, {2437, 4033}), 1u);
}

TEST_F(PlanSheetTest, GridCaptionNamesTheModuleOnInputPlansOnly) {
  // Each of the modules 910, 990 and 1080 is written into the caption, and the caption's place and
  // size stay the same for all of them.
  for (int module : {910, 990, 1080}) {
    m().GridModule = module;
    const auto* caption = Sheet(SheetId::PostWallPlan1F).FindText("１階壁・柱 伏図(" + IntToStr(module) + "グリッド)");
    ASSERT_NE(caption, nullptr) << module;
    EXPECT_EQ(caption->pts[0], (TPoint{1686, 4110}));
    EXPECT_EQ(caption->font.Size, 9);
  }
  // Resets the module, because the loop leaves it at 1080.
  m().GridModule = 910;
  EXPECT_NE(Sheet(SheetId::LiveLoadRectPlan2F).FindText("2階の上階積載 伏図(910グリッド)"), nullptr);
  EXPECT_NE(Sheet(SheetId::GableWallPlan1F).FindText("1階妻壁 伏図(910グリッド)"), nullptr);
  m().GridModule = 900;
  const RecordingCanvas& p = Sheet(SheetId::PostWallPlan1F);
  // With module 900 every text on the page is searched, so no other text may carry the word
  // either. The legend text checked next shows that the sheet was still drawn.
  for (const auto& t : p.Texts()) EXPECT_EQ(t.text.find("グリッド"), std::string::npos) << t.text;
  EXPECT_NE(p.FindText("柱を示す"), nullptr);
}

// Plan point (72, 1260) maps to page (261, 4036): 72·2.846 + 56.38 = 261.29 and 1260·2.846 +
// 449.692 = 4035.65, each rounded. The post is a square 12 either side of that point.
TEST_F(PlanSheetTest, PostsWallsAndTheirLabelsMapOntoFrameA) {
  m().PostList[1][1] = {72, 1260, 3};
  // The second post is counted but has zero coordinates, so it adds no rectangle.
  m().PostList[1][2] = {0, 0, 0};
  m().PostCount[1] = 2;
  m().WallList[1][DirX][1] = {72, 1260, 180, 1260, wkExtClt, 0, 0};
  m().WallCount[1][DirX] = 1;
  const RecordingCanvas& p = Sheet(SheetId::PostWallPlan1F);
  EXPECT_TRUE(HasRect(p, {249, 4024}, {273, 4048}));
  const auto rects = p.Of(Op::Rectangle);
  // Legend: post, exterior wall, partition; then one post and one wall.
  ASSERT_EQ(rects.size(), 5u);
  // `rects[3]` is the post. It takes the width-6 pen of the storey-1 legend's post.
  EXPECT_EQ(rects[3].pen.Width, 6);
  // The wall runs from x 261 to x 569 (180 maps to 568.66), inset by 10 at each end and 6 either
  // side of y 4036. Its teal fill is the exterior colour of the storey-1 legend.
  EXPECT_EQ(rects[4].pts[0], (TPoint{271, 4042}));
  EXPECT_EQ(rects[4].pts[1], (TPoint{559, 4030}));
  EXPECT_EQ(rects[4].brush.Color, colors::clTeal);
  const auto* label = p.FindText("(1)");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->pts[0], (TPoint{381, 3999}));
  EXPECT_EQ(label->font.Size, 7);
}

TEST_F(PlanSheetTest, PostWallLegendInColourOnStoreyOneInBlackAndWhiteOnStoreyTwo) {
  struct Symbol {
    TColor pen;
    int width;
    TColor fill;
  };
  struct Legend {
    SheetId sheet;
    Symbol post, exterior, partition;
    TColor exteriorOpening, partitionOpening;
    int partitionOpeningWidth;
  };
  using namespace colors;
  const Legend legends[] = {
      {SheetId::PostWallPlan1F, {clBlack, 6, clWhite}, {clTeal, 3, clTeal}, {clPurple, 6, clPurple}, clTeal, clPurple, 6},
      {SheetId::PostWallPlan2F, {clBlack, 3, clWhite}, {clBlack, 3, clBlack}, {clBlack, 3, clWhite}, clBlack, clBlack, 3}};
  for (const Legend& l : legends) {
    const RecordingCanvas& p = Sheet(l.sheet);
    const auto rects = p.Of(Op::Rectangle);
    // With no plan entries, only the three legend rectangles are recorded, in the order post,
    // exterior wall, partition.
    ASSERT_EQ(rects.size(), 3u);
    const Symbol* want[] = {&l.post, &l.exterior, &l.partition};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(rects[i].pen.Color, want[i]->pen) << i;
      EXPECT_EQ(rects[i].pen.Width, want[i]->width) << i;
      EXPECT_EQ(rects[i].brush.Color, want[i]->fill) << i;
    }
    EXPECT_EQ(rects[1].pts[0], (TPoint{2636, 910}));
    // Window-type opening symbols: the exterior at y 974, the partition at 1214.
    const auto find = [&](int y) {
      // The opening symbols are lines from x 2636 to 2736. When no line matches, a
      // default-constructed call is returned, so the checks after it fail on its pen instead of
      // dereferencing nothing.
      for (const auto& c : p.Of(Op::Line))
        if (c.pts[0] == TPoint{2636, y} && c.pts[1] == TPoint{2736, y}) return c;
      return RecordingCanvas::Call{};
    };
    EXPECT_EQ(find(974).pen.Color, l.exteriorOpening);
    EXPECT_EQ(find(974).pen.Width, 6);
    EXPECT_EQ(find(1214).pen.Color, l.partitionOpening);
    EXPECT_EQ(find(1214).pen.Width, l.partitionOpeningWidth);
    // The partition opening carries a vertical tick 10 either side of its line, at x 2686, the
    // middle of 2636 to 2736.
    EXPECT_EQ(p.CountLines({2686, 1204}, {2686, 1224}), 1u);
    EXPECT_EQ(p.FindText("間仕切壁全開口を示す")->pts[0], (TPoint{2766, 1304}));
  }
}

TEST_F(PlanSheetTest, OpeningTicksAndColoursPerKindStoreyAndDirection) {
  // The same four openings go on both storeys, so the two sheets differ only through their
  // storey's colour rules.
  for (int st : {1, 2}) {
    m().OpeningList[st][DirX][1] = {72, 1260, 180, 1260, okExtFullHeight, 0, 0};
    m().OpeningList[st][DirX][2] = {108, 36, 180, 36, okExtFloorBeam, 0, 0};
    m().OpeningList[st][DirY][1] = {72, 1260, 72, 1152, okIntFullHeight, 0, 0};
    m().OpeningList[st][DirY][2] = {108, 1260, 108, 1152, okExtFloorBeam, 0, 0};
    m().OpeningCount[st] = {2, 2};
  }
  const RecordingCanvas& p1 = Sheet(SheetId::PostWallPlan1F);
  // X sweep-out: line inset by 10, ticks 4 either side of the middle x 126.
  EXPECT_EQ(p1.CountLines({271, 4036}, {559, 4036}), 1u);
  const int mx = 415;  // Round(126 * 2.846 + 56.38)
  // The X opening's ticks stand 10 above and 10 below the line at y 4036.
  EXPECT_EQ(p1.CountLines({mx - 4, 4046}, {mx - 4, 4026}), 1u);
  EXPECT_EQ(p1.CountLines({mx + 4, 4046}, {mx + 4, 4026}), 1u);
  // Y sweep-out: ticks 4 above and 6 below the middle (y 1206 at 449.692).
  const int my = 3882;
  // 1206 is the middle of 1260 and 1152, and it maps to y 3882. The ticks span x 251 to 271, which
  // is 10 either side of the wall at x 261.
  EXPECT_EQ(p1.CountLines({251, my - 4}, {271, my - 4}), 1u);
  EXPECT_EQ(p1.CountLines({251, my + 6}, {271, my + 6}), 1u);
  // Both start points are floor-beam openings inset by 10. (374, 552) is the X one at plan y 36 (x
  // 108 maps to 364). (364, 4026) is the Y one at plan x 108 (y 1260 maps to 4036). Colours are
  // collected in recorded order.
  auto floorBeamColours = [&](const RecordingCanvas& p) {
    std::vector<TColor> c;
    for (const auto& l : p.Of(Op::Line))
      if (l.pen.Width == 6 && (l.pts[0] == TPoint{374, 552} || l.pts[0] == TPoint{364, 4026})) c.push_back(l.pen.Color);
    return c;
  };
  EXPECT_EQ(floorBeamColours(p1), (std::vector<TColor>{colors::clTeal, colors::clTeal}));
  const RecordingCanvas& p2 = Sheet(SheetId::PostWallPlan2F);
  // On storey 2 the first recorded floor-beam line turns black while the second stays teal.
  EXPECT_EQ(floorBeamColours(p2), (std::vector<TColor>{colors::clBlack, colors::clTeal}));
}

TEST_F(PlanSheetTest, EntriesWithoutAPlaceOnThePlanAreLeftOut) {
  // A wall and an opening at all-zero coordinates get no place on the plan.
  m().WallList[1][DirX][1] = {0, 0, 0, 0, wkExtClt, 0, 0};
  m().WallCount[1][DirX] = 1;
  m().OpeningList[1][DirY][1] = {0, 0, 0, 0, okExtWindow, 0, 0};
  m().OpeningCount[1][DirY] = 1;
  // Room names hold their coordinates as text. A name whose x is "abc", or whose place is "0",
  // "0", is skipped rather than drawn.
  m().RoomNames[1][1] = {"abc", "500", "居間"};
  m().RoomNames[1][2] = {"0", "0", "和室"};
  m().RoomNames[1][3] = {"144", "1224", "台所"};
  m().RoomNameCount[1] = 3;
  const RecordingCanvas& p = Sheet(SheetId::PostWallPlan1F);
  // A coordinate that is not a number still lets the job end.
  EXPECT_TRUE(Job().Ended);
  EXPECT_EQ(p.FindText("居間"), nullptr);
  EXPECT_EQ(p.FindText("和室"), nullptr);
  ASSERT_NE(p.FindText("台所"), nullptr);
  // "144", "1224" maps straight to the text's point: 144·2.846 + 56.38 = 466.2 and 1224·2.846 +
  // 449.692 = 3933.2, each rounded.
  EXPECT_EQ(p.FindText("台所")->pts[0], (TPoint{466, 3933}));
  // With the wall left out, its label "(1)" goes too.
  EXPECT_EQ(p.FindText("(1)"), nullptr);
  EXPECT_EQ(p.Of(Op::Rectangle).size(), 3u);  // the legend's only
}

TEST_F(PlanSheetTest, SlabRectangleWithAxisStrokeDiagonalsAndKind) {
  m().SlabRectList[1][1] = {72, 1260, 180, 1152, skFramed, saVertical, 0};
  m().SlabRectList[1][2] = {72, 1260, 180, 1152, skClt210, 7, 0};
  m().SlabRectCount[1] = 2;
  const RecordingCanvas& p = Sheet(SheetId::SlabRectPlan1F);
  // The slab spans x 72 to 180 and y 1260 to 1152, so its page corners are (261, 4036) and (569,
  // 3728).
  EXPECT_TRUE(HasRect(p, {261, 4036}, {569, 3728}));
  // The vertical-axis stroke stands at the middle x 126 (page 415), 18 either side of the middle y
  // 3882.
  EXPECT_EQ(p.CountLines({415, 3864}, {415, 3900}), 1u);
  // Both diagonals are inset by 4 at each corner. The two slabs share one place, so each diagonal
  // is found twice.
  EXPECT_EQ(p.CountLines({265, 4032}, {565, 3732}), 2u);
  EXPECT_EQ(p.CountLines({265, 3732}, {565, 4032}), 2u);
  // The kind text sits 8 right of and 18 above the slab's lower-left corner, (261, 4036).
  EXPECT_EQ(p.FindText("2")->pts[0], (TPoint{269, 4018}));
  EXPECT_NE(p.FindText("1"), nullptr);
  EXPECT_EQ(p.CountLines({397, 3882}, {433, 3882}), 0u);  // no stroke for axis 7
}

TEST_F(PlanSheetTest, LiveLoadAndRoofRectangles) {
  m().LiveLoadRectList[2][1] = {72, 1260, 180, 1152, 10, 0, 0};
  m().LiveLoadRectCount[2] = 1;
  const RecordingCanvas& live = Sheet(SheetId::LiveLoadRectPlan2F);
  // The live-load entry's value 10 appears in a text ending with ")". It is placed where the slab
  // plan puts its kind text, at corner + (8, −18).
  const auto* use = live.FindText("10)");
  ASSERT_NE(use, nullptr);
  EXPECT_EQ(use->pts[0], (TPoint{269, 4018}));
  EXPECT_EQ(use->font.Size, 10);
  m().RoofRectList[1][1] = {72, 1260, 180, 1152, rkAtticStorage, 0, 0};
  m().RoofRectCount[1] = 1;
  const RecordingCanvas& roof = Sheet(SheetId::RoofRectPlan1F);
  const auto rects = roof.Of(Op::Rectangle);
  // The roof plan records one rectangle before the attic storage. The attic storage's own frame
  // has a 12-wide inside-frame pen and no fill.
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(rects[1].pen.Width, 12);
  EXPECT_EQ(rects[1].pen.Style, PenStyle::InsideFrame);
  EXPECT_EQ(rects[1].brush.Style, BrushStyle::Clear);
}

TEST_F(PlanSheetTest, GableTrianglesFoldOntoThePlan) {
  // The sixth field chooses the triangle. 0 gives an isosceles triangle, 1 puts the apex over the
  // second end, and 2 puts it over the first end. The entry with 3 adds no polygon, which is why
  // only three triangles follow the legend's four.
  m().GableWallList[1][DirX][1] = {72, 1260, 180, 1260, gkExtIsosceles, 0, 0};
  m().GableWallList[1][DirX][2] = {72, 1260, 180, 1260, gkExtHalf, 1, 0};
  m().GableWallList[1][DirX][3] = {72, 1260, 180, 1260, gkIntHalf, 2, 0};
  m().GableWallList[1][DirX][4] = {72, 1260, 180, 1260, gkIntHalf, 3, 0};
  m().GableWallCount[1][DirX] = 4;
  const RecordingCanvas& p = Sheet(SheetId::GableWallPlan1F);
  const auto polys = p.Of(Op::Polygon);
  ASSERT_EQ(polys.size(), 4u + 3u);
  // The base is inset 4 from each end (261 to 569). Its height is GableHeight(569 − 261 = 308) =
  // 77, so the apex sits at 4036 − 77 = 3959, over the middle x 415.
  EXPECT_EQ(polys[4].pts, (std::vector<TPoint>{{265, 4036}, {565, 4036}, {415, 3959}}));
  EXPECT_EQ(polys[4].pen.Color, colors::clTeal);
  EXPECT_EQ(polys[4].brush.Color, colors::clBtnFace);
  EXPECT_EQ(polys[5].pts[2], (TPoint{565, 3959}));
  EXPECT_EQ(polys[6].pts[2], (TPoint{265, 3959}));
  // The interior half gable is filled white, while the exterior triangles take clBtnFace.
  EXPECT_EQ(polys[6].brush.Color, colors::clWhite);
  // Legend: isosceles apex at mid height, half gable at the bottom.
  EXPECT_EQ(polys[0].pts, (std::vector<TPoint>{{2700, 581}, {2700, 709}, {2640, 645}}));
  // The legend's half gable puts its apex level with the bottom of its base rather than at mid
  // height.
  EXPECT_EQ(polys[1].pts[2], (TPoint{2640, 889}));
}

TEST_F(PlanSheetTest, YDirectionGablesFoldToTheLeftOfTheirWall) {
  m().GableWallList[2][DirY][1] = {72, 1260, 72, 1152, gkIntHalf, 2, 0};
  m().GableWallList[2][DirY][2] = {72, 1260, 72, 1152, gkExtHalf, 1, 0};
  m().GableWallList[2][DirY][3] = {72, 1260, 72, 1152, gkIntIsosceles, 0, 0};
  m().GableWallList[2][DirY][4] = {72, 1260, 72, 1260, gkExtIsosceles, 0, 0};
  m().GableWallCount[2][DirY] = 4;
  const auto polys = Sheet(SheetId::GableWallPlan2F).Of(Op::Polygon);
  // Three triangles plus a fourth from a zero-length wall, after the four legend polygons.
  ASSERT_EQ(polys.size(), 4u + 4u);
  // Ends (261, 4036) and (261, 3728): base 308, h 77.
  EXPECT_EQ(polys[4].pts, (std::vector<TPoint>{{261, 4032}, {261, 3732}, {184, 4032}}));
  // On storey 2 the interior gable's pen is purple.
  EXPECT_EQ(polys[4].pen.Color, colors::clPurple);
  // Field 1 again puts the apex at the second end (3732), and field 2 at the first (4032). The
  // isosceles triangle's apex sits at the middle, 3882.
  EXPECT_EQ(polys[5].pts[2], (TPoint{184, 3732}));
  EXPECT_EQ(polys[6].pts[2], (TPoint{184, 3882}));
  // A wall of zero length: a triangle of height 0.
  EXPECT_EQ(polys[7].pts, (std::vector<TPoint>{{261, 4032}, {261, 4040}, {261, 4036}}));
}

// With k = 1.4 the post and wall plan's offsets are page units (Trunc(d·k))
// while the rectangle and gable plans' small offsets stay device pixels and
// the gravity labels' offsets round.
TEST_F(PlanSheetTest, OffsetsScaleOrStayPixelsAsEachSheetWasDesigned) {
  // Width 4760 gives k = 1.4. (72, 1260) then maps to Round(261.29·1.4) = 366 and
  // Round(4035.65·1.4) = 5650.
  printer.PortraitWidth = 4760;
  m().PostList[1][1] = {72, 1260, 0};
  m().PostCount[1] = 1;
  m().WallList[1][DirX][1] = {72, 1260, 180, 1260, wkExtClt, 0, 0};
  m().WallCount[1][DirX] = 1;
  const RecordingCanvas& walls = Sheet(SheetId::PostWallPlan1F);
  // The post's half-size is Trunc(12·1.4) = 16, so its square runs from 350 to 382 around 366.
  EXPECT_TRUE(HasRect(walls, {350, 5634}, {382, 5666}));
  // The wall end 180 maps to Round(568.66·1.4) = 796. The end inset is Trunc(10·1.4) = 14 (380 and
  // 782), and the half-thickness is Trunc(6·1.4) = 8.
  EXPECT_TRUE(HasRect(walls, {380, 5658}, {782, 5642}));
  EXPECT_EQ(walls.FindText("(1)")->pts[0], (TPoint{533, 5598}));

  m().SlabRectList[1][1] = {72, 1260, 180, 1152, skFramed, saVertical, 0};
  m().SlabRectCount[1] = 1;
  const RecordingCanvas& slab = Sheet(SheetId::SlabRectPlan1F);
  EXPECT_TRUE(HasRect(slab, {366, 5650}, {796, 5220}));
  // The slab's stroke keeps its unscaled 18 either side of the middle, Round(3882·1.4) = 5435. Its
  // diagonal inset (4) and its kind-text offset (+8, −18) also stay unscaled.
  EXPECT_EQ(slab.CountLines({581, 5417}, {581, 5453}), 1u);
  EXPECT_EQ(slab.CountLines({370, 5646}, {792, 5224}), 1u);
  EXPECT_EQ(slab.FindText("2")->pts[0], (TPoint{374, 5632}));

  m().GableWallList[1][DirX][1] = {72, 1260, 180, 1260, gkExtIsosceles, 0, 0};
  m().GableWallCount[1][DirX] = 1;
  const RecordingCanvas& gable = Sheet(SheetId::GableWallPlan1F);
  const auto polys = gable.Of(Op::Polygon);
  // One triangle after the four legend polygons. Its base 796 − 366 = 430 is a quarter tie: 107.5
  // becomes 108, so the apex sits at 5650 − 108 = 5542, over x 581.
  ASSERT_EQ(polys.size(), 5u);
  // Base 430: h = 107.5 rounded up.
  EXPECT_EQ(polys[4].pts, (std::vector<TPoint>{{370, 5650}, {792, 5650}, {581, 5542}}));
  EXPECT_EQ(polys[0].pts, (std::vector<TPoint>{{3780, 815}, {3780, 991}, {3696, 903}}));

  m().GravityRectList[1][1] = {72, 1260, 180, 1152, skClt210, 0, 0};
  m().GravityRectCount[1] = 1;
  // The gravity label offset is (12, −60) at unit scale, and here it rounds: 366 + Round(16.8) =
  // 383 and 5650 − Round(84) = 5566.
  EXPECT_EQ(Sheet(SheetId::GravityCentreSheet1F).FindText("A1-1(床)")->pts[0], (TPoint{383, 5566}));
}

// Worked cases for a quarter of the base. 410/4 = 102.5 gives 103, 306/4 = 76.5 gives 77, and 2/4
// = 0.5 gives 1: ties go up. A zero base gives zero.
TEST(GableHeight, AQuarterOfTheBaseWithQuarterTiesRoundedUp) {
  EXPECT_EQ(GableHeight(308), 77);
  EXPECT_EQ(GableHeight(410), 103);
  EXPECT_EQ(GableHeight(306), 77);
  EXPECT_EQ(GableHeight(2), 1);
  EXPECT_EQ(GableHeight(0), 0);
}

// Where one frame line's stiffness text is expected on a given sheet.
struct TableSlot {
  SheetId sheet;
  int dir, line;
  TPoint at;
};

TEST_F(PlanSheetTest, AnalysisTablesPutEachFrameLineInItsSlot) {
  for (int dir : {DirX, DirY})
    for (int j = 1; j <= kFrameLineTotal[dir]; ++j) m().LineStiffness[1][dir][j] = (dir == DirX ? 1000 : 2000) + j;
  const TableSlot slots[] = {
      {SheetId::RigidityCentrePlan1F, DirX, 1, {2710, 1008}}, {SheetId::RigidityCentrePlan1F, DirX, 2, {2604, 1026}},
      {SheetId::RigidityCentrePlan1F, DirX, 204, {2604, 4662}}, {SheetId::RigidityCentrePlan1F, DirX, 205, {2710, 4680}},
      {SheetId::RigidityCentrePlan1F, DirY, 1, {350, 1010}},    {SheetId::RigidityCentrePlan1F, DirY, 6, {435, 830}},
      {SheetId::RigidityCentrePlan1F, DirY, 7, {452, 1010}},    {SheetId::RigidityCentrePlan1F, DirY, 127, {2492, 830}},
      {SheetId::TorsionalStiffnessPlan1F, DirX, 1, {2710, 1008}}, {SheetId::TorsionalStiffnessPlan1F, DirX, 205, {2710, 4680}},
      {SheetId::TorsionalStiffnessPlan1F, DirY, 7, {452, 1010}}};
  for (const TableSlot& s : slots) {
    const RecordingCanvas& p = Sheet(s.sheet);
    const auto* t = p.FindText(IntToStr((s.dir == DirX ? 1000 : 2000) + s.line));
    ASSERT_NE(t, nullptr) << s.line;
    EXPECT_EQ(t->pts[0], s.at) << s.line;
    EXPECT_EQ(t->font.Size, 7);
  }
  // A line with zero stiffness prints nothing on its row, y 1008 + 18·2 = 1044, even though it has
  // a coordinate.
  m().LineStiffness[1][DirX][3] = 0;
  m().Results.Verification.FrameLineCoord[1][DirX][3] = 4.5L;
  const RecordingCanvas& p = Sheet(SheetId::RigidityCentrePlan1F);
  for (const auto& t : p.Texts()) EXPECT_NE(t.pts[0].Y, 1044) << t.text;
}

TEST_F(PlanSheetTest, StoreyTwoTablesAddTheCoordinateTotals) {
  m().LineStiffness[2][DirX][205] = 10;
  m().LineStiffness[2][DirY][127] = 20;
  m().Results.Verification.FrameLineCoord[2][DirY][127] = 12.5L;
  const RecordingCanvas& p = Sheet(SheetId::RigidityCentrePlan2F);
  EXPECT_EQ(PlacesOf(p, "0.00"), (std::vector<TPoint>{{2930, 4680}}));
  EXPECT_EQ(p.FindText("12.50")->pts[0], (TPoint{2492, 575}));
  const RecordingCanvas& t = Sheet(SheetId::TorsionalStiffnessPlan2F);
  EXPECT_EQ(t.FindText("Ky")->pts[0], (TPoint{215, 948}));
}

TEST_F(PlanSheetTest, RigidityDimensionLinesStayInTheirBands) {
  auto& v = m().Results.Verification;
  m().Results.BalancePlan.PlanMaxX = {0, 432, 432, 0, 0};
  m().Results.BalancePlan.PlanMinY = {0, 900, 900, 0, 0};
  for (int st : {1, 2}) {
    // The same Y dimension entry goes on both storeys, so any difference between them comes from
    // the storey.
    m().LineStiffness[st][DirY][4] = 5;  // the line at plan x 90
    v.RigidityWallPos[st][DirY][1] = 90;
    v.RigidityDimText[st][DirY][1] = "0.50";
  }
  auto dims = [&](SheetId id) {
    const RecordingCanvas& p = Sheet(id);
    // Each dimension line drawn adds two ellipses, so the count shows how many lines were drawn.
    return p.Of(Op::Ellipse).size();
  };
  EXPECT_EQ(dims(SheetId::RigidityCentrePlan1F), 0u);  // closer than a module to X0
  EXPECT_EQ(dims(SheetId::RigidityCentrePlan2F), 2u);
  const RecordingCanvas& p = Sheet(SheetId::RigidityCentrePlan2F);
  // T = Trunc((864·102.46/36 + 1100)) = 3559; level 1 = T − 102.46.
  EXPECT_EQ(p.CountLines({358, 3457}, {411, 3457}), 1u);
  // The value's text sits 13 above its line.
  EXPECT_EQ(p.FindText("0.50")->pts[0], (TPoint{386, 3444}));
  // A building reaching the top grid line leaves no room.
  m().Results.BalancePlan.PlanMinY = {0, 36, 36, 0, 0};
  EXPECT_EQ(dims(SheetId::RigidityCentrePlan2F), 0u);
}

TEST_F(PlanSheetTest, RigidityXDimensionLinesBandAndLabelNumberPerStorey) {
  auto& v = m().Results.Verification;
  // E = Trunc(684·102.46/36 + 358) = 2304: level 1 at 2406.46, level 2 at
  // 2457.69, between storey 1's right limit 2407 and storey 2's 2509.
  m().Results.BalancePlan.PlanMaxX = {0, 756, 756, 0, 0};
  for (int st : {1, 2}) {
    m().LineStiffness[st][DirX][1] = 5;
    m().LineStiffness[st][DirX][2] = 5;
    v.RigidityWallPos[st][DirX][1] = 1224 + 306;
    // Wall positions carry 306 on top of the plan coordinate.
    v.RigidityDimText[st][DirX][1] = "0.0";  // apart from the table's "0.00"
    v.RigidityWallPos[st][DirX][2] = 1188 + 306;
    v.RigidityDimText[st][DirX][2] = "1.00";
  }
  const RecordingCanvas& p1 = Sheet(SheetId::RigidityCentrePlan1F);
  EXPECT_EQ(p1.CountLines({2406, 4684}, {2406, 4582}), 1u);
  EXPECT_EQ(p1.FindText("0.0")->pts[0], (TPoint{2393, 4635}));
  EXPECT_EQ(p1.FindText("1.00"), nullptr);
  EXPECT_EQ(p1.Of(Op::Ellipse).size(), 2u);
  const RecordingCanvas& p2 = Sheet(SheetId::RigidityCentrePlan2F);
  EXPECT_EQ(p2.FindText("0.0"), nullptr);  // a coordinate of 0 has no line on storey 2
  // On storey 2 the second entry's line is twice as long, 204, and its text sits 13 left of it.
  EXPECT_EQ(p2.CountLines({2458, 4684}, {2458, 4480}), 1u);
  EXPECT_EQ(p2.FindText("1.00")->pts[0], (TPoint{2445, 4584}));
  EXPECT_EQ(p2.Of(Op::Ellipse).size(), 2u);
}

TEST_F(PlanSheetTest, TorsionXDimensionLinesStayInTheirBand) {
  auto& v = m().Results.Verification;
  m().Results.BalancePlan.PlanMaxX = {0, 432, 0, 0, 0};
  struct Entry {
    int dimLine, wallPos;
    const char* text;
  };
  // D = dimLine·2.846 + 154.38 against E 1382 .. 2509 (also on storey 1);
  // W = (wallPos − 307)·2.846 + 1100 against 1200 .. 4684.
  const Entry entries[] = {{806, 1566, "1.00"}, {830, 1400, "2.00"}, {806, 1567, "3.00"}, {430, 1400, "4.00"}};
  // Worked checks with the formulas above. 806 gives D 2448.3 and 1566 gives W 4683.1, both in
  // band. 830 gives D 2516.6, past 2509. 1567 gives W 4686, past 4684. 430 gives D 1378.2, short
  // of 1382.
  for (int i = 0; i < 4; ++i) {
    v.TorsionDimLine[1][DirX][i] = entries[i].dimLine;
    v.TorsionWallPos[1][DirX][i] = entries[i].wallPos;
    v.TorsionArmText[1][DirX][i] = entries[i].text;
  }
  const RecordingCanvas& p = Sheet(SheetId::TorsionalStiffnessPlan1F);
  EXPECT_NE(p.FindText("1.00"), nullptr);
  EXPECT_EQ(p.FindText("2.00"), nullptr);  // right of 2509
  EXPECT_EQ(p.FindText("3.00"), nullptr);  // below grid line Y0
  EXPECT_EQ(p.FindText("4.00"), nullptr);  // left of the building's right edge
}

TEST_F(PlanSheetTest, GravityDimensionLinesLeftOutOfTheirBandsRectanglesStillFramed) {
  auto& v = m().Results.Verification;
  // The plan reaches X21: every Y dimension line would stand right of 2166.
  m().Results.BalancePlan.PlanMaxX = {0, 828, 0, 0, 0};
  m().Results.BalancePlan.PlanMinY = {0, 1152, 0, 0, 0};
  // Index 1 of each CentroidText array belongs to rectangle 1, and index 2 to rectangle 2.
  m().GravityRectList[1][1] = {684, 1260, 828, 1152, skClt210, 0, 0};  // centroid x 2208
  m().GravityRectList[1][2] = {72, 1260, 180, 1152, skClt210, 0, 0};
  m().GravityRectCount[1] = 2;
  v.CentroidText[1][DirX] = {"", "9.01", "1.01"};
  v.CentroidText[1][DirY] = {"", "9.02", "1.02"};
  const RecordingCanvas& p = Sheet(SheetId::GravityCentreSheet1F);
  // Rectangle 1's X value is dropped while rectangle 2's is kept. Its line runs from the left edge
  // 260 to rectangle 2's centroid x 126 (page 415).
  EXPECT_EQ(p.FindText("9.01"), nullptr);
  ASSERT_NE(p.FindText("1.01"), nullptr);
  EXPECT_EQ(p.CountLines({260, 3573}, {415, 3573}), 1u);  // yT 3726, second level
  EXPECT_EQ(p.FindText("9.02"), nullptr);
  EXPECT_EQ(p.FindText("1.02"), nullptr);
  // Both rectangles keep their blue frames, although three of the four dimension values were
  // dropped.
  EXPECT_EQ(p.Count(Op::Rectangle, colors::clBlue), 2u);
  // A plan reaching the top grid line leaves no room above it.
  m().Results.BalancePlan.PlanMinY = {0, 36, 0, 0, 0};
  // With the top band gone, even rectangle 2's X value is dropped.
  EXPECT_EQ(Sheet(SheetId::GravityCentreSheet1F).FindText("1.01"), nullptr);
}

// An attic storage is neither framed nor labelled; it keeps its number in
// the table and its dimension lines, and the next rectangle its own number.
TEST_F(PlanSheetTest, GravityAtticStorageKeepsItsNumberAndDimensionsOnly) {
  auto& v = m().Results.Verification;
  m().Results.BalancePlan.PlanMaxX = {0, 0, 432, 0, 0};
  m().Results.BalancePlan.PlanMinY = {0, 0, 900, 0, 0};
  m().GravityRectList[2][1] = {72, 1260, 180, 1152, skClt210, 0, 0};
  m().GravityRectList[2][2] = {108, 1224, 216, 1116, rkAtticStorage, 0, 0};
  m().GravityRectList[2][3] = {216, 1260, 324, 1152, rkLight, 0, 0};
  m().GravityRectCount[2] = 3;
  v.CentroidText[2][DirX] = {"", "1.11", "2.22", "3.33"};
  v.CentroidText[2][DirY] = {"", "1.12", "2.23", "3.34"};
  // Headings come from row 0 of StringGrid23, one column per rectangle.
  StringGrid& g = m().Results.Grid("StringGrid23");
  g.SetColCount(5);
  g.SetRowCount(27);
  for (int c = 1; c <= 3; ++c) g.SetCell(c, 0, "A2-" + IntToStr(c));
  const RecordingCanvas& p = Sheet(SheetId::GravityCentreSheet2F);
  // Three rectangles but two blue frames: the attic storage has none.
  EXPECT_EQ(p.Count(Op::Rectangle, colors::clBlue), 2u);
  EXPECT_NE(p.FindText("A2-1(床)"), nullptr);
  // A rectangle of roof kind rkLight is labelled "(屋)", and a skClt210 slab is labelled "(床)".
  EXPECT_NE(p.FindText("A2-3(屋)"), nullptr);
  // `rfind(prefix, 0) == 0` tests for a prefix, so no text may begin with "A2-2(".
  for (const auto& t : p.Texts()) EXPECT_NE(t.text.rfind("A2-2(", 0), 0u) << t.text;
  ASSERT_NE(p.FindText("A2-2"), nullptr);
  EXPECT_EQ(p.FindText("A2-2")->pts[0].X, 260);  // the table's first column
  for (const char* dim : {"1.11", "2.22", "3.33", "1.12", "2.23", "3.34"}) EXPECT_NE(p.FindText(dim), nullptr) << dim;
  // Four ellipses per rectangle, the attic storage included, which matches two dimension lines of
  // two ellipses each.
  EXPECT_EQ(p.Count(Op::Ellipse), 4u * 3u);
}

TEST_F(PlanSheetTest, TorsionMarksAndDimensionsFromTheCentreOfRigidity) {
  auto& v = m().Results.Verification;
  m().Results.BalancePlan.PlanMaxX = {0, 432, 0, 0, 0};
  m().Results.BalancePlan.PlanMinY = {0, 900, 0, 0, 0};
  m().RigidityCentrePixel[1] = {252, 1080};
  m().GravityCentrePixel[1] = {252, 1386};
  v.TorsionWallPos[1][DirY][0] = 432;
  v.TorsionDimLine[1][DirY][0] = 900 - 8 - 36 + 306;
  v.TorsionArmText[1][DirY][0] = "5.00";
  v.TorsionLabelLeft[1][DirY][0] = 334;
  v.TorsionLabelTop[1][DirY][0] = 1149;
  // An arm of "0.00" draws no line, even though it has a wall position and a dimension line.
  v.TorsionArmText[1][DirY][1] = "0.00";  // no distance: no line
  v.TorsionWallPos[1][DirY][1] = 500;
  v.TorsionDimLine[1][DirY][1] = 1154;
  const RecordingCanvas& p = Sheet(SheetId::TorsionalStiffnessPlan1F);
  const auto* r = p.FindText("剛");
  ASSERT_NE(r, nullptr);
  // Centre of rigidity on the page: (252·2.846 + 154.38, 1080·2.846 + 1100),
  // the mark's text 20 left and 60 above.
  EXPECT_EQ(r->pts[0], (TPoint{852, 4114}));
  // The gravity mark shares the rigidity mark's x because both centres share plan x 252.
  EXPECT_EQ(p.FindText("重")->pts[0], (TPoint{852, 4201}));
  EXPECT_EQ(p.FindText("5.00")->pts[0], (TPoint{1105, 3496}));
  const auto ellipses = p.Of(Op::Ellipse);
  // Two ellipses before three more. The "0.00" entry adds none of them.
  ASSERT_EQ(ellipses.size(), 2u + 3u);
  EXPECT_EQ(ellipses[2].pen.Width, 4);
}

// A rectangle count and the pages its table is expected to fill.
struct GravityCase {
  int rects;
  int pages;
};

class GravityTableTest : public PlanSheetTest, public ::testing::WithParamInterface<GravityCase> {};

TEST_P(GravityTableTest, TenRectanglesAPageEveryOnePrinted) {
  const GravityCase& gc = GetParam();
  // Kinds alternate by parity: odd rectangles take 1, even ones take 8.
  m().GravityRectCount[1] = gc.rects;
  for (int i = 1; i <= gc.rects; ++i) m().GravityRectList[1][i] = {72, 1260, 108, 1224, i % 2 ? 1 : 8, 0, 0};
  StringGrid& g = m().Results.Grid("StringGrid13");
  // Column 0 holds "No" and columns 1 to n hold headings. One column is left over beyond the
  // rectangles.
  g.SetColCount(gc.rects + 2);
  g.SetRowCount(27);
  g.SetCell(0, 0, "No");
  for (int c = 1; c <= gc.rects; ++c) g.SetCell(c, 0, "A1-" + IntToStr(c));
  g.SetCell(1, 9, "sum");
  Print(SheetId::GravityCentreSheet1F);
  ASSERT_EQ(Job().Pages.size(), static_cast<size_t>(gc.pages));
  int printed = 0;
  for (size_t pg = 0; pg < Job().Pages.size(); ++pg) {
    const RecordingCanvas& p = *Job().Pages[pg];
    // "No" heads every page: at 4100 on the first page, and at 350 on later pages.
    EXPECT_EQ(PlacesOf(p, "No"), (std::vector<TPoint>{{260, pg == 0 ? 4100 : 350}}));
    for (const auto& t : p.Texts())
      if (t.text.rfind("A1-", 0) == 0 && t.text.find('(') == std::string::npos) {
        ++printed;
        const int line = std::stoi(t.text.substr(3)) - 10 * static_cast<int>(pg);
        EXPECT_EQ(t.pts[0].Y, (pg == 0 ? 4100 : 350) + 50 * line) << t.text;
      }
    // Pages after the first repeat the header line and the storey-1 title.
    if (pg > 0) {
      EXPECT_EQ(p.Texts()[0].text.rfind("CLTZarvel　　　計画名：", 0), 0u);
      EXPECT_NE(p.FindText("1階重心算定シート（雪なし) "), nullptr);
    }
  }
  EXPECT_EQ(printed, gc.rects);
  // Column 1, row 9 keeps the same place on the first page whatever the count.
  EXPECT_EQ(PlacesOf(Page(0, 0), "sum"), (std::vector<TPoint>{{2420, 4150}}));
  // Every rectangle framed and labelled, roofs as "屋".
  int labels = 0;
  // All labels are counted on the first page only, where the plan is drawn.
  for (const auto& t : Page(0, 0).Texts()) labels += t.text.find("(屋)") != std::string::npos || t.text.find("(床)") != std::string::npos;
  EXPECT_EQ(labels, gc.rects);
}

// Each case is named by its count, for example rects_21.
INSTANTIATE_TEST_SUITE_P(Counts, GravityTableTest,
                         ::testing::Values(GravityCase{0, 1}, GravityCase{3, 1}, GravityCase{9, 1}, GravityCase{10, 2},
                                           GravityCase{20, 2}, GravityCase{21, 3}, GravityCase{70, 7}),
                         [](const auto& info) { return "rects_" + std::to_string(info.param.rects); });

// The grid is printed turned: columns go down the page one pitch apart, and rows run across.
TEST_F(PlanSheetTest, GravityTableTwinsDifferInPitchFontAndSecondPageFrame) {
  struct Twin {
    int storey;
    SheetId sheet;
    const char* grid;
    int pitch, laterFont;
    const char* laterPrefix;
    const char* laterTitle;
  };
  const Twin twins[] = {
      {1, SheetId::GravityCentreSheet1F, "StringGrid13", 50, 9, "CLTZarvel　　　計画名：", "1階重心算定シート（雪なし) "},
      {2, SheetId::GravityCentreSheet2F, "StringGrid23", 60, 8, "CLTZarvel　　計画名：", "2階重心算定シート"}};
  for (const Twin& t : twins) {
    FillGrid(t.grid, 12, 11);  // ten rectangles
    printer.ClearJobs();
    Print(t.sheet);
    ASSERT_EQ(Job().Pages.size(), 2u) << t.storey;
    const auto* last = Page(0, 0).FindText("c10r0");
    ASSERT_NE(last, nullptr);
    // Column 10 is still on the first page, ten pitches below 4100.
    EXPECT_EQ(last->pts[0], (TPoint{260, 4100 + 10 * t.pitch}));
    EXPECT_EQ(last->font.Size, 8);
    const RecordingCanvas& p2 = Page(0, 1);
    EXPECT_EQ(p2.Texts()[0].text.rfind(t.laterPrefix, 0), 0u) << t.storey;
    const auto* title = p2.FindText(t.laterTitle);
    ASSERT_NE(title, nullptr) << t.storey;
    EXPECT_EQ(title->pts[0], (TPoint{260, 180}));
    EXPECT_EQ(title->font.Size, 12);
    const auto* first = p2.FindText("c11r11");  // the empty last column's row 11
    ASSERT_NE(first, nullptr);
    // Row 11 lies 2700 across from row 0. Column 11 is the first column of the second page, one
    // pitch below that page's top, 350.
    EXPECT_EQ(first->pts[0], (TPoint{260 + 270 * 10, 350 + t.pitch}));
    EXPECT_EQ(first->font.Size, t.laterFont);
    EXPECT_EQ(p2.FindText("c0r0")->pts[0], (TPoint{260, 350}));
  }
}

TEST_F(PlanSheetTest, GravityRectanglesFramedLabelledAndDimensioned) {
  m().Results.BalancePlan.PlanMaxX = {0, 0, 180, 0, 0};
  m().Results.BalancePlan.PlanMinY = {0, 0, 1152, 0, 0};
  m().GravityRectList[2][1] = {72, 1260, 180, 1152, rkLight, 0, 0};
  m().GravityRectCount[2] = 1;
  m().Results.Verification.CentroidText[2][DirX][1] = "1.37";
  m().Results.Verification.CentroidText[2][DirY][1] = "1.36";
  // Three columns give the heading grid a column for the single rectangle.
  m().Results.Grid("StringGrid23").SetColCount(3);
  const RecordingCanvas& p = Sheet(SheetId::GravityCentreSheet2F);
  EXPECT_TRUE(HasRect(p, {261, 4036}, {569, 3728}));
  // The label sits 12 right of and 60 above the rectangle's corner (261, 4036).
  EXPECT_EQ(p.FindText("A2-1(屋)")->pts[0], (TPoint{273, 3976}));
  // yT = Trunc(1116·102.46/36 + 550) = 3726; the first X line 102 above it.
  EXPECT_EQ(p.CountLines({260, 3624}, {415, 3624}), 1u);
  // The X value is centred on its line, 260 to 415 (337.5 truncated), and sits 24 above it.
  EXPECT_EQ(p.FindText("1.37")->pts[0], (TPoint{337, 3600}));
  EXPECT_EQ(p.FindText("1.36")->pts[0], (TPoint{630, 3958}));
  EXPECT_NE(p.FindText("矩形内のA2 は当該階重心矩形を"), nullptr);
}

}  // namespace
}  // namespace clt::testing
