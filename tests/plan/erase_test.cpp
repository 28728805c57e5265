#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "plan/PlanErase.h"
#include "model/ProjectModel.h"

namespace clt {
namespace {

using Row = std::array<int, 7>;
Row R(const TWallRec& r) { return {r.X1, r.Y1, r.X2, r.Y2, r.Kind, r.Sub, r.Mark}; }
Row R(const TPlanRect& r) { return {r.X1, r.Y1, r.X2, r.Y2, r.Kind, r.Axis, r.Spare}; }

class Erase : public ::testing::Test {
 protected:
  std::unique_ptr<ProjectModel> m = std::make_unique<ProjectModel>();
  void Post(int storey, int x, int y) { m->PostList[storey][++m->PostCount[storey]] = {x, y, 3, 11, 12, 13}; }
  void Room(int storey, int x, int y, const char* name) {
    m->RoomNames[storey][++m->RoomNameCount[storey]] = {std::to_string(x), std::to_string(y), name};
  }
  void Wall(Dir d, TWallRec r) { m->WallList[1][d][++m->WallCount[1][d]] = r; }
};

TEST_F(Erase, PostsOnlyAtTheVeryPointSparesStayWithTheirRow) {
  Post(1, 72, 1260);
  Post(1, 90, 1260);
  Post(1, 72, 1260);
  m->PostList[1][2].Spare1 = 99;
  EXPECT_EQ(DeleteEntriesAt(*m, EraseLayer::Post, 1, 72, 1242), 0);
  EXPECT_EQ(DeleteEntriesAt(*m, EraseLayer::Post, 2, 72, 1260), 0);
  EXPECT_EQ(DeleteEntriesAt(*m, EraseLayer::Post, 1, 72, 1260), 2);
  EXPECT_EQ(m->PostCount[1], 1);
  EXPECT_EQ(m->PostList[1][1].X, 90);
  EXPECT_EQ(m->PostList[1][1].Spare1, 11);  // spares are not moved
  EXPECT_EQ(m->PostList[1][2].X, 0);
  EXPECT_EQ(m->PostList[1][2].Spare1, 99);
}

TEST_F(Erase, RoomNamesWithinEightUnitsInclusive) {
  Room(1, 180, 360, "居間");
  Room(1, 360, 360, "台所");
  Room(1, 500, 500, "浴室");
  EXPECT_EQ(DeleteEntriesAt(*m, EraseLayer::RoomName, 1, 189, 360), 0);
  EXPECT_EQ(DeleteEntriesAt(*m, EraseLayer::RoomName, 1, 188, 352), 1);
  ASSERT_EQ(m->RoomNameCount[1], 2);
  EXPECT_EQ(m->RoomNames[1][1].Name, "台所");
  EXPECT_EQ(m->RoomNames[1][2].Name, "浴室");
  EXPECT_EQ(m->RoomNames[1][3].XText, "0");
  EXPECT_EQ(m->RoomNames[1][3].Name, "");
}

TEST_F(Erase, DamagedRoomNameIsKept) {
  Room(2, 180, 360, "居間");
  m->RoomNames[2][1].XText = "18x";
  Room(2, 180, 360, "台所");
  EXPECT_EQ(DeleteEntriesAt(*m, EraseLayer::RoomName, 2, 180, 360), 1);
  EXPECT_EQ(m->RoomNameCount[2], 1);
  EXPECT_EQ(m->RoomNames[2][1].Name, "居間");
}

TEST_F(Erase, WallsCloseUpWithMarkMovingAndClearedRowMarked) {
  for (int i = 0; i < 5; ++i) Wall(DirX, {72, 1260 - 36 * i, 180, 1260 - 36 * i, 1, 1, 10 + i});
  EXPECT_EQ(DeleteEntriesAt(*m, EraseLayer::Wall, 1, 108, 1188), 1);  // row 3
  EXPECT_EQ(m->WallCount[1][DirX], 4);
  EXPECT_EQ(R(m->WallList[1][DirX][3]), (Row{72, 1152, 180, 1152, 1, 1, 13}));
  EXPECT_EQ(R(m->WallList[1][DirX][4]), (Row{72, 1116, 180, 1116, 1, 1, 14}));
  EXPECT_EQ(R(m->WallList[1][DirX][5]), (Row{0, 0, 0, 0, 0, 0, 1}));
}

// Files saved after an erase carry Mark 1 in every unused row of both
// directions, whatever the rows held before.
TEST_F(Erase, EveryRowAboveTheCountIsClearedWithMarkInBothDirections) {
  for (int i = 0; i < 3; ++i) Wall(DirX, {72, 1260 - 36 * i, 180, 1260 - 36 * i, 1, 1, 0});
  Wall(DirY, {180, 360, 180, 324, 1, 1, 0});
  m->WallList[1][DirX][60].Mark = 0;
  m->WallList[1][DirY][kWallRows].Mark = 7;
  EXPECT_EQ(DeleteEntriesAt(*m, EraseLayer::Wall, 1, 108, 1260), 1);
  for (int i = 3; i <= kWallRows; ++i)
    ASSERT_EQ(R(m->WallList[1][DirX][i]), (Row{0, 0, 0, 0, 0, 0, 1})) << "X row " << i;
  EXPECT_EQ(m->WallList[1][DirY][1].Mark, 0);
  for (int i = 2; i <= kWallRows; ++i)
    ASSERT_EQ(R(m->WallList[1][DirY][i]), (Row{0, 0, 0, 0, 0, 0, 1})) << "Y row " << i;
  EXPECT_EQ(m->WallList[2][DirX][5].Mark, 0);  // other storeys untouched
}

// The close-up reaches the last row only through a vacant row before it.
TEST_F(Erase, LastRowKeptWhenTheRowBeforeHoldsAnEntry) {
  for (int i = 0; i < kWallRows - 1; ++i) Wall(DirX, {72, 1260, 108, 1260, 1, 1, 0});
  m->WallList[1][DirX][kWallRows].Mark = 0;
  EXPECT_EQ(DeleteEntriesAt(*m, EraseLayer::Wall, 1, 500, 36), 0);
  EXPECT_EQ(m->WallCount[1][DirX], kWallRows - 1);
  EXPECT_EQ(m->WallList[1][DirX][kWallRows].Mark, 0);
  EXPECT_EQ(DeleteEntriesAt(*m, EraseLayer::Wall, 1, 90, 1260), kWallRows - 1);
  EXPECT_EQ(m->WallList[1][DirX][kWallRows].Mark, 1);
}

// The close-up's passes carry the last row of a table left without entries
// to its front: row 1 ends as that row stood, every row behind it cleared.
TEST_F(Erase, AnEmptiedTableTakesItsLastRowToTheFront) {
  Wall(DirX, {72, 1260, 180, 1260, 1, 1, 0});
  m->WallList[1][DirX][kWallRows].Mark = 0;
  m->WallList[1][DirY][kWallRows].Mark = 5;  // a table empty already
  EXPECT_EQ(DeleteEntriesAt(*m, EraseLayer::Wall, 1, 108, 1260), 1);
  EXPECT_EQ(R(m->WallList[1][DirX][1]), (Row{0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(m->WallList[1][DirY][1].Mark, 5);
  for (Dir d : {DirX, DirY})
    for (int i = 2; i <= kWallRows; ++i) ASSERT_EQ(m->WallList[1][d][i].Mark, 1) << d << " row " << i;

  Room(1, 180, 360, "居間");
  EXPECT_EQ(DeleteEntriesAt(*m, EraseLayer::RoomName, 1, 180, 360), 1);
  EXPECT_EQ(m->RoomNames[1][1], (TRoomNameRec{"0", "0", "0"}));  // row 50 as reset left it
  EXPECT_EQ(m->RoomNames[1][2], (TRoomNameRec{"0", "0", ""}));

  // A full table whose last row is hit brings that row, cleared, forward.
  for (int i = 0; i < kWallRows; ++i) m->WallList[1][DirX][i + 1] = {72, 1260, 108, 1260, 1, 1, 0};
  m->WallCount[1][DirX] = kWallRows;
  EXPECT_EQ(DeleteEntriesAt(*m, EraseLayer::Wall, 1, 90, 1260), kWallRows);
  EXPECT_EQ(R(m->WallList[1][DirX][1]), (Row{0, 0, 0, 0, 0, 0, 1}));

  // So does a stale entry behind the count: it is no entry.
  m->OpeningList[1][DirY][kOpeningRows] = {180, 360, 180, 324, 1, 1, 0};
  DeleteEntriesAt(*m, EraseLayer::Opening, 1, 500, 36);
  EXPECT_EQ(R(m->OpeningList[1][DirY][1]), (Row{0, 0, 0, 0, 0, 0, 1}));
}

TEST_F(Erase, EndPointsBelongToSegmentsAndCrossingWallsGoTogether) {
  Wall(DirX, {72, 324, 180, 324, 1, 1, 0});
  Wall(DirX, {180, 324, 288, 324, 1, 1, 0});
  Wall(DirY, {180, 360, 180, 324, 1, 1, 0});
  Wall(DirY, {216, 360, 216, 288, 1, 1, 0});
  EXPECT_EQ(DeleteEntriesAt(*m, EraseLayer::Opening, 1, 180, 324), 0);  // other layer
  EXPECT_EQ(DeleteEntriesAt(*m, EraseLayer::Wall, 1, 180, 324), 3);
  EXPECT_EQ(m->WallCount[1][DirX], 0);
  EXPECT_EQ(m->WallCount[1][DirY], 1);
  EXPECT_EQ(m->WallList[1][DirY][1].X1, 216);
}

// A stale row behind the count (a damaged file can leave one) is no entry: it
// is neither hit nor counted, and the count stays equal to the rows in use.
TEST_F(Erase, RowsBehindTheCountAreNoEntries) {
  Wall(DirX, {72, 324, 180, 324, 1, 1, 0});
  Wall(DirX, {72, 360, 180, 360, 1, 1, 0});
  m->WallList[1][DirX][3] = {72, 324, 288, 324, 1, 1, 0};
  EXPECT_EQ(DeleteEntriesAt(*m, EraseLayer::Wall, 1, 108, 324), 1);
  EXPECT_EQ(m->WallCount[1][DirX], 1);
  EXPECT_EQ(m->WallList[1][DirX][1].Y1, 360);
}

TEST_F(Erase, RectanglesEdgesIncludedKindsAndSpareKeptRightly) {
  auto& roof = m->RoofRectList[2];
  roof[1] = {180, 720, 360, 540, 8, 0, 21};
  roof[2] = {360, 720, 540, 540, 10, 0, 22};   // shares the edge x = 360
  roof[3] = {396, 684, 504, 576, 7, 0, 23};
  m->RoofRectCount[2] = 3;
  EXPECT_EQ(DeleteEntriesAt(*m, EraseLayer::RoofRect, 2, 360, 612), 2);
  EXPECT_EQ(m->RoofRectCount[2], 1);
  EXPECT_EQ(R(roof[1]), (Row{396, 684, 504, 576, 7, 0, 21}));  // Spare stays with row 1
  EXPECT_EQ(R(roof[3]), (Row{0, 0, 0, 0, 0, 0, 23}));

  auto& live = m->LiveLoadRectList[1];
  live[1] = {180, 720, 360, 540, 3, 0, 31};
  live[2] = {396, 720, 540, 540, 4, 0, 32};
  m->LiveLoadRectCount[1] = 2;
  EXPECT_EQ(DeleteEntriesAt(*m, EraseLayer::LiveLoadRect, 1, 216, 612), 1);
  EXPECT_EQ(R(live[1]), (Row{396, 720, 540, 540, 4, 0, 32}));  // all seven move
  EXPECT_EQ(R(live[2]), (Row{0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(Erase, SlabDeepInTheTable) {
  auto& slab = m->SlabRectList[1];
  for (int i = 1; i <= 40; ++i) slab[i] = {36 + 18 * (i - 1), 1296, 54 + 18 * (i - 1), 1278, 1, 2, 0};
  m->SlabRectCount[1] = 40;
  EXPECT_EQ(DeleteEntriesAt(*m, EraseLayer::SlabRect, 1, 36 + 18 * 34 + 9, 1287), 1);
  EXPECT_EQ(m->SlabRectCount[1], 39);
  EXPECT_EQ(slab[35].X1, 36 + 18 * 35);
  EXPECT_EQ(slab[39].X1, 36 + 18 * 39);
  EXPECT_EQ(slab[40].X1, 0);
}

}  // namespace
}  // namespace clt
