// Torsional stiffness: distances from the centre of rigidity, terms and
// totals per storey variant, and the torsion plan's dimension lines.
#include "verification/plan_balance_fixture.h"

namespace clt::testing {
namespace {

using Op = RecordingCanvas::Op;

class TorsionTest : public PlanBalanceTest {};

TEST_F(TorsionTest, StoreyOneKeepsYTermsToCentsTheUpperStoreysWhole) {
  m().StoreyCount = 2;
  for (int s : {1, 2}) {
    Line(s, DirY, 19, 1800);  // x 180: 2.73 m from a centre on grid line X0
    CalcTorsionalStiffness(m(), s);
  }
  EXPECT_EQ(Cents(v().TorsionArm[1][DirY][19]), "2.73");
  EXPECT_EQ(Cents(v().TorsionStiffness[1][DirY][19]), "13415.22");
  EXPECT_EQ(Cents(v().TorsionStiffness[1][DirY][127]), "13415.22");
  EXPECT_EQ(Cents(v().TorsionStiffness[2][DirY][19]), "13415.00");
  EXPECT_EQ(Cents(v().TorsionStiffness[2][DirY][127]), "13415.00");
  RecordingCanvas c;
  DrawTorsionMarks(c, m(), 1);
  // Storey 1 keeps cents in the value but draws the term as a whole number.
  EXPECT_EQ(TextAt(c, 180, 129 + 11 * 5), "2.73");
  EXPECT_EQ(TextAt(c, 180, 45 + 11 * 5), "13415");
}

TEST_F(TorsionTest, EveryXLineGetsItsDistanceOnlyLinesWithStiffnessATerm) {
  m().RigidityCentre[1][DirY] = 1.82L;  // plan y 1188, line 192
  Line(1, DirX, 174, 1000);
  CalcTorsionalStiffness(m(), 1);
  EXPECT_EQ(Cents(v().TorsionArm[1][DirX][204]), "1.82");
  EXPECT_EQ(v().TorsionStiffness[1][DirX][204], 0.0L);
  EXPECT_EQ(Cents(v().TorsionArm[1][DirX][174]), "2.73");
  EXPECT_EQ(v().TorsionStiffness[1][DirX][174], 7453.0L);  // 1000 x 7.4529
  EXPECT_EQ(v().TorsionStiffness[1][DirX][205], 7453.0L);
  EXPECT_EQ(v().TorsionArm[1][DirY][10], 0.0L);
}

TEST_F(TorsionTest, ALineThroughTheCentreShowsOnlyItsStiffnessInStoreyOne) {
  m().StoreyCount = 2;
  for (int s : {1, 2}) {
    m().RigidityCentre[s][DirY] = 1.82L;
    Line(s, DirX, 192, 1000);
    CalcTorsionalStiffness(m(), s);
  }
  RecordingCanvas one, two;
  DrawTorsionMarks(one, m(), 1);
  DrawTorsionMarks(two, m(), 2);
  // 6 × 192 + 336 = 1488.
  const int y = 6 * 192 + 336;
  EXPECT_EQ(TextAt(one, 944, y), "<none>");
  EXPECT_EQ(TextAt(one, 868, y), "1000");
  EXPECT_EQ(TextAt(one, 868, 1578), "1000");
  EXPECT_EQ(TextAt(two, 944, y), "0.00");
  EXPECT_EQ(TextAt(two, 1022, y), "0");
  EXPECT_EQ(TextAt(two, 900, 1578), "1000");
}

struct TorsionTextCase {
  int storey, x, y;
  const char* text;
};
class TorsionTextTest : public TorsionTest, public ::testing::WithParamInterface<TorsionTextCase> {};

// Centre on grid lines X0 and Y0; X line 173 (odd, canvas y 1374) and Y
// line 19 (x 180, r = 5), each with its stiffness.
TEST_P(TorsionTextTest, ValueTextsFallIntoTheirColumnsAndRows) {
  const TorsionTextCase& t = GetParam();
  m().StoreyCount = 2;
  Line(t.storey, DirX, 173, 1000);
  Line(t.storey, DirY, 19, 1800);
  CalcTorsionalStiffness(m(), t.storey);
  RecordingCanvas c;
  DrawTorsionMarks(c, m(), t.storey);
  EXPECT_EQ(TextAt(c, t.x, t.y), t.text);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, TorsionTextTest,
    ::testing::Values(TorsionTextCase{1, 976, 1374, "4.70"}, TorsionTextCase{1, 1054, 1374, "22090"},
                      TorsionTextCase{1, 900, 1374, "1000"}, TorsionTextCase{1, 976, 1578, "0.00"},
                      TorsionTextCase{1, 1054, 1578, "22090"}, TorsionTextCase{1, 868, 1578, "1000"},
                      TorsionTextCase{2, 900, 1578, "1000"}, TorsionTextCase{1, 180, 184, "2.73"},
                      TorsionTextCase{1, 180, 100, "13415"}, TorsionTextCase{1, 180, 268, "1800"},
                      TorsionTextCase{1, 828, 129, "0.00"}, TorsionTextCase{1, 828, 45, "13415"},
                      TorsionTextCase{1, 828, 213, "1800"}));

struct LabelCase {
  int centre, left;
};
class TorsionLabelTest : public TorsionTest, public ::testing::WithParamInterface<LabelCase> {};

// The label's left edge fits halves rounded to even: 316.5 to 316, 317.5 to 318. Top is 180 + 270
// − 13 = 437.
TEST_P(TorsionLabelTest, YLabelsRoundHalvesToEven) {
  m().RigidityCentrePixel[1][DirX] = GetParam().centre;
  Line(1, DirY, 31, 1000);
  WallRow(1, DirY, 252, 1260);
  CalcTorsionalStiffness(m(), 1);
  ASSERT_TRUE(v().TorsionDimShown[1][DirY][0]);
  EXPECT_EQ(v().TorsionLabelLeft[1][DirY][0], GetParam().left);
  EXPECT_EQ(v().TorsionLabelTop[1][DirY][0], 180 + 270 - 13);
  RecordingCanvas c;
  DrawTorsionMarks(c, m(), 1);
  EXPECT_EQ(c.CountLines({GetParam().centre, 450}, {252, 450}), 1u);
  EXPECT_EQ(TextAt(c, GetParam().left, 445), "4.55");  // (252 - 72) x 0.91 / 36
}

INSTANTIATE_TEST_SUITE_P(Rounding, TorsionLabelTest,
                         ::testing::Values(LabelCase{397, 316}, LabelCase{399, 318}));  // 316.5, 317.5

// Rows at 636 and 1080 close frame lines and are counted; the row at 900 is not, giving 2. With
// PlanMaxX 792 the first dimension (x 828) shows and the second (x 846) does not; at 810 the first
// hides too.
TEST_F(TorsionTest, WallLinesComeFromRowsClosingAFrameLineAndStayInsideTheGrid) {
  Line(1, DirX, 174, 1000);
  Line(1, DirX, 100, 1000);
  WallRow(1, DirX, 72, 636);
  WallRow(1, DirX, 72, 1080);
  m().WallTable[1][DirX][3][wt::Y1] = "900";  // a row inside a frame line
  m().WallTableCount[1][DirX] = 3;
  plan().PlanMaxX[1] = 792;
  CalcTorsionalStiffness(m(), 1);
  EXPECT_EQ(v().TorsionWallCount[1][DirX], 2);
  EXPECT_EQ(v().TorsionWallPos[1][DirX][0], 636 + 306);
  EXPECT_EQ(v().TorsionWallPos[1][DirX][1], 1080 + 306);
  EXPECT_TRUE(v().TorsionDimShown[1][DirX][0]);   // x 828
  EXPECT_FALSE(v().TorsionDimShown[1][DirX][1]);  // x 846
  plan().PlanMaxX[1] = 810;
  CalcTorsionalStiffness(m(), 1);
  EXPECT_FALSE(v().TorsionDimShown[1][DirX][0]);
}

// With the top at 72 the first Y dimension line lies at 342 and shows; the second does not.
TEST_F(TorsionTest, OnlyTheFirstYDimensionFitsBelowATopAtPlanY72) {
  plan().PlanMinY[1] = 72;
  Line(1, DirY, 31, 1000);
  Line(1, DirY, 61, 1000);
  WallRow(1, DirY, 252, 1260);
  WallRow(1, DirY, 432, 1260);
  m().RigidityCentrePixel[1][DirX] = 500;
  m().RigidityCentre[1][DirX] = 10.0L;
  CalcTorsionalStiffness(m(), 1);
  EXPECT_EQ(v().TorsionDimLine[1][DirY][0], 342);
  EXPECT_TRUE(v().TorsionDimShown[1][DirY][0]);
  EXPECT_FALSE(v().TorsionDimShown[1][DirY][1]);
}

}  // namespace
}  // namespace clt::testing
