// Eccentricity factor Fe and its reduction, the storey strength, the mark
// of the centre of gravity and the eccentricity table.
#include "verification/plan_balance_fixture.h"

namespace clt::testing {
namespace {

using Op = RecordingCanvas::Op;

// Holds one ratio with its expected factor and reduction, both as two-decimal text.
struct FeCase {
  long double re;
  const char *fe, *reduction;
};

class FeTest : public PlanBalanceTest, public ::testing::WithParamInterface<FeCase> {};

// The same ratio goes into both directions. The reduction must also appear in cell (1,25) of
// StringGrid13.
TEST_P(FeTest, FactorAndReductionOfTheRatio) {
  m().EccentricityRatio[1][DirX] = GetParam().re;
  m().EccentricityRatio[1][DirY] = GetParam().re;
  CalcEccentricityFactor(m(), 1);
  for (int d : {DirX, DirY}) {
    EXPECT_EQ(Cents(m().EccentricityFactor[1][d]), GetParam().fe);
    EXPECT_EQ(Cents(m().EccentricityReduction[1][d]), GetParam().reduction);
  }
  EXPECT_EQ(Cell("StringGrid13", 1, 25), GetParam().reduction);
}

// Fe is 1.00 up to a ratio of 0.15. It is still 1.00 at 0.151, because 1.0028 rounds down. It
// reaches 2.00 at 0.45 and stays at 2.00 beyond. The reductions fit one over the two-decimal Fe:
// 1/1.17 gives 0.85, not the 0.86 of 1/1.1666.
INSTANTIATE_TEST_SUITE_P(Table, FeTest,
                         ::testing::Values(FeCase{0.0L, "1.00", "1.00"}, FeCase{0.15L, "1.00", "1.00"},
                                           FeCase{0.151L, "1.00", "1.00"}, FeCase{0.16L, "1.03", "0.97"},
                                           FeCase{0.20L, "1.17", "0.85"}, FeCase{0.30L, "1.50", "0.67"},
                                           FeCase{0.45L, "2.00", "0.50"}, FeCase{0.60L, "2.00", "0.50"}));

// Both values fit Fe = 0.5 + 3.33 × ratio: 0.45 gives 1.9985 and 0.151 gives 1.0028.
TEST(FeFormula, UsesTheDecimalConstant) {
  EXPECT_EQ(FormatFloat("0.0000", EccentricityFactorOf(0.45L)), "1.9985");
  EXPECT_EQ(FormatFloat("0.0000", EccentricityFactorOf(0.151L)), "1.0028");
}

class FactorTest : public PlanBalanceTest {};

// A single call for storey 2 must fill the storey 1 total as well. Each total is shown rounded to
// cents, so 123.456 gives 123.46.
TEST_F(FactorTest, StoreyStrengthIsTheRoundedTotalOfEveryStoreyUpToItsOwn) {
  m().StoreyCount = 2;
  m().LineStrength[1][DirX][205] = 123.456L;
  m().LineStrength[2][DirY][127] = 50.005L;
  CalcEccentricityFactor(m(), 2);
  EXPECT_EQ(Cents(v().StoreyStrengthTotal[1][DirX]), "123.46");
  EXPECT_EQ(Cents(v().StoreyStrengthTotal[2][DirY]), "50.01");
}

struct MarkCase {
  int module, x, y;
};
class GravityMarkTest : public PlanBalanceTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(GravityMarkTest, MarkSitsAtTheCentreOfGravity) {
  m().GridModule = GetParam().module;
  m().LineStrength[1][DirX][205] = 10;
  m().LineStrength[1][DirY][127] = 10;
  m().GravityCentre[1][DirX] = 5.0L;
  m().GravityCentre[1][DirY] = 3.0L;
  CalcEccentricityFactor(m(), 1);
  const int x = GetParam().x, y = GetParam().y;
  EXPECT_EQ(m().GravityCentrePixel[1][DirX], x);
  EXPECT_EQ(m().GravityCentrePixel[1][DirY], y);
  RecordingCanvas c;
  DrawTorsionMarks(c, m(), 1);
  ASSERT_EQ(c.Count(Op::Ellipse, colors::clBlack), 1u);
  EXPECT_EQ(c.Of(Op::Ellipse)[0].pts[0], (TPoint{x - 5, y - 5}));
  EXPECT_EQ(TextAt(c, x - 5, y + 7), "重");
  EXPECT_EQ(c.FindText("重")->brush.Style, BrushStyle::Clear);
}

INSTANTIATE_TEST_SUITE_P(Modules, GravityMarkTest, ::testing::Values(MarkCase{990, 254, 1457}, MarkCase{910, 270, 1447}));

// With strength only in X, neither pixel coordinate is set and no label is drawn.
TEST_F(FactorTest, NoMarkUnlessBothDirectionsHaveStrength) {
  m().LineStrength[1][DirX][205] = 10;
  m().GravityCentre[1][DirX] = 5.0L;
  CalcEccentricityFactor(m(), 1);
  EXPECT_EQ(m().GravityCentrePixel[1][DirX], 0);
  EXPECT_EQ(m().GravityCentrePixel[1][DirY], 0);
  RecordingCanvas c;
  DrawTorsionMarks(c, m(), 1);
  EXPECT_EQ(c.FindText("重"), nullptr);
}

// With no rectangles the table has one label column and one value column and 27 rows. The storey 2
// labels differ from the storey 1 labels, and RigidityCentre X of 4.5 shows as "4.50" in row 17.
TEST_F(FactorTest, TableWithoutRectanglesHoldsLabelsAndStoreyValues) {
  m().StoreyCount = 2;
  m().RigidityCentre[2][DirX] = 4.5L;
  CalcEccentricityFactor(m(), 2);
  const StringGrid& g = m().Results.Grid("StringGrid23");
  EXPECT_EQ(g.ColCount(), 2);
  EXPECT_EQ(g.RowCount(), 27);
  EXPECT_EQ(g.Cell(0, 15), "2階重心(Xg)");
  EXPECT_EQ(g.Cell(0, 12), "");
  EXPECT_EQ(g.Cell(1, 12), "");
  EXPECT_EQ(g.Cell(1, 17), "4.50");
  EXPECT_EQ(g.Cell(0, 23), "Rex = ey / rex");
  CalcEccentricityFactor(m(), 1);
  EXPECT_EQ(Cell("StringGrid13", 0, 12), "全階面積×係計");
  EXPECT_EQ(Cell("StringGrid13", 0, 15), "重心(Xg)");
}

// Two rectangles give a column 2 header, and one rectangle must clear it. The test widens the grid
// to 4 columns so that a stale cell cannot hide behind a smaller ColCount.
TEST_F(FactorTest, AShorterRunLeavesNoCellOfTheLongerOne) {
  SelfWeights("1000", "0", "0");
  GravityRect(1, 72, 1260, 144, 1188, 1);
  GravityRect(1, 144, 1260, 216, 1188, 1);
  CalcEccentricityRatio(m(), 1);
  CalcEccentricityFactor(m(), 1);
  EXPECT_EQ(Cell("StringGrid13", 2, 0), "A1-2");
  m().GravityRectCount[1] = 1;
  CalcEccentricityRatio(m(), 1);
  CalcEccentricityFactor(m(), 1);
  StringGrid& g = m().Results.Grid("StringGrid13");
  g.SetColCount(4);
  EXPECT_EQ(g.Cell(2, 0), "");
}

}  // namespace
}  // namespace clt::testing
