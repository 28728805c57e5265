// Storey load-deformation curves: frames, torsion factor, torsion correction, storey sums, grid.
#include "limit_fixture.h"

namespace clt::testing {
namespace {

using Strings = std::vector<std::string>;

class StoreyCurves : public LimitFixture {
 protected:
  // The torsion terms of storey 1 for X frames: centre Ys, stiffness total,
  // eccentric distance ey, torsion total split over both directions.
  void SetTorsionX(long double c, long double K, long double e, long double KR) {
    m().RigidityCentre[1][DirY] = c;
    m().LineStiffness[1][DirX][205] = K;
    m().EccentricDistance[1][DirY] = e;
    m().Results.Verification.TorsionStiffness[1][DirX][205] = KR / 4;
    m().Results.Verification.TorsionStiffness[1][DirY][127] = KR * 3 / 4;
  }
  // A non-flat frame at coordinate 5.00 (the built-in CLT curves are flat,
  // so the correction only shows on an injected skeleton table).
  void InjectRisingFrame() {
    LimitTextTable& t = v().SkeletonTable[1][DirX];
    t.Reset(401, 18, "-1");
    t.At(1, 1) = "5.00";
    const Strings q = {"100.00", "150.00", "200.00", "240.00", "260.00"};
    for (int i = 0; i < 5; ++i) t.At(1, 12 + i) = q[static_cast<size_t>(i)];
    v().SkeletonRowCount[1][DirX] = 2;
    v().SkeletonTable[1][DirY].Reset(201, 18, "-1");
    v().SkeletonRowCount[1][DirY] = 1;
  }
  Strings FrameRow(int from, int to) {
    Strings out;
    for (int c = from; c <= to; ++c) out.push_back(v().FrameCurveTable[1][DirX].At(1, c));
    return out;
  }
};

TEST_F(StoreyCurves, TorsionFactorFollowsTheFramePositionInMetres) {
  struct Case {
    int gridModule;
    const char* alpha;
  };
  for (const Case& c : {Case{910, "1.25"}, Case{990, "1.30"}, Case{1080, "1.36"}}) {
    m().GridModule = c.gridModule;
    InjectRisingFrame();
    SetTorsionX(2.55L, 100, 0.50L, 400);
    BuildStoreyLoadDeformation(m(), 1);
    EXPECT_EQ(v().FrameCurveTable[1][DirX].At(1, 2), c.alpha) << c.gridModule;
  }
}

TEST_F(StoreyCurves, FactorAboveOneRaisesTheCurveAlongItsNextSegment) {
  InjectRisingFrame();
  SetTorsionX(2.55L, 100, 0.50L, 400);  // alpha 1.25
  BuildStoreyLoadDeformation(m(), 1);
  EXPECT_EQ(FrameRow(8, 13), (Strings{"280.00", "116.67", "160.00", "209.14", "243.24", "263.53"}));
  const LimitTextTable& s = v().StoreyCurveTable[1][DirX];
  EXPECT_EQ(v().StoreyCurveCount[1][DirX], 1);
  EXPECT_EQ(s.At(1, 3), "116.67");
  EXPECT_EQ(s.At(1, 12), "263.53");  // one frame: the storey curve is the frame's
  EXPECT_EQ(Row("StringGrid63", 1, 13),
            (Strings{"X", "Y5.00", "1.25", "116.67", "160.00", "209.14", "243.24", "263.53", "116.67", "160.00",
                     "209.14", "243.24", "263.53"}));
}

TEST_F(StoreyCurves, FactorBelowOneLowersTheCurve) {
  InjectRisingFrame();
  SetTorsionX(6.55L, 100, 0.50L, 400);  // alpha 0.75
  BuildStoreyLoadDeformation(m(), 1);
  EXPECT_EQ(FrameRow(2, 2), Strings{"0.75"});
  EXPECT_EQ(FrameRow(9, 9), Strings{"72.22"});
}

TEST_F(StoreyCurves, NoEccentricityOrNoTorsionalStiffnessLeavesTheFrameUncorrected) {
  InjectRisingFrame();
  SetTorsionX(2.55L, 100, 0, 400);
  BuildStoreyLoadDeformation(m(), 1);
  EXPECT_EQ(FrameRow(2, 2), Strings{"1.00"});
  EXPECT_EQ(FrameRow(9, 13), (Strings{"100.00", "150.00", "200.00", "240.00", "260.00"}));

  // Torsion total 0: the factor stays "0" and the frame is taken as it is.
  InjectRisingFrame();
  SetTorsionX(2.55L, 100, 0.50L, 0);
  BuildStoreyLoadDeformation(m(), 1);
  EXPECT_EQ(FrameRow(2, 2), Strings{"0"});
  EXPECT_EQ(FrameRow(9, 13), (Strings{"100.00", "150.00", "200.00", "240.00", "260.00"}));

  // A factor that rounds to 0.00 is taken as no factor as well.
  InjectRisingFrame();
  SetTorsionX(12.55L, 100, 0.50L, 400);
  BuildStoreyLoadDeformation(m(), 1);
  EXPECT_EQ(StrToFloat(FrameRow(2, 2)[0]), 0);
  EXPECT_EQ(FrameRow(9, 13), (Strings{"100.00", "150.00", "200.00", "240.00", "260.00"}));
}

TEST_F(StoreyCurves, OnlyTheLastRowCarriesTheStoreySum) {
  AddWall(1, DirX, 1116, "外壁(1)", "1.00");
  AddWall(1, DirX, 1080, "外壁(1)", "2.00");
  AddWall(1, DirX, 1044, "外壁(1)", "3.00");
  AddWall(1, DirY, 180, "外壁(1)", "1.82");
  BuildFrameSkeletonCurves(m(), 1);
  BuildStoreyLoadDeformation(m(), 1);
  const LimitTextTable& s = v().StoreyCurveTable[1][DirX];
  EXPECT_EQ(v().StoreyCurveCount[1][DirX], 3);
  EXPECT_EQ(s.At(1, 8), "");
  EXPECT_EQ(s.At(2, 12), "");
  EXPECT_EQ(s.At(3, 8), "90.00");
  EXPECT_EQ(s.At(1, 1), "6.00");  // highest frame first
  EXPECT_EQ(s.At(1, 3), "45.00");

  const char* g = "StringGrid63";
  EXPECT_EQ(m().Results.Grid(g).RowCount(), 3 + 1 + 2);
  EXPECT_EQ(Row(g, 0, 3), (Strings{"方向", "構面", "α"}));
  EXPECT_EQ(Row(g, 3, 2, 7), (Strings{"15.00", "90.00"}));
  EXPECT_EQ(Row(g, 4, 4), (Strings{"Y", "X3.00", "0", "27.30"}));
}

TEST_F(StoreyCurves, ElementRowsAndTheEmptyRowNeverBecomeFrames) {
  AddWall(1, DirX, 1116, "外壁(1)", "1.00");
  AddWall(1, DirX, 1116, "外壁(1)", "2.00", 216);
  BuildFrameSkeletonCurves(m(), 1);
  BuildStoreyLoadDeformation(m(), 1);
  EXPECT_EQ(v().FrameCurveCount[1][DirX], 1);
  EXPECT_EQ(v().FrameCurveCount[1][DirY], 0);
  EXPECT_EQ(v().StoreyCurveTable[1][DirY].At(0, 8), "0");
}

}  // namespace
}  // namespace clt::testing
