// Centre of gravity, eccentric distances, elastic radii and eccentricity
// ratios, and the gravity plan's rectangles and centroid dimensions.
#include "verification/plan_balance_fixture.h"

namespace clt::testing {
namespace {

using Op = RecordingCanvas::Op;

// ModuleExample gives a hand-checkable storey. Both rectangles are whole modules of 36 px: 6 × 6
// modules of 0.99 m, which is 35.28 m² with kind 1 at 3.0, and 4 × 4 modules, which is 15.68 m²
// with kind 7 at 1.0.
class GravityTest : public PlanBalanceTest {
 protected:
  // Module 990: a slab of weight 3.0 and a roof of weight 1.0.
  void ModuleExample() {
    m().GridModule = 990;
    SelfWeights("3000", "0", "1000");
    GravityRect(1, 72, 1260, 288, 1044, 1);
    GravityRect(1, 288, 1260, 432, 1116, 7);
    m().RigidityCentre[1][DirX] = 4.0L;
    m().RigidityCentre[1][DirY] = 3.0L;
  }
  // n one-module squares, 20 to a row.
  void Squares(int storey, int n, int kind) {
    for (int i = 0; i < n; ++i) {
      // Each square is one 36 px module. Twenty go along a row, and each further row sits 36 px
      // higher on the screen.
      const int x = 72 + 36 * (i % 20), y = 1260 - 36 * (i / 20);
      GravityRect(storey, x, y, x + 36, y - 36, kind);
    }
  }
};

// The areas are rounded to cents before weighing: 35.28 × 3 + 15.68 = 121.52, not the 121.53 of
// the unrounded areas. X moments are 105.84 × 2.97 and 15.68 × 7.92, and 438.53 / 121.52 gives
// 3.61. Y gives 345.39 / 121.52 = 2.84, so the distances to the rigidity centre are 0.39 and 0.16.
TEST_F(GravityTest, ModuleExampleEndToEnd) {
  ModuleExample();
  CalcEccentricityRatio(m(), 1);
  EXPECT_EQ(Cents(v().GravityRectArea[1][1]), "35.28");
  EXPECT_EQ(Cents(v().GravityRectArea[1][2]), "15.68");
  EXPECT_EQ(v().CentroidText[1][DirX][1], "2.97");
  EXPECT_EQ(v().CentroidText[1][DirY][1], "2.97");
  EXPECT_EQ(v().CentroidText[1][DirX][2], "7.92");
  EXPECT_EQ(v().CentroidText[1][DirY][2], "1.98");
  EXPECT_EQ(FormatFloat("0.0000", v().GravityMoment[1][DirX][1]), "314.3448");
  EXPECT_EQ(FormatFloat("0.0000", v().GravityMoment[1][DirX][2]), "124.1856");
  EXPECT_EQ(Cents(v().GravityWeightSum[1]), "121.52");
  EXPECT_EQ(Cents(v().GravityMomentSum[1][DirX]), "438.53");
  EXPECT_EQ(Cents(v().GravityMomentSum[1][DirY]), "345.39");
  EXPECT_EQ(Cents(m().GravityCentre[1][DirX]), "3.61");
  EXPECT_EQ(Cents(m().GravityCentre[1][DirY]), "2.84");
  EXPECT_EQ(Cents(m().EccentricDistance[1][DirX]), "0.39");
  EXPECT_EQ(Cents(m().EccentricDistance[1][DirY]), "0.16");
}

// Rectangles are drawn 306 px lower than their list coordinates, so 1260 becomes 1566. Labels
// start 8 px in from the left edge. The 108 px dimension line stands for three modules, which is
// 2.97 m.
TEST_F(GravityTest, ModuleExampleOnThePlan) {
  ModuleExample();
  CalcEccentricityRatio(m(), 1);
  RecordingCanvas c;
  DrawGravityMarks(c, m(), 1);
  EXPECT_EQ(TextAt(c, 80, 1548), "A1-1床");
  EXPECT_EQ(TextAt(c, 296, 1548), "A1-2屋");
  EXPECT_EQ(c.CountLines({72, 450}, {180, 450}), 1u);
  EXPECT_EQ(TextAt(c, 116, 444), "2.97");
  EXPECT_EQ(c.CountLines({756, 1566}, {756, 1458}), 1u);
  EXPECT_EQ(TextAt(c, 738, 1508), "2.97");
  EXPECT_EQ(v().GravityDimLine[1][DirX][2], 432);
  EXPECT_EQ(v().GravityDimLine[1][DirY][2], 774);
  const auto frames = c.Of(Op::Rectangle);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].pen, (TPen{colors::clBlue, 4, PenStyle::InsideFrame, PenMode::Copy}));
  EXPECT_EQ(frames[0].pts[0], (TPoint{72, 1566}));
}

// The same kind-10 rectangle is framed and crossed with two diagonals inset by 4 px on storey 2.
// On storey 1 it is not framed at all.
TEST_F(GravityTest, AtticStorageIsDrawnCrossedUpstairsOnly) {
  m().StoreyCount = 2;
  SelfWeights("3000", "0", "1000");
  GravityRect(2, 108, 1044, 252, 900, 10);
  GravityRect(1, 108, 1044, 252, 900, 10);
  CalcEccentricityRatio(m(), 2);
  CalcEccentricityRatio(m(), 1);
  RecordingCanvas two, one;
  DrawGravityMarks(two, m(), 2);
  DrawGravityMarks(one, m(), 1);
  ASSERT_EQ(two.Count(Op::Rectangle), 1u);
  EXPECT_EQ(two.Of(Op::Rectangle)[0].pts[1], (TPoint{252, 1206}));
  EXPECT_EQ(two.CountLines({112, 1346}, {248, 1210}), 1u);
  EXPECT_EQ(two.CountLines({112, 1210}, {248, 1346}), 1u);
  EXPECT_EQ(one.Count(Op::Rectangle), 0u);
}

// Kinds 8, 9 and 10 all take the roof weight 1.5 and the roof label, while kind 1 keeps the storey
// 2 floor weight of 3.00.
TEST_F(GravityTest, EveryRoofKindWeighsAsTheRoofAndIsLabelledRoof) {
  m().StoreyCount = 2;
  SelfWeights("3000", "2000", "1500");
  GravityRect(2, 72, 1260, 144, 1188, 1);
  GravityRect(2, 144, 1260, 216, 1188, 8);
  GravityRect(2, 216, 1260, 288, 1188, 9);
  GravityRect(2, 288, 1260, 360, 1188, 10);
  CalcEccentricityRatio(m(), 2);
  CalcEccentricityFactor(m(), 2);
  for (int i = 2; i <= 4; ++i) {
    EXPECT_EQ(v().GravityUnitWeight[2][i], 1.5L) << i;
    EXPECT_EQ(Cell("StringGrid23", i, 1), "屋根") << i;
    EXPECT_EQ(Cell("StringGrid23", i, 2), "1.50") << i;
  }
  EXPECT_EQ(Cell("StringGrid23", 1, 2), "3.00");
}

// At module 910 each square is 0.8281 m², tabled as 0.83. The table gets one column per rectangle
// plus two, and row 9 of column 1 holds the weight total.
TEST_F(GravityTest, EveryRectangleUpToSeventyIsWeighedAndTabled) {
  SelfWeights("1000", "0", "0");
  for (int n : {21, 70}) {
    m().GravityRectCount[1] = 0;
    Squares(1, n, 1);
    CalcEccentricityRatio(m(), 1);
    CalcEccentricityFactor(m(), 1);
    EXPECT_EQ(Cents(v().GravityWeightSum[1]), Cents(0.83L * n)) << n;  // 0.8281 m2 each
    EXPECT_EQ(Cents(v().GravityRectArea[1][n]), "0.83") << n;
    const StringGrid& g = m().Results.Grid("StringGrid13");
    EXPECT_EQ(g.ColCount(), n + 2);
    EXPECT_EQ(g.Cell(n, 0), "A1-" + std::to_string(n));
    EXPECT_EQ(g.Cell(n, 3), "0.83");
    EXPECT_EQ(g.Cell(1, 9), Cents(0.83L * n));
  }
}

// Storey 2 has two roof squares (1.66) and storey 1 has three floor squares (2.49). Storey 1 adds
// the storeys above it only while they are within StoreyCount.
TEST_F(GravityTest, StoreyOneTakesTheStoreysAboveWithinTheStoreyCount) {
  m().StoreyCount = 2;
  SelfWeights("1000", "0", "1000");
  Squares(2, 2, 7);
  Squares(1, 3, 1);
  CalcEccentricityRatio(m(), 2);
  CalcEccentricityRatio(m(), 1);
  EXPECT_EQ(Cents(v().GravityWeightAllSum[1]), "4.15");  // 2.49 + 1.66
  EXPECT_EQ(Cents(v().GravityWeightAllSum[2]), "1.66");
  // The same storey 1 in a one-storey project leaves storey 2 out.
  m().StoreyCount = 1;
  CalcEccentricityRatio(m(), 1);
  EXPECT_EQ(Cents(v().GravityWeightAllSum[1]), "2.49");
}

// The X radius is the square root of (6000 + 250) / 1000 = 2.50, using the torsional stiffness of
// both directions. The ratio is then 0.40 / 2.50 = 0.16. Y has no strength, so its radius and
// ratio stay 0 and the storey is not marked as unevaluable.
TEST_F(GravityTest, RatioIsTheDistanceAcrossOverTheElasticRadius) {
  m().LineStrength[1][DirX][205] = 50;
  m().LineStiffness[1][DirX][205] = 1000;
  v().TorsionStiffness[1][DirX][205] = 6000;
  v().TorsionStiffness[1][DirY][127] = 250;
  m().RigidityCentre[1][DirY] = 0.40L;  // ey with no rectangles
  CalcEccentricityRatio(m(), 1);
  EXPECT_EQ(Cents(m().ElasticRadius[1][DirX]), "2.50");
  EXPECT_EQ(Cents(m().EccentricityRatio[1][DirX]), "0.16");
  EXPECT_EQ(m().ElasticRadius[1][DirY], 0.0L);  // no Y strength
  EXPECT_EQ(m().EccentricityRatio[1][DirY], 0.0L);
  EXPECT_FALSE(v().EccentricityNotEvaluable[1][DirY]);
}

// X has strength but no stiffness, so it is flagged as unevaluable. Rows 23 and 25 show the
// unevaluable text, and the reduction stays 0 rather than taking the reduction of a centred
// storey.
TEST_F(GravityTest, StrengthWithoutStiffnessIsNotEvaluatedAsCentred) {
  m().LineStrength[1][DirX][205] = 50;
  v().TorsionStiffness[1][DirY][127] = 250;
  m().RigidityCentre[1][DirY] = 0.40L;
  CalcEccentricityRatio(m(), 1);
  CalcEccentricityFactor(m(), 1);
  EXPECT_TRUE(v().EccentricityNotEvaluable[1][DirX]);
  EXPECT_EQ(m().EccentricityReduction[1][DirX], 0.0L);  // no Fe of 1
  EXPECT_EQ(Cell("StringGrid13", 1, 23), "算定不可");
  EXPECT_EQ(Cell("StringGrid13", 1, 25), "算定不可");
  EXPECT_EQ(Cell("StringGrid13", 1, 26), "1.00");
}

// A self-weight that is not numeric must raise EConvertError, and the message must name the floor
// item it came from.
TEST_F(GravityTest, ASelfWeightThatIsNotANumberStopsWithItsName) {
  SelfWeights("3kN", "0", "0");
  GravityRect(1, 72, 1260, 144, 1188, 1);
  try {
    CalcEccentricityRatio(m(), 1);
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_NE(std::string(e.what()).find("床(1)"), std::string::npos);
  }
}

}  // namespace
}  // namespace clt::testing
