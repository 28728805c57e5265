/*
 * Checks two-point entry in the plan editor: walls, openings and gable walls as segments, and
 * slab, roof and live-load rectangles. Parameterised tables cover how a drag is snapped,
 * straightened, ordered, and accepted or left open at 100 % and 200 %. They also cover how
 * trimming meets a full wall table, where capacity is judged only after the trial trim. Further
 * tests cover post attraction, the side of a gable apex, and the rules for rectangle size, kind
 * and overlap. Last, one scripted project must give identical tables at both zooms and survive a
 * save and reopen byte for byte.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <ostream>

#include "plan/PlanTrim.h"
#include "plan/RectOverlap.h"
#include "plan/input_editor.h"
#include "model/ProjectFile.h"
#include "model/ProjectImages.h"
#include "CaseName.h"
#include "SameText.h"

namespace clt {
namespace {

using testing::Editor;
using Box = std::array<int, 4>;
// Only the four coordinates are compared; other fields of a row are checked separately where
// needed.
Box B4(const TWallRec& r) { return {r.X1, r.Y1, r.X2, r.Y2}; }
Box B4(const TPlanRect& r) { return {r.X1, r.Y1, r.X2, r.Y2}; }

// ---- segments: the worked entries at both zooms ----

struct SegmentCase {
  const char* name;
  int zoom, sheet;
  Box drag;          // press and release points, plan units
  bool stored;
  Dir dir;
  Box row;           // the stored row
  // 0 once the input has ended, 1 while it waits for its second point.
  int dragStateAfter;
  friend void PrintTo(const SegmentCase& c, std::ostream* os) { *os << c.name; }
};

// One snap step is 18 units at 100 % and 6 at 200 %. The larger extent picks the direction and a
// tie goes to X. X rows store the smaller x first, Y rows the larger y first, along the press
// point's line. For example, (252, 900) to (144, 1008) has both extents 108, so it becomes the X
// row 144..252 at y 900.
const SegmentCase kSegmentCases[] = {
    {"one step at 100 is stored", 100, 1, {72, 1260, 90, 1260}, true, DirX, {72, 1260, 90, 1260}, 0},
    {"one step at 200 is too short, storey 1 stays open", 200, 1, {72, 1260, 78, 1260}, false, DirX, {}, 1},
    {"two steps at 200 are stored", 200, 1, {72, 1260, 84, 1260}, true, DirX, {72, 1260, 84, 1260}, 0},
    {"equal extents make an X row at the first y", 100, 1, {252, 900, 144, 1008}, true, DirX,
     {144, 900, 252, 900}, 0},
    {"slanted drag is straightened", 100, 1, {144, 900, 162, 1080}, true, DirY, {144, 1080, 144, 900}, 0},
    {"upward drag orders the Y row", 200, 1, {144, 1080, 150, 900}, true, DirY, {144, 1080, 144, 900}, 0},
    {"storey 2 too short ends the input", 100, 9, {72, 1260, 72, 1260}, false, DirX, {}, 0},
    {"storey 2 at 200 too short ends the input", 200, 9, {72, 1260, 78, 1260}, false, DirX, {}, 0},
    {"storey 2 wall stored", 200, 9, {828, 36, 816, 36}, true, DirX, {816, 36, 828, 36}, 0},
};

class SegmentEntry : public ::testing::TestWithParam<SegmentCase> {};

TEST_P(SegmentEntry, StoresTheStraightenedWall) {
  const SegmentCase& c = GetParam();
  Editor e;
  e.Zoom(c.zoom);
  e.Sheet(c.sheet);
  e.Tool(2);
  // After this choice every stored row is expected to carry kind 3 and sub 1.
  e.Choose(2, 2);
  e.Drag(c.drag[0], c.drag[1], c.drag[2], c.drag[3]);
  // Sheet 1 is storey 1; the only other sheet in the table, 9, is storey 2.
  const int storey = c.sheet == 1 ? 1 : 2;
  EXPECT_EQ(e.m.PlanEditor.DragState, c.dragStateAfter);
  // Summing both directions shows that a refused drag stored nothing in either.
  EXPECT_EQ(e.m.WallCount[storey][DirX] + e.m.WallCount[storey][DirY], c.stored ? 1 : 0);
  if (c.stored) {
    ASSERT_EQ(e.m.WallCount[storey][c.dir], 1);
    const TWallRec& r = e.m.WallList[storey][c.dir][1];
    EXPECT_EQ(B4(r), c.row);
    EXPECT_EQ(r.Kind, 3);
    EXPECT_EQ(r.Sub, 1);
  }
  // Neither a too-short drag nor a stored one shows any message.
  EXPECT_TRUE(e.dialogs.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Worked, SegmentEntry, ::testing::ValuesIn(kSegmentCases), [](const auto& info) { return testing::CaseName(info.param.name); });

TEST(SegmentInput, ReleaseOutsideTheBoxSnapsToTheEdge) {
  Editor e;
  e.Sheet(1);
  e.Tool(3);
  e.Press(792, 324);
  // Released in raw pixels far to the right: the end stops at the box edge, x 828, and the release
  // y of 330 gives way to the press's 324.
  e.form.PaintBox11.OnMouseUp(TMouseButton::Left, {}, 2000, 330);
  ASSERT_EQ(e.m.OpeningCount[1][DirX], 1);
  EXPECT_EQ(B4(e.m.OpeningList[1][DirX][1]), (Box{792, 324, 828, 324}));
}

TEST(SegmentInput, TwoClickEntryOnStoreyOneOnly) {
  Editor e;
  e.Sheet(1);
  e.Tool(2);
  // Press and release at one point is too short; on storey 1 that leaves the input open, keeping
  // the first point.
  e.Click(144, 540);  // first point; too short, stays open
  EXPECT_EQ(e.m.PlanEditor.DragState, 1);
  e.Move(300, 545);
  // y 545 is dropped because the X row keeps the first point's y.
  e.Click(288, 545);  // the press does nothing, the release completes
  ASSERT_EQ(e.m.WallCount[1][DirX], 1);
  EXPECT_EQ(B4(e.m.WallList[1][DirX][1]), (Box{144, 540, 288, 540}));
  EXPECT_EQ(e.m.PlanEditor.DragState, 0);

  e.Sheet(9);
  e.Tool(2);
  // On storey 2 the same click ends the input, so the next click starts and ends a fresh,
  // too-short one.
  e.Click(144, 540);
  EXPECT_EQ(e.m.PlanEditor.DragState, 0);
  e.Click(288, 540);
  EXPECT_EQ(e.m.WallCount[2][DirX], 0);
}

TEST(SegmentInput, PostAttractionOfBothEndsOnStoreyOneWalls) {
  Editor e;
  e.Zoom(200);
  e.Sheet(1);
  // At 200 % these posts land on the 6-unit lattice at x 78 and 282, points the 18-unit lattice of
  // 100 % cannot reach.
  e.Click(78, 324);   // posts off the 100 % lattice
  e.Click(282, 324);
  e.Zoom(100);
  e.Sheet(1);
  e.Tool(2);
  // The drag ends snap to 72 and 288, each 6 units from a post, and both are pulled onto the
  // posts.
  e.Drag(72, 324, 288, 324);
  ASSERT_EQ(e.m.WallCount[1][DirX], 1);
  EXPECT_EQ(B4(e.m.WallList[1][DirX][1]), (Box{78, 324, 282, 324}));
}

// Which ends a post off the 100 % lattice attracts, per layer and storey:
// the first point only on storey-1 walls and openings, the released end on
// those and on storey-2 walls; never at 200 %.
TEST(SegmentInput, PostAttractionByLayerStoreyAndZoom) {
  struct {
    const char* name;
    int zoom, sheet, tool;
    Box row;
  } cases[] = {
      {"storey 1 walls", 100, 1, 2, {78, 324, 282, 324}},
      {"storey 1 openings", 100, 1, 3, {78, 324, 282, 324}},
      {"storey 2 walls: released end only", 100, 9, 2, {72, 324, 282, 324}},
      {"storey 2 openings: none", 100, 9, 3, {72, 324, 288, 324}},
      {"storey 1 gable walls: none", 100, 7, 58, {72, 324, 288, 324}},
      {"storey 2 gable walls: none", 100, 15, 59, {72, 324, 288, 324}},
      {"storey 1 walls at 200: none", 200, 1, 2, {72, 324, 288, 324}},
  };
  // Each case gets a fresh editor with posts at x 78 and 282 on both storeys, so only layer,
  // storey and zoom differ.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Editor e;
    for (int st : {1, 2}) {
      e.m.PostList[st][1] = {78, 324, 3};
      e.m.PostList[st][2] = {282, 324, 3};
      e.m.PostCount[st] = 2;
    }
    e.Zoom(c.zoom);
    e.Sheet(c.sheet);
    e.Tool(c.tool);
    e.Drag(72, 324, 288, 324);
    // Sheets 1 and 7 are storey 1, sheets 9 and 15 storey 2. Gable sheets read the gable list,
    // tool 3 the opening list and anything else the wall list.
    const int st = c.sheet == 1 || c.sheet == 7 ? 1 : 2;
    const TWallRec& row = c.sheet == 7 || c.sheet == 15 ? e.m.GableWallList[st][DirX][1]
                          : c.tool == 3                 ? e.m.OpeningList[st][DirX][1]
                                                        : e.m.WallList[st][DirX][1];
    EXPECT_EQ(B4(row), c.row);
  }
}

TEST(SegmentInput, GableApexEndFollowsTheDragDirection) {
  struct {
    Box drag;
    Dir dir;
    int sub;
  } cases[] = {
      {{144, 540, 288, 540}, DirX, 1},  // left to right
      {{288, 576, 144, 576}, DirX, 2},  // right to left
      {{360, 900, 360, 720}, DirY, 1},  // upwards
      {{396, 720, 396, 900}, DirY, 2},  // downwards
  };
  for (int storey : {1, 2}) {
    Editor e;
    e.Sheet(storey == 1 ? 7 : 15);
    // Every gable row is expected to carry kind 4 after this choice.
    e.Choose(59, 3);
    for (const auto& c : cases) e.Drag(c.drag[0], c.drag[1], c.drag[2], c.drag[3]);
    ASSERT_EQ(e.m.GableWallCount[storey][DirX], 2);
    ASSERT_EQ(e.m.GableWallCount[storey][DirY], 2);
    // Per-direction counters, so each case reads the next row of its own direction in entry order.
    int row[2] = {0, 0};
    for (const auto& c : cases) {
      const TWallRec& r = e.m.GableWallList[storey][c.dir][++row[c.dir]];
      EXPECT_EQ(r.Sub, c.sub) << "storey " << storey << " row " << row[c.dir];
      EXPECT_EQ(r.Kind, 4);
    }
  }
}

// ---- trims meeting a full table ----

struct FullTableCase {
  const char* name;
  int filled;          // rows stored before, row 1 given, the rest apart
  Box row1;
  Box drag;
  bool stored;
  Box row1After;
  std::vector<std::string> messages;
  friend void PrintTo(const FullTableCase& c, std::ostream* os) { *os << c.name; }
};

// The trim messages: kA for shortening, which a split also shows, and kB for a removal.
const std::string kA = kTrimShortenedMessage, kB = kTrimRemovedMessage;
const std::string kWallRefusal = "壁の入力制限100個を越えています。\r不要な壁を削除してください！";
const std::string kWallWarning =
    "壁の入力制限100個に達しました。\rこれ以上入力するのであれば、\r不要な壁を削除してください！";

// With kWallRows rows as the limit: a removal frees a row, so 100 - 1 + 1 fits. Shortening keeps
// all 100, so the new wall would be the 101st. A split of 99 rows needs 99 + 1 + 1 = 101, but a
// split of 98 needs exactly 100. In the first case the old row 2, (144, 1260)..(162, 1260), moves
// down into row 1.
const FullTableCase kFullTableCases[] = {
    {"removal makes room", 100, {72, 36, 108, 36}, {72, 36, 144, 36}, true, {144, 1260, 162, 1260}, {kB, kWallWarning}},
    {"shortening only is refused and changes nothing", 100, {72, 36, 144, 36}, {108, 36, 180, 36}, false,
     {72, 36, 144, 36}, {kWallRefusal}},
    {"split without a free row is refused and changes nothing", 99, {72, 36, 216, 36}, {108, 36, 144, 36},
     false, {72, 36, 216, 36}, {kWallRefusal}},
    {"split into the last free row", 98, {72, 36, 216, 36}, {108, 36, 144, 36}, true,
     {72, 36, 108, 36}, {kA, kWallWarning}},
};

class FullTable : public ::testing::TestWithParam<FullTableCase> {};

TEST_P(FullTable, CapacityIsTestedAfterTheTrial) {
  const FullTableCase& c = GetParam();
  Editor e;
  auto& t = e.m.WallList[1][DirX];
  t[1] = {c.row1[0], c.row1[1], c.row1[2], c.row1[3], 1, 1, 0};
  // Rows from 2 up are 18-unit X walls on the 20-column fill grid starting at y 1260, far from the
  // row-1 trials at y 36.
  for (int i = 2; i <= c.filled; ++i) t[i] = {72 + 36 * (i % 20), 1260 - 36 * (i / 20), 90 + 36 * (i % 20), 1260 - 36 * (i / 20), 1, 1, 0};
  e.m.WallCount[1][DirX] = c.filled;
  // A heap copy for the byte comparison when the entry is refused.
  auto before = std::make_unique<ProjectModel>(e.m);
  e.Sheet(1);
  e.Tool(2);
  e.Drag(c.drag[0], c.drag[1], c.drag[2], c.drag[3]);
  EXPECT_EQ(e.Messages(), c.messages);
  EXPECT_EQ(e.m.PlanEditor.DragState, 0);
  if (!c.stored) {
    // A refused trial leaves no trace of its trim in any wall table.
    EXPECT_EQ(std::memcmp(&e.m.WallList, &before->WallList, sizeof e.m.WallList), 0);
    EXPECT_EQ(e.m.WallCount[1][DirX], c.filled);
    EXPECT_EQ(B4(t[1]), c.row1After);
    return;
  }
  // Every stored case ends exactly full, with the new wall as the last row.
  ASSERT_EQ(e.m.WallCount[1][DirX], kWallRows);
  EXPECT_EQ(B4(t[1]), c.row1After);
  EXPECT_EQ(B4(t[kWallRows]), c.drag);
}

INSTANTIATE_TEST_SUITE_P(Walls, FullTable, ::testing::ValuesIn(kFullTableCases), [](const auto& info) { return testing::CaseName(info.param.name); });

// ---- rectangles ----

TEST(RectangleInput, SizeKindsAndOverlapEndTheInput) {
  Editor e;
  e.Sheet(13);
  // After these two choices the stored slab is expected to carry kind 2 and axis 2.
  e.Choose(52, 1);
  e.Choose(53, 1);
  e.Drag(144, 540, 162, 522);  // one step each way at 100 %: stored
  ASSERT_EQ(e.m.SlabRectCount[2], 1);
  const TPlanRect& r = e.m.SlabRectList[2][1];
  EXPECT_EQ(B4(r), (Box{144, 540, 162, 522}));
  EXPECT_EQ(r.Kind, 2);
  EXPECT_EQ(r.Axis, 2);

  // y 536 snaps to 540, giving a zero-height rectangle that is dropped and ends the input.
  e.Drag(180, 540, 198, 536);  // same y after snapping: too small
  EXPECT_EQ(e.m.SlabRectCount[2], 1);
  EXPECT_EQ(e.m.PlanEditor.DragState, 0);

  e.Drag(144, 540, 162, 522);  // identical: four messages, refused, ended
  EXPECT_EQ(e.dialogs.messages.size(), 4u);
  EXPECT_EQ(e.m.SlabRectCount[2], 1);
  EXPECT_EQ(e.m.PlanEditor.DragState, 0);
  EXPECT_EQ(e.m.InputAccepted, 1);
  e.Drag(36, 1296, 72, 1260);  // the next press starts anew
  EXPECT_EQ(e.m.SlabRectCount[2], 2);

  e.Zoom(200);
  e.Sheet(13);
  e.Drag(216, 540, 222, 534);  // one 200 % step is 12 pixels: too small
  // Two 200 % steps, 12 plan units each way, are accepted and stored unchanged as row 3.
  e.Drag(216, 540, 228, 528);  // two steps
  EXPECT_EQ(e.m.SlabRectCount[2], 3);
  EXPECT_EQ(B4(e.m.SlabRectList[2][3]), (Box{216, 540, 228, 528}));
}

TEST(RectangleInput, RoofKindsPerStorey) {
  Editor e;
  e.Sheet(110);
  // A storey-1 roof is stored as kind 7 with no choice made.
  e.Drag(144, 540, 216, 468);
  e.Sheet(210);
  e.Choose(3, 3);
  e.Drag(144, 540, 216, 468);
  e.Choose(3, 1);
  e.Drag(162, 522, 198, 486);  // a roof inside the attic storage: refused
  // The overlap refusal shows its message four times.
  EXPECT_EQ(e.Messages(), std::vector<std::string>(4, kRectOverlapMessage));
  EXPECT_EQ(e.m.RoofRectList[1][1].Kind, 7);
  ASSERT_EQ(e.m.RoofRectCount[2], 1);
  EXPECT_EQ(e.m.RoofRectList[2][1].Kind, 10);
  e.dialogs.messages.clear();
  // On storey 2, a roof entered with item 1 is stored as kind 8, and its neighbour does not touch
  // the existing rectangle.
  e.Drag(252, 540, 360, 432);  // beside it: stored
  e.Choose(3, 3);
  // A kind-10 rectangle that only partly covers an existing roof is accepted, unlike a roof that
  // lies wholly inside one.
  e.Drag(288, 504, 396, 396);  // an attic storage over it and beyond: stored
  ASSERT_EQ(e.m.RoofRectCount[2], 3);
  EXPECT_EQ(e.m.RoofRectList[2][2].Kind, 8);
  EXPECT_EQ(e.m.RoofRectList[2][3].Kind, 10);
  EXPECT_TRUE(e.dialogs.messages.empty());
}

// The release outside the box lands on the rectangle area's edge.
TEST(RectangleInput, LiveLoadReachesTheRectangleAreaEdges) {
  Editor e;
  e.Sheet(6);
  e.Choose(58, 9);
  e.Press(72, 1260);
  // The release at raw pixels (-40, 1500) stops at the area corner (36, 1296). Rectangle rows
  // store the smaller x and the larger y first, so the press corner becomes the second pair.
  e.form.PaintBox11.OnMouseUp(TMouseButton::Left, {}, -40, 1500);
  ASSERT_EQ(e.m.LiveLoadRectCount[1], 1);
  EXPECT_EQ(B4(e.m.LiveLoadRectList[1][1]), (Box{36, 1296, 72, 1260}));
  EXPECT_EQ(e.m.LiveLoadRectList[1][1].Kind, 10);
}

// ---- both zooms and the project file ----

void DrawSampleProject(Editor& e) {
  e.Sheet(1);
  e.Tool(2);
  e.Drag(72, 1260, 288, 1260);
  e.Drag(72, 1260, 72, 1080);
  e.Drag(144, 1260, 216, 1260);  // cuts the first wall in two
  e.Tool(3);
  e.Drag(108, 1080, 180, 1080);
  e.Tool(1);
  e.Click(72, 1260);
  e.Click(288, 1260);
  e.Tool(4);
  e.Click(180, 1170);
  e.Sheet(9);
  e.Tool(2);
  e.Drag(72, 900, 72, 720);
  e.Sheet(7);
  e.Drag(288, 1080, 72, 1080);
  e.Sheet(110);
  e.Drag(36, 1296, 324, 1044);
  e.Sheet(5);
  e.Drag(72, 1260, 288, 1080);
  e.Sheet(14);
  e.Drag(72, 1260, 144, 1188);
  e.Sheet(1);
  e.Tool(3);
  e.Click(144, 1080, TMouseButton::Right);  // erases the opening
}

TEST(BothZooms, TheSameEntriesGiveTheSameRows) {
  Editor a, b;
  b.Zoom(200);
  DrawSampleProject(a);
  DrawSampleProject(b);
  // The cut leaves three X walls, and the final right press removed the only opening.
  EXPECT_EQ(a.m.WallCount[1][DirX], 3);
  EXPECT_EQ(a.m.OpeningCount[1][DirX], 0);
  EXPECT_EQ(a.Messages(), b.Messages());
  EXPECT_EQ(std::memcmp(&a.m.PostList, &b.m.PostList, sizeof a.m.PostList), 0);
  EXPECT_EQ(std::memcmp(&a.m.WallList, &b.m.WallList, sizeof a.m.WallList), 0);
  EXPECT_EQ(std::memcmp(&a.m.OpeningList, &b.m.OpeningList, sizeof a.m.OpeningList), 0);
  EXPECT_EQ(std::memcmp(&a.m.GableWallList, &b.m.GableWallList, sizeof a.m.GableWallList), 0);
  EXPECT_EQ(std::memcmp(&a.m.RoofRectList, &b.m.RoofRectList, sizeof a.m.RoofRectList), 0);
  EXPECT_EQ(std::memcmp(&a.m.SlabRectList, &b.m.SlabRectList, sizeof a.m.SlabRectList), 0);
  EXPECT_EQ(std::memcmp(&a.m.LiveLoadRectList, &b.m.LiveLoadRectList, sizeof a.m.LiveLoadRectList), 0);
  EXPECT_EQ(a.m.RoomNames[1][1].XText, b.m.RoomNames[1][1].XText);
  EXPECT_EQ(a.m.RoomNames[1][1].YText, b.m.RoomNames[1][1].YText);
}

TEST(ProjectFileRoundTrip, ADrawnProjectSavesAndReopensIdentically) {
  Editor e;
  DrawSampleProject(e);
  // Images are gathered before writing on both sides, so the two byte strings come from the same
  // kind of state.
  GatherPlanImages(e.m);
  const std::string bytes = ProjectFileBytes(e.m);
  auto opened = std::make_unique<ProjectModel>();
  ResetProjectData(*opened);
  // The opened model starts from reset data, so anything the file fails to set shows up as a
  // difference.
  LoadProjectFile(*opened, ReadProjectFileBytes(bytes));
  EXPECT_EQ(std::memcmp(&opened->PostCount, &e.m.PostCount, sizeof e.m.PostCount), 0);
  EXPECT_EQ(std::memcmp(&opened->PostList, &e.m.PostList, sizeof e.m.PostList), 0);
  EXPECT_EQ(std::memcmp(&opened->WallCount, &e.m.WallCount, sizeof e.m.WallCount), 0);
  EXPECT_EQ(std::memcmp(&opened->WallList, &e.m.WallList, sizeof e.m.WallList), 0);
  EXPECT_EQ(std::memcmp(&opened->GableWallList, &e.m.GableWallList, sizeof e.m.GableWallList), 0);
  EXPECT_EQ(std::memcmp(&opened->RoofRectList, &e.m.RoofRectList, sizeof e.m.RoofRectList), 0);
  EXPECT_EQ(std::memcmp(&opened->SlabRectList, &e.m.SlabRectList, sizeof e.m.SlabRectList), 0);
  EXPECT_EQ(std::memcmp(&opened->LiveLoadRectCount, &e.m.LiveLoadRectCount, sizeof e.m.LiveLoadRectCount), 0);
  EXPECT_EQ(std::memcmp(&opened->LiveLoadRectList, &e.m.LiveLoadRectList, sizeof e.m.LiveLoadRectList), 0);
  EXPECT_EQ(opened->RoomNameCount[1], 1);
  EXPECT_EQ(opened->RoomNames[1][1].Name, "居間");
  GatherPlanImages(*opened);
  // Saving the reopened model again must give the same text.
  EXPECT_PRED_FORMAT2(testing::SameText, ProjectFileBytes(*opened), bytes);
}

// The shortest rows the program writes: pieces a trim leaves at 200 % (one
// snap step, 6 plan units, shorter than any new entry) and the smallest
// rectangle. Every one has its ends in order, and the saved file opens.
TEST(ProjectFileRoundTrip, TrimmedPiecesAndTheSmallestEntriesOpen) {
  Editor e;
  e.Zoom(200);
  e.Sheet(1);
  e.Tool(2);
  e.Drag(72, 1260, 288, 1260);
  e.Drag(78, 1260, 282, 1260);  // leaves 72..78 and 282..288
  e.Drag(144, 1260, 144, 1044);
  e.Drag(144, 1254, 144, 1050);  // leaves 1260..1254 and 1050..1044
  e.Sheet(110);
  // Two 200 % steps each way, 12 units: the smallest rectangle the editor accepts.
  e.Drag(36, 1296, 48, 1284);
  ASSERT_EQ(e.m.WallCount[1][DirX], 3);
  ASSERT_EQ(e.m.WallCount[1][DirY], 3);
  // The trimmed pieces keep rows 1 and 2; the Y pieces store the larger y first.
  EXPECT_EQ(B4(e.m.WallList[1][DirX][1]), (Box{72, 1260, 78, 1260}));
  EXPECT_EQ(B4(e.m.WallList[1][DirX][2]), (Box{282, 1260, 288, 1260}));
  EXPECT_EQ(B4(e.m.WallList[1][DirY][1]), (Box{144, 1260, 144, 1254}));
  EXPECT_EQ(B4(e.m.WallList[1][DirY][2]), (Box{144, 1050, 144, 1044}));
  ASSERT_EQ(e.m.RoofRectCount[1], 1);
  EXPECT_EQ(B4(e.m.RoofRectList[1][1]), (Box{36, 1296, 48, 1284}));
  GatherPlanImages(e.m);
  const std::string bytes = ProjectFileBytes(e.m);
  auto opened = std::make_unique<ProjectModel>();
  ResetProjectData(*opened);
  // Loading must not throw on these short rows.
  ASSERT_NO_THROW(LoadProjectFile(*opened, ReadProjectFileBytes(bytes)));
  GatherPlanImages(*opened);
  EXPECT_PRED_FORMAT2(testing::SameText, ProjectFileBytes(*opened), bytes);
}

}  // namespace
}  // namespace clt
