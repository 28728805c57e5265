/*
 * Tests the plan drawing routines by recording every canvas call and comparing its op, points,
 * pen, brush, font and text in order. Single-record routines (DrawWall, DrawOpening,
 * DrawGableWall) take a TWallRec directly. The list routines, room names, rubber band and
 * rectangle layers read tables of a fresh ProjectModel filled by each test. The underlay and sheet
 * tests fill both storeys alike and check which sets are drawn, in what order and at what widths.
 * Of filters the recording by op while keeping order, P builds point vectors, and kLabel is the
 * font most labels must use.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "plan/PlanDraw.h"
#include "platform/Canvas.h"
#include "model/ProjectModel.h"

namespace clt {
namespace {

using Op = RecordingCanvas::Op;
using Call = RecordingCanvas::Call;
using namespace colors;

// Copies the calls of one op in recorded order, so a test can index lines or texts without
// counting the other ops drawn between them.
std::vector<Call> Of(const RecordingCanvas& c, Op op) {
  std::vector<Call> v;
  for (const auto& call : c.Calls())
    if (call.op == op) v.push_back(call);
  return v;
}

// Turns a braced point list into the vector type that Call::pts is compared with.
std::vector<TPoint> P(std::initializer_list<TPoint> pts) { return pts; }

// The font expected for wall, opening, room, roof, slab-less and live-load labels. Its name
// differs from the grid label font checked in the coordinate tests.
const TFont kLabel{"MS Pゴシック", 10, clBlack, false};

// ---- walls ----

struct WallCase {
  // Storey, direction and zoom choose the case, row is the wall record, band holds the rectangle's
  // two corners, and label holds the text's top-left point.
  int storey, dir, zoom;
  TWallRec row;
  std::vector<TPoint> band;
  TColor colour;
  const char* text;
  TPoint label;
};

// At 100 the X wall from 72 to 144 becomes a band inset 3 at each end, 75..141, and 2 either side
// of y 1260. At 200 the band is 150..283 by 2515..2525. The label point depends on the storey for
// X walls (y 1243 against 1244 at 100, 2502 against 2500 at 200) but not for Y walls at 200.
// wkExtClt is teal with "(1)", and wkIntFramed is purple with "(2)".
TEST(PlanDrawWall, BandAndLabelPerStoreyDirectionZoom) {
  const TWallRec x1{72, 1260, 144, 1260, wkExtClt, 0, 0};
  const TWallRec y4{144, 1260, 144, 1188, wkIntFramed, 0, 0};
  const WallCase cases[] = {
      {1, DirX, 100, x1, P({{75, 1258}, {141, 1262}}), clTeal, "(1)", {99, 1243}},
      {1, DirX, 200, x1, P({{150, 2515}, {283, 2525}}), clTeal, "(1)", {207, 2502}},
      {2, DirX, 100, x1, P({{75, 1258}, {141, 1262}}), clTeal, "(1)", {99, 1244}},
      {2, DirX, 200, x1, P({{150, 2515}, {283, 2525}}), clTeal, "(1)", {207, 2500}},
      {1, DirY, 100, y4, P({{142, 1191}, {146, 1257}}), clPurple, "(2)", {128, 1218}},
      {1, DirY, 200, y4, P({{283, 2382}, {293, 2515}}), clPurple, "(2)", {268, 2442}},
      {2, DirY, 200, y4, P({{283, 2382}, {293, 2515}}), clPurple, "(2)", {268, 2442}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "storey " << c.storey << " dir " << c.dir << " zoom " << c.zoom);
    RecordingCanvas cv;
    DrawWall(cv, c.storey, c.dir, EditorMapping(c.zoom), c.row);
    // Exactly two calls are recorded, the filled band first and its label second, so the label is
    // never covered by its band.
    ASSERT_EQ(cv.Calls().size(), 2u);
    const Call& band = cv.Calls()[0];
    EXPECT_EQ(band.op, Op::Rectangle);
    EXPECT_EQ(band.pts, c.band);
    EXPECT_EQ(band.pen, (TPen{c.colour, 1, PenStyle::Solid, PenMode::Copy}));
    EXPECT_EQ(band.brush, (TBrush{c.colour, BrushStyle::Solid}));
    const Call& text = cv.Calls()[1];
    EXPECT_EQ(text.op, Op::Text);
    EXPECT_EQ(text.text, c.text);
    EXPECT_EQ(text.pts[0], c.label);
    EXPECT_EQ(text.font, kLabel);
    // Wall labels use a clear brush.
    EXPECT_EQ(text.brush.Style, BrushStyle::Clear);
  }
}

// A cleared kind of 0, the unknown kind 5, and zoom 150 each record nothing.
TEST(PlanDrawWall, UnknownKindOrZoomDrawsNothing) {
  RecordingCanvas cv;
  DrawWall(cv, 1, DirX, EditorMapping(100), TWallRec{72, 1260, 144, 1260, 0, 0, 0});  // cleared row
  DrawWall(cv, 1, DirX, EditorMapping(100), TWallRec{72, 1260, 144, 1260, 5, 0, 0});
  DrawWall(cv, 1, DirX, EditorMapping(150), TWallRec{72, 1260, 144, 1260, 1, 0, 0});
  EXPECT_TRUE(cv.Calls().empty());
}

// ---- openings ----

struct OpeningCase {
  // Storey, direction and zoom choose the case, row is the opening record, and colour is the
  // expected pen colour of every line.
  int storey, dir, zoom;
  TWallRec row;
  std::vector<std::vector<TPoint>> lines;  // the opening line, then ticks
  TColor colour;
  const char* label;  // nullptr: none
  TPoint at;
};

// On X at 100 the opening line runs 75..141 along y 1260. A window with Sub 2 adds one tick at the
// midpoint x 108, from 1264 to 1256. A Y opening with Sub 3 gets two ticks, 5 apart, at 1222 and
// 1227. In these rows the label text is Sub minus one, and labels appear only on storey 1: for X
// only at 200 %, for Y at both zooms. Floor beams get no ticks.
TEST(PlanDrawOpening, LinesTicksAndSubLabels) {
  const TWallRec xWin{72, 1260, 144, 1260, okExtWindow, 2, 0};
  const TWallRec xBeam{72, 1260, 144, 1260, okExtFloorBeam, 1, 0};
  const TWallRec ySweep{144, 1260, 144, 1188, okIntFullHeight, 3, 0};
  const TWallRec yBeam{144, 1260, 144, 1188, okIntFloorBeam, 1, 0};
  const OpeningCase cases[] = {
      // storey-1 X lines show their label at 200 % only
      {1, DirX, 100, xWin, {P({{75, 1260}, {141, 1260}}), P({{108, 1264}, {108, 1256}})}, clTeal, nullptr, {}},
      {1, DirX, 200, xWin, {P({{149, 2520}, {283, 2520}}), P({{216, 2524}, {216, 2516}})}, clTeal, "1", {204, 2505}},
      {2, DirX, 200, xWin, {P({{149, 2520}, {283, 2520}}), P({{216, 2524}, {216, 2516}})}, clTeal, nullptr, {}},
      // floor beams: no ticks; storey 2 X at 200 % has the inset 3
      {1, DirX, 200, xBeam, {P({{149, 2520}, {283, 2520}})}, clTeal, nullptr, {}},
      {2, DirX, 200, xBeam, {P({{147, 2520}, {285, 2520}})}, clTeal, nullptr, {}},
      {2, DirX, 100, xBeam, {P({{75, 1260}, {141, 1260}})}, clTeal, nullptr, {}},
      // storey-1 Y lines show their label at both zooms; two ticks
      {1, DirY, 100, ySweep,
       {P({{144, 1257}, {144, 1191}}), P({{140, 1222}, {148, 1222}}), P({{140, 1227}, {148, 1227}})},
       clPurple, "2", {134, 1229}},
      {1, DirY, 200, ySweep,
       {P({{288, 2515}, {288, 2381}}), P({{284, 2446}, {292, 2446}}), P({{284, 2451}, {292, 2451}})},
       clPurple, "2", {278, 2453}},
      {2, DirY, 100, ySweep,
       {P({{144, 1257}, {144, 1191}}), P({{140, 1222}, {148, 1222}}), P({{140, 1227}, {148, 1227}})},
       clPurple, nullptr, {}},
      {1, DirY, 200, yBeam, {P({{288, 2517}, {288, 2379}})}, clPurple, nullptr, {}},
      {1, DirY, 100, yBeam, {P({{144, 1257}, {144, 1191}})}, clPurple, nullptr, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "storey " << c.storey << " dir " << c.dir << " zoom " << c.zoom
                                    << " kind " << c.row.Kind);
    RecordingCanvas cv;
    DrawOpening(cv, c.storey, c.dir, EditorMapping(c.zoom), c.row);
    const auto lines = Of(cv, Op::Line);
    ASSERT_EQ(lines.size(), c.lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].pts, c.lines[i]) << i;
      // Every line of an opening, ticks included, uses a 2-wide solid pen of the kind's colour.
      EXPECT_EQ(lines[i].pen, (TPen{c.colour, 2, PenStyle::Solid, PenMode::Copy}));
    }
    const auto texts = Of(cv, Op::Text);
    // A row with no expected label must record no text at all.
    if (!c.label) {
      EXPECT_TRUE(texts.empty());
      continue;
    }
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, c.label);
    EXPECT_EQ(texts[0].pts[0], c.at);
    EXPECT_EQ(texts[0].font, kLabel);
    // Opening labels are drawn on a solid button-face brush, unlike wall labels, which use a clear
    // one.
    EXPECT_EQ(texts[0].brush, (TBrush{clBtnFace, BrushStyle::Solid}));
  }
}

// A window with Sub 1 records no label. Then, on a cleared canvas, the unknown kind 7 and an empty
// record draw nothing at all.
TEST(PlanDrawOpening, SubOneAndUnknownKindsShowNothingExtra) {
  RecordingCanvas cv;
  DrawOpening(cv, 1, DirY, EditorMapping(100), TWallRec{144, 1260, 144, 1188, okExtWindow, 1, 0});
  EXPECT_TRUE(Of(cv, Op::Text).empty());
  cv.Clear();
  DrawOpening(cv, 1, DirY, EditorMapping(100), TWallRec{144, 1260, 144, 1188, 7, 2, 0});
  DrawOpening(cv, 1, DirY, EditorMapping(100), TWallRec{});
  EXPECT_TRUE(cv.Calls().empty());
}

// ---- gable walls ----

struct GableCase {
  // Direction and zoom choose the case, tri holds the triangle's three points in order, and pen
  // and fill are the expected colours.
  int dir, zoom;
  TWallRec row;
  std::vector<TPoint> tri;
  TColor pen, fill;
};

// The base is inset 4 at each end: 76..140 on y 1260 at 100, and 148..284 at 200. An isosceles
// apex stands over the midpoint, 18 (or 36 at 200) above the base, or left of it on Y. Half gables
// put the apex over the end point when Sub is 1 and over the start point when Sub is 2. Exterior
// kinds are teal on button face and interior kinds purple on white, all with a 4-wide pen in a
// single polygon call.
TEST(PlanDrawGable, TrianglesOfEveryShape) {
  const GableCase cases[] = {
      {DirX, 100, {72, 1260, 144, 1260, gkExtIsosceles, 0, 0}, P({{76, 1260}, {140, 1260}, {108, 1242}}), clTeal, clBtnFace},
      {DirX, 200, {72, 1260, 144, 1260, gkExtIsosceles, 0, 0}, P({{148, 2520}, {284, 2520}, {216, 2484}}), clTeal, clBtnFace},
      // half gables: the tall side where the drag ended
      {DirX, 100, {72, 1260, 144, 1260, gkExtHalf, 1, 0}, P({{76, 1260}, {140, 1260}, {140, 1242}}), clTeal, clBtnFace},
      {DirX, 100, {72, 1260, 144, 1260, gkIntHalf, 2, 0}, P({{76, 1260}, {140, 1260}, {76, 1242}}), clPurple, clWhite},
      {DirY, 100, {144, 1260, 144, 1188, gkIntIsosceles, 0, 0}, P({{144, 1256}, {144, 1192}, {126, 1224}}), clPurple, clWhite},
      {DirY, 100, {144, 1260, 144, 1188, gkIntHalf, 1, 0}, P({{144, 1256}, {144, 1192}, {126, 1192}}), clPurple, clWhite},
      {DirY, 100, {144, 1260, 144, 1188, gkIntHalf, 2, 0}, P({{144, 1256}, {144, 1192}, {126, 1256}}), clPurple, clWhite},
      {DirY, 200, {144, 1260, 144, 1188, gkExtHalf, 2, 0}, P({{288, 2516}, {288, 2380}, {252, 2516}}), clTeal, clBtnFace},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "dir " << c.dir << " zoom " << c.zoom << " kind " << c.row.Kind
                                    << " sub " << c.row.Sub);
    RecordingCanvas cv;
    DrawGableWall(cv, 1, c.dir, EditorMapping(c.zoom), c.row);
    const auto polys = Of(cv, Op::Polygon);
    ASSERT_EQ(cv.Calls().size(), 1u);
    ASSERT_EQ(polys.size(), 1u);
    EXPECT_EQ(polys[0].pts, c.tri);
    EXPECT_EQ(polys[0].pen.Color, c.pen);
    EXPECT_EQ(polys[0].pen.Width, 4);
    EXPECT_EQ(polys[0].brush, (TBrush{c.fill, BrushStyle::Solid}));
  }
}

// Rows are skipped when X1 is 0 or beyond 828, when Y1 lies past 1260, when a half gable has Sub
// 0, when the kind is unknown, and when the record is empty. X1 equal to 828 is still drawn.
TEST(PlanDrawGable, SkipsRowsOutsideThePlanAreaAndBadCodes) {
  const TWallRec rows[] = {
      {0, 1260, 144, 1260, gkExtIsosceles, 0, 0},    // X1 = 0
      {830, 1260, 900, 1260, gkExtIsosceles, 0, 0},  // X1 > 828
      {72, 1270, 144, 1270, gkExtIsosceles, 0, 0},   // Y1 below the plan
      {72, 1260, 144, 1260, gkExtHalf, 0, 0},        // half gable without its end
      {72, 1260, 144, 1260, 5, 1, 0},
      {},
  };
  RecordingCanvas cv;
  for (const auto& r : rows) DrawGableWall(cv, 1, DirX, EditorMapping(100), r);
  EXPECT_TRUE(cv.Calls().empty());
  // On the plan area's edge the row is drawn.
  DrawGableWall(cv, 1, DirX, EditorMapping(100), TWallRec{828, 1260, 828, 1260, gkExtIsosceles, 0, 0});
  EXPECT_EQ(cv.Calls().size(), 1u);
}

// ---- tables of the model ----

class PlanDrawModel : public ::testing::Test {
 protected:
  std::unique_ptr<ProjectModel> m = std::make_unique<ProjectModel>();
  RecordingCanvas cv;
};

// Posts are drawn as squares from 3 before to 4 after the point at 100 (69..76 around 72), and
// from 5 before to 6 after it at 200 (139..150 around 144). They use a 2-wide fuchsia pen and a
// clear brush. Rows at (0, 0) and at x 829 are skipped, so only 2 of the 4 counted rows are drawn.
TEST_F(PlanDrawModel, PostsAreHollowFuchsiaSquaresInsideThePlanArea) {
  m->PostList[1][1] = {72, 1260};
  m->PostList[1][2] = {828, 36};
  m->PostList[1][3] = {0, 0};     // vacated
  m->PostList[1][4] = {829, 500};  // beyond the plan area
  m->PostCount[1] = 4;
  DrawPostList(cv, *m, 1, EditorMapping(100));
  auto rects = Of(cv, Op::Rectangle);
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(rects[0].pts, P({{69, 1257}, {76, 1264}}));
  EXPECT_EQ(rects[1].pts, P({{825, 33}, {832, 40}}));
  EXPECT_EQ(rects[0].pen, (TPen{clFuchsia, 2, PenStyle::Solid, PenMode::Copy}));
  EXPECT_EQ(rects[0].brush.Style, BrushStyle::Clear);
  cv.Clear();
  DrawPostList(cv, *m, 1, EditorMapping(200));
  rects = Of(cv, Op::Rectangle);
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(rects[0].pts, P({{139, 2515}, {150, 2526}}));
}

// Every row of each table, from 0 up to its capacity, holds a drawable entry, so the count alone
// decides how much is drawn. Each layer is tallied by the one op it draws once per row. A count of
// 0 or -5 draws none and 3 draws 3. Capacity, capacity + 1 and 1000000 each draw exactly capacity.
// The opening rows are floor beams with Sub 1, which draw one line and no ticks.
TEST_F(PlanDrawModel, LoopsReadRowsOneToCountWithinCapacity) {
  // Every row of every table holds a drawable entry; the count decides.
  for (int i = 0; i <= kWallRows; ++i) {
    m->WallList[1][DirX][i] = {72, 1260, 144, 1260, wkExtClt, 0, 0};
    m->OpeningList[1][DirX][i] = {72, 1260, 144, 1260, okExtFloorBeam, 1, 0};
  }
  for (int i = 0; i <= kGableWallRows; ++i) m->GableWallList[1][DirX][i] = {72, 1260, 144, 1260, 1, 0, 0};
  for (int i = 0; i <= kPostRows; ++i) m->PostList[1][i] = {72, 1260};
  for (int i = 0; i <= kRoomNameRows; ++i) m->RoomNames[1][i] = {"100", "100", "室"};
  for (int i = 0; i <= kRoofRectRows; ++i) m->RoofRectList[1][i] = {72, 1260, 144, 1188, 7, 0, 0};
  for (int i = 0; i <= kSlabRectRows; ++i) m->SlabRectList[1][i] = {72, 1260, 144, 1188, 1, 1, 0};
  for (int i = 0; i <= kLiveLoadRectRows; ++i) m->LiveLoadRectList[1][i] = {72, 1260, 144, 1188, 1, 0, 0};

  struct Layer {
    const char* name;
    std::function<void()> draw;
    int32_t* count;
    int capacity;
    Op op;
  };
  const Layer layers[] = {
      {"walls", [&] { DrawWallList(cv, *m, 1, DirX, EditorMapping(100)); }, &m->WallCount[1][DirX], kWallRows, Op::Rectangle},
      {"openings", [&] { DrawOpeningList(cv, *m, 1, DirX, EditorMapping(100)); }, &m->OpeningCount[1][DirX], kOpeningRows, Op::Line},
      {"gables", [&] { DrawGableWallList(cv, *m, 1, DirX, EditorMapping(100)); }, &m->GableWallCount[1][DirX], kGableWallRows, Op::Polygon},
      {"posts", [&] { DrawPostList(cv, *m, 1, EditorMapping(100)); }, &m->PostCount[1], kPostRows, Op::Rectangle},
      {"rooms", [&] { DrawRoomNames(cv, *m, 1, EditorMapping(100)); }, &m->RoomNameCount[1], kRoomNameRows, Op::Text},
      {"roofs", [&] { DrawRoofRectList(cv, *m, 1, EditorMapping(100)); }, &m->RoofRectCount[1], kRoofRectRows, Op::Rectangle},
      {"slabs", [&] { DrawSlabRectList(cv, *m, 1, EditorMapping(100)); }, &m->SlabRectCount[1], kSlabRectRows, Op::Rectangle},
      {"live", [&] { DrawLiveLoadRectList(cv, *m, 1, EditorMapping(100)); }, &m->LiveLoadRectCount[1], kLiveLoadRectRows, Op::Rectangle},
  };
  for (const auto& l : layers) {
    SCOPED_TRACE(l.name);
    // Each pair is a stored count and the number of calls of the layer's op it must yield.
    const std::pair<int, size_t> counts[] = {{0, 0}, {-5, 0}, {3, 3},
                                             {l.capacity, size_t(l.capacity)},
                                             {l.capacity + 1, size_t(l.capacity)},
                                             {1000000, size_t(l.capacity)}};
    for (auto [count, drawn] : counts) {
      *l.count = count;
      cv.Clear();
      l.draw();
      EXPECT_EQ(Of(cv, l.op).size(), drawn) << "count " << count;
    }
  }
}

// Room entries hold x and y as text and are mapped like other plan points, so (120, 300) draws at
// (240, 600) at 200 and at (120, 300) at 100. An x that is not a number ("1a0") or an empty y
// skips the entry. After drawing, CurrentRoomName holds the last name drawn. A storey with no
// rooms leaves it as it was.
TEST_F(PlanDrawModel, RoomNamesAtTheirPointAndDamagedEntriesSkipped) {
  m->RoomNames[1][1] = {"120", "300", "居間"};
  m->RoomNames[1][2] = {"1a0", "300", "壊れ"};  // damaged file
  m->RoomNames[1][3] = {"200", "", "空"};
  m->RoomNames[1][4] = {"90", "72", "納戸"};
  m->RoomNameCount[1] = 4;
  m->CurrentRoomName = "前";
  DrawRoomNames(cv, *m, 1, EditorMapping(200));
  auto texts = Of(cv, Op::Text);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "居間");
  EXPECT_EQ(texts[0].pts[0], (TPoint{240, 600}));
  EXPECT_EQ(texts[0].font, kLabel);
  EXPECT_EQ(texts[0].brush.Style, BrushStyle::Clear);
  EXPECT_EQ(texts[1].pts[0], (TPoint{180, 144}));
  EXPECT_EQ(m->CurrentRoomName, "納戸");  // the last name drawn
  cv.Clear();
  DrawRoomNames(cv, *m, 1, EditorMapping(100));
  EXPECT_EQ(Of(cv, Op::Text)[0].pts[0], (TPoint{120, 300}));
  // No rooms: the current name stays.
  m->RoomNameCount[2] = 0;
  m->CurrentRoomName = "前";
  DrawRoomNames(cv, *m, 2, EditorMapping(100));
  EXPECT_EQ(m->CurrentRoomName, "前");
}

// Both lines are drawn with an XOR pen: first the new line from the anchor to (150, 205), then the
// previous one to (110, 200). Drawing the previous line again under XOR removes it. The last point
// is then updated, so the next call removes this new line in turn.
TEST_F(PlanDrawModel, LineRubberBandErasesThePreviousLine) {
  m->PlanEditor.RubberAnchorX = 100;
  m->PlanEditor.RubberAnchorY = 200;
  m->PlanEditor.RubberLastX = 110;
  m->PlanEditor.RubberLastY = 200;
  DrawLineRubberBand(cv, *m, 150, 205);
  auto lines = Of(cv, Op::Line);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].pts, P({{100, 200}, {150, 205}}));
  EXPECT_EQ(lines[1].pts, P({{100, 200}, {110, 200}}));
  EXPECT_EQ(lines[0].pen, (TPen{clAqua, 2, PenStyle::Solid, PenMode::Xor}));
  EXPECT_EQ(m->PlanEditor.RubberLastX, 150);
  EXPECT_EQ(m->PlanEditor.RubberLastY, 205);
}

// ---- rectangle layers ----

TEST_F(PlanDrawModel, RoofRectanglesWithKindLabelsAndAtticDiagonals) {
  // Roof rectangles are purple, 4-wide inside-frame with a clear brush. Each kind label sits 8
  // right of X1 and 18 above Y1, for example (80, 1242) from (72, 1260), and at 200 it is still 8
  // and 18, giving (152, 2502). The attic storage row adds both diagonals, inset 4: (184,
  // 1256)-(248, 1192) and (184, 1192)-(248, 1256).
  m->RoofRectList[2][1] = {72, 1260, 144, 1188, rkLight, 0, 0};
  m->RoofRectList[2][2] = {180, 1260, 252, 1188, rkAtticStorage, 0, 0};
  m->RoofRectCount[2] = 2;
  DrawRoofRectList(cv, *m, 2, EditorMapping(100));
  auto rects = Of(cv, Op::Rectangle);
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(rects[0].pts, P({{72, 1260}, {144, 1188}}));
  EXPECT_EQ(rects[0].pen, (TPen{clPurple, 4, PenStyle::InsideFrame, PenMode::Copy}));
  EXPECT_EQ(rects[0].brush.Style, BrushStyle::Clear);
  auto texts = Of(cv, Op::Text);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "(7)");
  EXPECT_EQ(texts[0].pts[0], (TPoint{80, 1242}));
  EXPECT_EQ(texts[0].font, kLabel);
  EXPECT_EQ(texts[1].text, "10");
  EXPECT_EQ(texts[1].pts[0], (TPoint{188, 1242}));
  auto lines = Of(cv, Op::Line);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].pts, P({{184, 1256}, {248, 1192}}));
  EXPECT_EQ(lines[1].pts, P({{184, 1192}, {248, 1256}}));
  EXPECT_EQ(lines[0].pen.Color, clPurple);
  EXPECT_EQ(lines[0].pen.Width, 4);

  cv.Clear();
  DrawRoofRectList(cv, *m, 2, EditorMapping(200));
  rects = Of(cv, Op::Rectangle);
  EXPECT_EQ(rects[0].pts, P({{144, 2520}, {288, 2376}}));
  EXPECT_EQ(Of(cv, Op::Text)[0].pts[0], (TPoint{152, 2502}));  // offsets do not grow
}

TEST_F(PlanDrawModel, SlabsFilledWithAxisMarkAndThinDiagonals) {
  m->SlabRectList[1][1] = {72, 1260, 144, 1188, skClt210, saVertical, 0};
  m->SlabRectList[1][2] = {72, 1188, 144, 1116, skFramed, saHorizontal, 0};
  m->SlabRectList[1][3] = {72, 1116, 144, 1044, skFramed, 0, 0};
  m->SlabRectCount[1] = 3;
  DrawSlabRectList(cv, *m, 1, EditorMapping(100));
  auto rects = Of(cv, Op::Rectangle);
  ASSERT_EQ(rects.size(), 3u);
  EXPECT_EQ(rects[0].pen, (TPen{clBlue, 4, PenStyle::InsideFrame, PenMode::Copy}));
  EXPECT_EQ(rects[0].brush, (TBrush{clBtnFace, BrushStyle::Solid}));
  auto lines = Of(cv, Op::Line);
  ASSERT_EQ(lines.size(), 8u);  // mark + 2 diagonals, mark + 2 diagonals, 2 diagonals
  EXPECT_EQ(lines[0].pts, P({{108, 1206}, {108, 1242}}));
  EXPECT_EQ(lines[0].pen.Width, 4);
  EXPECT_EQ(lines[1].pts, P({{76, 1256}, {140, 1192}}));
  EXPECT_EQ(lines[1].pen.Width, 2);
  EXPECT_EQ(lines[3].pts, P({{90, 1152}, {126, 1152}}));
  auto texts = Of(cv, Op::Text);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].text, "1");
  EXPECT_EQ(texts[1].text, "2");
  EXPECT_EQ(texts[0].font.Color, clBlack);
  EXPECT_EQ(texts[0].brush, (TBrush{clBtnFace, BrushStyle::Solid}));
}

// At 200 the rectangle (36, 1296)-(144, 1188) doubles to (72, 2592)-(288, 2376). Its label sits 8
// right of and 18 above the first corner, at (80, 2574), as the roof labels do.
TEST_F(PlanDrawModel, LiveLoadsMaroonWithUseLabel) {
  m->LiveLoadRectList[1][1] = {36, 1296, 144, 1188, 3, 0, 0};
  m->LiveLoadRectCount[1] = 1;
  DrawLiveLoadRectList(cv, *m, 1, EditorMapping(200));
  auto rects = Of(cv, Op::Rectangle);
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0].pts, P({{72, 2592}, {288, 2376}}));
  EXPECT_EQ(rects[0].pen, (TPen{clMaroon, 4, PenStyle::InsideFrame, PenMode::Copy}));
  EXPECT_EQ(rects[0].brush, (TBrush{clBtnFace, BrushStyle::Solid}));
  auto texts = Of(cv, Op::Text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "3)");
  EXPECT_EQ(texts[0].pts[0], (TPoint{80, 2574}));
  EXPECT_EQ(texts[0].font, kLabel);
}

// ---- grey underlay ----

class PlanUnderlay : public PlanDrawModel {
 protected:
  // Both storeys get the same records. Of the three X walls and two X openings, only two walls and
  // one opening are drawn in the underlay. With one Y wall, one Y opening and one post, that makes
  // six elements per storey.
  void SetUp() override {
    for (int st : {1, 2}) {
      m->WallList[st][DirX][1] = {72, 1260, 144, 1260, wkExtClt, 0, 0};
      m->WallList[st][DirX][2] = {72, 1224, 144, 1224, wkIntClt, 0, 0};  // never drawn
      m->WallList[st][DirX][3] = {72, 1188, 144, 1188, wkExtFramed, 0, 0};
      m->WallCount[st][DirX] = 3;
      m->OpeningList[st][DirX][1] = {72, 1152, 144, 1152, okIntWindow, 1, 0};
      m->OpeningList[st][DirX][2] = {72, 1116, 144, 1116, okExtFloorBeam, 1, 0};  // never drawn
      m->OpeningCount[st][DirX] = 2;
      m->WallList[st][DirY][1] = {72, 1260, 72, 1188, wkExtClt, 0, 0};
      m->WallCount[st][DirY] = 1;
      m->OpeningList[st][DirY][1] = {144, 1260, 144, 1188, okExtFullHeight, 1, 0};
      m->OpeningCount[st][DirY] = 1;
      m->PostList[st][1] = {72, 1260};
      m->PostCount[st] = 1;
    }
  }
  struct Element {
    Op op;
    TColor colour;
    int width;
    std::vector<TPoint> pts;
  };
  // Also asserts that every underlay call uses a solid pen in copy mode, so the whole grey layer
  // is drawn opaque, never with XOR.
  std::vector<Element> Elements() {
    std::vector<Element> v;
    for (const auto& c : cv.Calls()) {
      EXPECT_EQ(c.pen.Mode, PenMode::Copy);
      EXPECT_EQ(c.pen.Style, PenStyle::Solid);
      v.push_back({c.op, c.pen.Color, c.pen.Width, c.pts});
    }
    return v;
  }
};

// Order: the X walls (exterior CLT in gray, exterior framed in silver), the X interior window in
// silver, the Y wall, the Y exterior opening in gray, and last the gray-filled post. At 100 walls
// are 3 wide, openings 2 wide, and the post spans 3 either side. At 200 these become 6, 3 and a
// post from 5 before to 5 after the point.
TEST_F(PlanUnderlay, Storey1SetInOrderWithItsWidths) {
  DrawUnderlay(cv, *m, 1, 110, EditorMapping(100));
  auto e = Elements();
  ASSERT_EQ(e.size(), 6u);
  EXPECT_EQ(e[0].colour, clGray);  // X walls
  EXPECT_EQ(e[0].width, 3);
  EXPECT_EQ(e[1].colour, clSilver);
  EXPECT_EQ(e[2].colour, clSilver);  // X openings: interior window
  EXPECT_EQ(e[2].width, 2);
  EXPECT_EQ(e[3].pts, P({{72, 1260}, {72, 1188}}));  // Y walls
  EXPECT_EQ(e[4].colour, clGray);                    // Y openings: exterior
  EXPECT_EQ(e[4].width, 2);
  EXPECT_EQ(e[5].op, Op::Rectangle);  // posts last
  EXPECT_EQ(e[5].pts, P({{69, 1257}, {75, 1263}}));
  EXPECT_EQ(cv.Calls()[5].brush, (TBrush{clGray, BrushStyle::Solid}));

  cv.Clear();
  DrawUnderlay(cv, *m, 1, 7, EditorMapping(200));
  e = Elements();
  ASSERT_EQ(e.size(), 6u);
  EXPECT_EQ(e[0].width, 6);
  EXPECT_EQ(e[0].pts, P({{144, 2520}, {288, 2520}}));
  EXPECT_EQ(e[2].width, 3);
  EXPECT_EQ(e[5].pts, P({{139, 2515}, {149, 2525}}));
}

// For each storey and code pair, the table gives how many underlay calls result: 0 means no set, 6
// means one storey's set, 12 means both storeys' sets. For storey 1, codes 5 to 110 draw one set
// and 0, 1 and 210 draw none. For storey 2, code 9 draws one set, 13 to 15 and 210 draw two, and
// code 1 draws none.
TEST_F(PlanUnderlay, SheetCodesChooseTheSets) {
  struct Case {
    int storey, code;
    size_t elements;
  } cases[] = {
      {1, 0, 0}, {1, 1, 0}, {1, 5, 6}, {1, 6, 6}, {1, 7, 6}, {1, 110, 6}, {1, 210, 0},
      {2, 1, 0}, {2, 9, 6}, {2, 13, 12}, {2, 14, 12}, {2, 15, 12}, {2, 210, 12},
  };
  for (const auto& c : cases) {
    cv.Clear();
    DrawUnderlay(cv, *m, c.storey, c.code, EditorMapping(100));
    EXPECT_EQ(cv.Calls().size(), c.elements) << c.storey << " " << c.code;
  }
}

// With two sets, the storey-1 set comes first (elements 0 to 5) and is drawn thinner than it is in
// its own sheet. At 200 its opening is 2 wide instead of 3 and its post spans 3 instead of 5
// either side. At 100 its opening drops to 1 wide.
TEST_F(PlanUnderlay, UnderStorey2SheetsTheStorey1SetIsThinner) {
  DrawUnderlay(cv, *m, 2, 210, EditorMapping(200));
  auto e = Elements();
  ASSERT_EQ(e.size(), 12u);
  EXPECT_EQ(e[2].width, 2);                          // storey-1 opening
  EXPECT_EQ(e[5].pts, P({{141, 2517}, {147, 2523}}));  // storey-1 post, half-size 3
  EXPECT_EQ(e[8].width, 2);                          // storey-2 opening
  EXPECT_EQ(e[11].pts, P({{139, 2515}, {149, 2525}}));  // storey-2 post, half-size 5
  cv.Clear();
  DrawUnderlay(cv, *m, 2, 13, EditorMapping(100));
  e = Elements();
  EXPECT_EQ(e[2].width, 1);
  EXPECT_EQ(e[5].pts, P({{69, 1257}, {75, 1263}}));
}

// Sheet code 9 draws the 6-element grey underlay, then the storey-2 layers in colour: walls (a
// band and a label each), openings, the room name, and the posts last, 22 calls in all. Here the
// interior CLT wall left out of the underlay is drawn.
TEST_F(PlanUnderlay, SheetLayersComeAfterTheUnderlay) {
  // Storey-2 post/wall sheet: storey-1 underlay in grey, then storey 2 in colour.
  m->RoomNames[2][1] = {"100", "100", "室"};
  m->RoomNameCount[2] = 1;
  DrawSheetLayers(cv, *m, 9, EditorMapping(100));
  const auto& calls = cv.Calls();
  // underlay 6; walls X 3 x (band, label), Y 1 x 2; openings X: window
  // (line, tick) and beam (line), Y: full height (line, 2 ticks); 1 room; 1 post
  ASSERT_EQ(calls.size(), 6u + 6u + 2u + 3u + 3u + 1u + 1u);
  EXPECT_EQ(calls[0].pen.Color, clGray);
  EXPECT_EQ(calls[6].pen.Color, clTeal);  // first storey-2 wall band
  EXPECT_EQ(calls.back().pen.Color, clFuchsia);  // posts last
  // The storey-1 post/wall sheet has no underlay.
  cv.Clear();
  // Sheet code 1 starts straight with a teal wall band. On the cleared canvas, codes 0 and 3 draw
  // nothing at all.
  DrawSheetLayers(cv, *m, 1, EditorMapping(100));
  EXPECT_EQ(cv.Calls()[0].pen.Color, clTeal);
  cv.Clear();
  DrawSheetLayers(cv, *m, 0, EditorMapping(100));
  DrawSheetLayers(cv, *m, 3, EditorMapping(100));
  EXPECT_TRUE(cv.Calls().empty());
}

}  // namespace
}  // namespace clt
