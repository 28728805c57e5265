// Stiffness moments per frame line, the rigidity plan's texts and dimension
// lines, and the centre of rigidity.
#include "verification/plan_balance_fixture.h"

namespace clt::testing {
namespace {

using Op = RecordingCanvas::Op;

// Fixture that lays out two X frame lines and two Y frame lines with known stiffness on one
// storey, so a case can fill storey 2 while storey 1 stays empty.
class RigidityTest : public PlanBalanceTest {
 protected:
  // X line 174 (y 1080) and the origin line Y0 (204); Y line 37 (x 288) and
  // the origin line X0 (1).
  void FourLines(int storey) {
    // 1000.4 rather than a whole number, so the moment comes out differently depending on whether
    // it is taken before or after the stiffness is rounded.
    Line(storey, DirX, 174, 1000.4L);
    Line(storey, DirX, 204, 500);
    Line(storey, DirY, 37, 1000);
    Line(storey, DirY, 1, 800);
  }
};

TEST_F(RigidityTest, CoordinatesAndMomentsFromTheUnroundedStiffnessWhichIsThenRounded) {
  FourLines(1);
  CalcRigidityMoments(m(), 1);
  EXPECT_EQ(Cents(v().FrameLineCoord[1][DirX][174]), "4.55");
  EXPECT_EQ(v().StiffnessMoment[1][DirX][174], 4552.0L);  // 1000.4 x 4.55 = 4551.82
  EXPECT_EQ(v().FrameLineCoord[1][DirX][204], 0.0L);
  EXPECT_EQ(v().StiffnessMoment[1][DirX][205], 4552.0L);
  EXPECT_EQ(v().FrameLineCoord[1][DirX][205], 0.0L);
  EXPECT_EQ(Cents(v().FrameLineCoord[1][DirY][37]), "5.46");
  EXPECT_EQ(Cents(v().FrameLineCoord[1][DirY][127]), "5.46");  // sum of the coordinates
  EXPECT_EQ(v().StiffnessMoment[1][DirY][127], 5460.0L);
  // After the pass the stored stiffness is rounded, 1000.4 to 1000, and the X total in slot 205
  // becomes 1000 + 500 = 1500.
  EXPECT_EQ(m().LineStiffness[1][DirX][174], 1000.0L);
  EXPECT_EQ(m().LineStiffness[1][DirX][205], 1500.0L);
  // A second run over whole stiffnesses changes nothing.
  CalcRigidityMoments(m(), 1);
  EXPECT_EQ(v().StiffnessMoment[1][DirX][205], 4550.0L);  // 1000 x 4.55
}

struct TextCase {
  int storey, x, y;
  const char* text;
};

// Each case names a storey and a canvas point and expects the one text drawn there.
class RigidityTextTest : public RigidityTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(RigidityTextTest, ValueTextsFallIntoTheirColumnsAndRows) {
  const TextCase& t = GetParam();
  // Two storeys, so the storey-2 cases are drawn as an upper storey.
  m().StoreyCount = 2;
  FourLines(t.storey);
  CalcRigidityMoments(m(), t.storey);
  RecordingCanvas c;
  DrawRigidityMarks(c, m(), t.storey);
  EXPECT_EQ(TextAt(c, t.x, t.y), t.text);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, RigidityTextTest,
    ::testing::Values(TextCase{1, 944, 1380, "4.55"}, TextCase{1, 1022, 1380, "4552"}, TextCase{1, 868, 1380, "1000"},
                      // the origin lines: coordinate and moment written as zero
                      TextCase{1, 944, 1560, "0.00"}, TextCase{1, 1022, 1560, "0"}, TextCase{1, 868, 1560, "500"},
                      TextCase{1, 976, 1578, "0.00"}, TextCase{1, 1054, 1578, "4552"}, TextCase{1, 896, 1578, "1500"},
                      // Y line 37: r = 5
                      TextCase{1, 288, 100, "5460"}, TextCase{1, 288, 184, "5.46"}, TextCase{1, 288, 268, "1000"},
                      TextCase{1, 72, 184, "0.00"}, TextCase{1, 840, 45, "5460"}, TextCase{1, 840, 129, "5.46"},
                      TextCase{1, 840, 279, "1800"}, TextCase{2, 840, 213, "1800"}, TextCase{2, 840, 279, "<none>"}));

// Both storeys get the same lines, yet storey 1's texts have a clear brush and storey 2's a solid
// silver one, and storey 2's Y dimension text is expected as "0" where storey 1 has "5.46".
TEST_F(RigidityTest, UpperStoreysWriteTheirValuesOnSilver) {
  m().StoreyCount = 2;
  FourLines(1);
  FourLines(2);
  CalcRigidityMoments(m(), 1);
  CalcRigidityMoments(m(), 2);
  RecordingCanvas one, two;
  DrawRigidityMarks(one, m(), 1);
  DrawRigidityMarks(two, m(), 2);
  EXPECT_EQ(one.FindText("4.55")->brush.Style, BrushStyle::Clear);
  EXPECT_EQ(two.FindText("4.55")->brush, (TBrush{colors::clSilver, BrushStyle::Solid}));
  EXPECT_EQ(v().RigidityDimText[1][DirY][127], "5.46");
  EXPECT_EQ(v().RigidityDimText[2][DirY][127], "0");
}

// Only the lines off the origin, X 174 and Y 37, get a dimension line, so two Line ops; four
// ellipses are expected.
TEST_F(RigidityTest, OneDimensionLinePerLineAwayFromTheOrigin) {
  FourLines(1);
  CalcRigidityMoments(m(), 1);
  RecordingCanvas c;
  DrawRigidityMarks(c, m(), 1);
  EXPECT_EQ(c.Count(Op::Line), 2u);
  EXPECT_EQ(c.CountLines({72, 450}, {288, 450}), 1u);  // PlanMinY 180 + 288 - 18
  EXPECT_EQ(TextAt(c, 182, 446), "5.46");
  EXPECT_EQ(c.CountLines({756, 1566}, {756, 1386}), 1u);  // PlanMaxX 720 + 36
  EXPECT_EQ(TextAt(c, 738, 1478), "4.55");
  EXPECT_EQ(c.Count(Op::Ellipse), 4u);
}

// The three wall rows at y 36, 636 and 936 fill dimension slots 1 and 2 from 636 and 936; slot 3
// stays 0.
TEST_F(RigidityTest, DimensionsPairWithTheirOwnLineWhateverTheWallTableHolds) {
  // A wall on the top grid line closes a row of its own before the others.
  WallRow(1, DirX, 72, 36);
  WallRow(1, DirX, 72, 636);
  WallRow(1, DirX, 72, 936);
  Line(1, DirX, 100, 1000);
  Line(1, DirX, 150, 1000);
  CalcRigidityMoments(m(), 1);
  EXPECT_EQ(v().RigidityWallPos[1][DirX][1], 636 + 306);
  EXPECT_EQ(v().RigidityDimText[1][DirX][1], "15.77");
  EXPECT_EQ(v().RigidityWallPos[1][DirX][2], 936 + 306);
  EXPECT_EQ(v().RigidityDimText[1][DirX][2], "8.19");
  EXPECT_EQ(v().RigidityWallPos[1][DirX][3], 0);
}

// Both storeys get the same two Y lines with PlanMinY 36; only storey 1 shows its first Y
// dimension, and neither shows the second.
TEST_F(RigidityTest, AtTheTopGridLineOnlyStoreyOneDrawsItsFirstYDimension) {
  m().StoreyCount = 2;
  for (int s : {1, 2}) {
    plan().PlanMinY[s] = 36;
    Line(s, DirY, 37, 1000);
    Line(s, DirY, 49, 1000);
    CalcRigidityMoments(m(), s);
  }
  EXPECT_TRUE(v().RigidityDimShown[1][DirY][1]);  // canvas y 306
  EXPECT_FALSE(v().RigidityDimShown[1][DirY][2]);
  EXPECT_FALSE(v().RigidityDimShown[2][DirY][1]);
}

TEST_F(RigidityTest, CentreOfRigidityAndItsPlanPosition) {
  FourLines(1);
  CalcRigidityMoments(m(), 1);
  CalcRigidityCentre(m(), 1);
  EXPECT_EQ(Cents(m().RigidityCentre[1][DirX]), "3.03");  // 5460 / 1800
  EXPECT_EQ(Cents(m().RigidityCentre[1][DirY]), "3.03");  // 4552 / 1500
  EXPECT_EQ(m().RigidityCentrePixel[1][DirX], 192);
  EXPECT_EQ(m().RigidityCentrePixel[1][DirY], 1140);
  RecordingCanvas c;
  DrawTorsionMarks(c, m(), 1);
  // One red ellipse marks the centre of rigidity on the torsion plan.
  EXPECT_EQ(c.Count(Op::Ellipse, colors::clRed), 1u);
  ASSERT_NE(c.FindText("剛"), nullptr);
  EXPECT_EQ(c.FindText("剛")->pts[0], (TPoint{187, 1428}));
}

// Stiffness in Y only: the X centre and its pixel stay 0 and no red ellipse is drawn.
TEST_F(RigidityTest, NoCentreWithoutStiffnessInBothDirections) {
  Line(1, DirY, 37, 1000);
  CalcRigidityMoments(m(), 1);
  CalcRigidityCentre(m(), 1);
  EXPECT_EQ(m().RigidityCentre[1][DirX], 0.0L);
  EXPECT_EQ(m().RigidityCentrePixel[1][DirX], 0);
  RecordingCanvas c;
  DrawTorsionMarks(c, m(), 1);
  EXPECT_EQ(c.Count(Op::Ellipse, colors::clRed), 0u);
}

TEST_F(RigidityTest, WallsOnlyOnTheOriginLinePutTheCentreOnIt) {
  Line(1, DirY, 1, 1000);
  Line(1, DirX, 174, 1000);
  CalcRigidityMoments(m(), 1);
  CalcRigidityCentre(m(), 1);
  EXPECT_EQ(Cents(m().RigidityCentre[1][DirX]), "0.00");
  EXPECT_EQ(m().RigidityCentrePixel[1][DirX], 72);
}

}  // namespace
}  // namespace clt::testing
