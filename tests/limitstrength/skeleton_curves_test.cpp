// Frame skeleton curves: elements from the CLT walls, their order by frame line, frame sums, grid.
#include "limit_fixture.h"

namespace clt::testing {
namespace {

using Strings = std::vector<std::string>;

class SkeletonCurves : public LimitFixture {
 protected:
  const LimitTextTable& Skeleton(int dir) { return v().SkeletonTable[1][dir]; }
  Strings SkeletonRow(int dir, int row, int from, int to) {
    Strings out;
    for (int c = from; c <= to; ++c) out.push_back(Skeleton(dir).At(row, c));
    return out;
  }
};

TEST_F(SkeletonCurves, TwoWallsOnOneFrameShowTheSumOnTheFramesLastRow) {
  AddWall(1, DirX, 1116, "外壁(1)", "2.73");  // frame 4.00
  AddWall(1, DirX, 1116, "外壁(1)", "1.82", 216);
  AddWall(1, DirX, 1080, "内壁(1)", "0.91");  // frame 5.00
  BuildFrameSkeletonCurves(m(), 1);

  EXPECT_EQ(v().SkeletonRowCount[1][DirX], 4);
  EXPECT_EQ(v().FrameWallCount[1][DirX], 3);
  // Highest frame first; the last row of the X table stays all "-1".
  EXPECT_EQ(SkeletonRow(DirX, 1, 0, 16),
            (Strings{"X", "5.00", "内1", "無開口", "0.91", "1.0", "1.0", "13.65", "13.65", "13.65", "13.65", "13.65",
                     "13.65", "13.65", "13.65", "13.65", "13.65"}));
  // The exchange sort puts the second wall of frame 4.00 before the first.
  EXPECT_EQ(SkeletonRow(DirX, 2, 4, 16),
            (Strings{"1.82", "1.0", "1.0", "27.30", "27.30", "27.30", "27.30", "27.30", "0", "0", "0", "0", "0"}));
  EXPECT_EQ(SkeletonRow(DirX, 3, 4, 16), (Strings{"2.73", "1.0", "1.0", "40.95", "40.95", "40.95", "40.95", "40.95",
                                                  "68.25", "68.25", "68.25", "68.25", "68.25"}));
  EXPECT_EQ(SkeletonRow(DirX, 4, 0, 17), Strings(18, "-1"));

  // Grid: headings, frames named by "Y", the non-final frame cells empty.
  const char* g = "StringGrid61";
  EXPECT_EQ(m().Results.Grid(g).ColCount(), 17);
  EXPECT_EQ(m().Results.Grid(g).RowCount(), 4 + 1 + 1);
  EXPECT_EQ(m().Results.Grid(g).FixedCols, 0);
  EXPECT_EQ(m().Results.Grid(g).DefaultRowHeight, 18);
  EXPECT_EQ(Row(g, 0, 17), (Strings{"方向", "構面", "仕様", "タイプ", "長さ", "開口", "低減", "1/200", "1/120",
                                     "1/60", "1/30", "1/15", "1/200", "1/120", "1/60", "1/30", "1/15"}));
  EXPECT_EQ(Row(g, 2, 7), (Strings{"X", "Y4.00", "外1", "無開口", "1.82", "1.0", "1.0"}));
  EXPECT_EQ(Row(g, 2, 5, 12), Strings(5, ""));
  EXPECT_EQ(Row(g, 3, 5, 12), Strings(5, "68.25"));
  EXPECT_EQ(Row(g, 4, 17), Strings(17, ""));  // no Y elements: nothing after the X rows
}

TEST_F(SkeletonCurves, TheExchangeSortLeavesEqualFramesInItsOwnOrder) {
  // X coordinates [4a, 4b, 5]: the exchange sort ends with [5, 4b, 4a].
  AddWall(1, DirX, 1116, "外壁(1)", "1.00");
  AddWall(1, DirX, 1116, "外壁(1)", "2.00", 216);
  AddWall(1, DirX, 1080, "外壁(1)", "3.00");
  BuildFrameSkeletonCurves(m(), 1);
  EXPECT_EQ(Skeleton(DirX).At(1, 4), "3.00");
  EXPECT_EQ(Skeleton(DirX).At(2, 4), "2.00");
  EXPECT_EQ(Skeleton(DirX).At(3, 4), "1.00");

  // Y coordinates [3a, 3b] and the empty row: the empty row's -1 moves first
  // and the two walls of the frame end reversed, [-1, 3b, 3a].
  AddWall(1, DirY, 180, "外壁(1)", "1.00");
  AddWall(1, DirY, 180, "外壁(1)", "2.00", 1188);
  BuildFrameSkeletonCurves(m(), 1);
  EXPECT_EQ(Skeleton(DirY).At(1, 1), "-1");
  EXPECT_EQ(Skeleton(DirY).At(2, 4), "2.00");
  EXPECT_EQ(Skeleton(DirY).At(3, 4), "1.00");
  EXPECT_EQ(Row("StringGrid61", 4, 5), (Strings{"Y", "X3.00", "外1", "無開口", "2.00"}));
}

TEST_F(SkeletonCurves, YFramesAscendAfterTheEmptyRowAndFollowTheXRowsInTheGrid) {
  AddWall(1, DirX, 1116, "外壁(1)", "2.73");
  AddWall(1, DirY, 180, "外壁(1)", "1.82");  // frame 3.00
  AddWall(1, DirY, 72, "外壁(1)", "0.91");   // frame 0.00
  BuildFrameSkeletonCurves(m(), 1);

  EXPECT_EQ(v().SkeletonRowCount[1][DirY], 3);
  EXPECT_EQ(Skeleton(DirY).At(1, 1), "-1");
  EXPECT_EQ(Skeleton(DirY).At(2, 1), "0.00");
  EXPECT_EQ(Skeleton(DirY).At(3, 1), "3.00");
  const char* g = "StringGrid61";
  EXPECT_EQ(Row(g, 1, 2), (Strings{"X", "Y4.00"}));
  EXPECT_EQ(Row(g, 2, 2), (Strings{"Y", "X0.00"}));
  EXPECT_EQ(Row(g, 3, 2), (Strings{"Y", "X3.00"}));
  EXPECT_EQ(Cell(g, 16, 3), "27.30");
}

TEST_F(SkeletonCurves, WithoutXWallsTheYRowsFollowTheHeading) {
  AddWall(1, DirY, 180, "外壁(1)", "1.82");
  BuildFrameSkeletonCurves(m(), 1);
  EXPECT_EQ(v().SkeletonRowCount[1][DirX], 1);
  EXPECT_EQ(Row("StringGrid61", 1, 2), (Strings{"Y", "X3.00"}));
}

// Exterior walls take the exterior CLT choice (slot 46), interior walls the
// interior one (slot 52), as the wall tables of the moderate-earthquake
// evaluation do.
TEST_F(SkeletonCurves, EachCltWallTakesTheCltChoiceOfItsKind) {
  m().GeneralItems[46] = "1";
  m().GeneralItems[52] = "2";
  AddWall(1, DirX, 1116, "外壁(1)", "2.73");
  AddWall(1, DirX, 1080, "内壁(1)", "2.73");
  BuildFrameSkeletonCurves(m(), 1);
  EXPECT_EQ(Skeleton(DirX).At(1, 7), "122.85");  // interior: 45.0 x 2.73
  EXPECT_EQ(Skeleton(DirX).At(2, 7), "81.90");   // exterior: 30.0 x 2.73
}

TEST_F(SkeletonCurves, OtherWallsAndEmptyRowsGiveNoElement) {
  AddWall(1, DirX, 1116, "外壁(2)", "2.73");
  AddWall(1, DirX, 0, "外壁(1)", "2.73");  // Y1 "0": no wall in the row
  AddWall(1, DirX, 1080, "外壁(1)", "1.00");
  BuildFrameSkeletonCurves(m(), 1);
  EXPECT_EQ(v().SkeletonRowCount[1][DirX], 2);
  EXPECT_EQ(v().FrameWallTable[1][DirX].At(1, 2), "0");
  EXPECT_EQ(v().FrameWallTable[1][DirX].At(2, 0), "0");
  EXPECT_EQ(Skeleton(DirX).At(1, 4), "1.00");
}

TEST_F(SkeletonCurves, AnUnknownCltChoiceLeavesTheStrengthsAtMinusOne) {
  m().GeneralItems[46] = "-1";
  AddWall(1, DirX, 1116, "外壁(1)", "2.73");
  BuildFrameSkeletonCurves(m(), 1);
  EXPECT_EQ(SkeletonRow(DirX, 1, 7, 16), Strings(10, "-1"));
  BuildStoreyLoadDeformation(m(), 1);
  EXPECT_EQ(v().FrameCurveCount[1][DirX], 0);
}

TEST_F(SkeletonCurves, StoreyTwoHeadsItsLengthColumnAndNeedsTwoStoreys) {
  AddWall(2, DirX, 1116, "外壁(1)", "2.73");
  BuildFrameSkeletonCurves(m(), 2);  // one-storey project: tables reset, nothing built
  EXPECT_EQ(v().SkeletonRowCount[2][DirX], 0);
  EXPECT_EQ(m().Results.FindGrid("StringGrid62"), nullptr);

  m().StoreyCount = 2;
  BuildFrameSkeletonCurves(m(), 2);
  EXPECT_EQ(v().SkeletonRowCount[2][DirX], 2);
  EXPECT_EQ(Cell("StringGrid62", 4, 0), "有効長");
}

TEST_F(SkeletonCurves, ThreeStoreysResetTheTablesAndLeaveTheGrid) {
  AddWall(1, DirX, 1116, "外壁(1)", "2.73");
  BuildFrameSkeletonCurves(m(), 1);
  m().StoreyCount = 3;
  BuildFrameSkeletonCurves(m(), 1);
  EXPECT_EQ(v().SkeletonRowCount[1][DirX], 0);
  EXPECT_EQ(Skeleton(DirX).At(1, 1), "-1");
  EXPECT_EQ(Cell("StringGrid61", 1, 1), "Y4.00");
}

}  // namespace
}  // namespace clt::testing
