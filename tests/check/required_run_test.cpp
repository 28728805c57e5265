// The required-strength steps in the order of an evaluation run, on a small
// two-storey project worked by hand.
#include "evaluation/EvaluationDriver.h"
#include "platform/StringGrid.h"
#include "required_fixture.h"

namespace clt::testing {
namespace {

using RequiredStrengthRun = RequiredStrengthTest;

TEST_F(RequiredStrengthRun, TwoStoreyProjectFromPlanToStoreyShear) {
  auto& s = m();
  s.StoreyHeight[1] = s.StoreyHeight[2] = 2.8L;
  s.MaxHeight = 8.0L;
  s.EavesHeight = 6.0L;
  SelfWeight(151, "1085");  // exterior CLT wall
  SelfWeight(167, "916");   // roof
  SelfWeight(171, "1500");  // floor (1)
  Wall(2, DirX, wkExtClt, 72);
  Rect(s.RoofRectList, s.RoofRectCount, 2, rkHeavy, 72, 72);
  Wall(1, DirY, wkExtClt, 72);
  Rect(s.SlabRectList, s.SlabRectCount, 1, skClt210, 72, 72);
  Rect(s.LiveLoadRectList, s.LiveLoadRectCount, 1, 3, 72, 72);

  CalcUnitLoads(s);
  CalcPartAreasOneStorey(s);
  CalcPartAreasTwoStorey(s, s.Results.RequiredStrength.FirstStoreyAreas);
  CalcPartWeights(s);
  CalcNaturalPeriod(s);
  CalcStoreyShear(s);

  // part weights: 1.085 x 2.548 = 2.765, 0.916 x 3.3124 = 3.034,
  // 1.5 x 3.3124 = 4.969, 0.6 x 3.3124 = 1.987
  EXPECT_EQ(s.WeightTable[4][23], StrToFloat("2.765") + StrToFloat("3.034"));
  EXPECT_EQ(At(s.WeightTable[4][46], "0.000"), "12.486");
  const StringGrid& g = s.Results.Grid("StringGrid57");
  ASSERT_EQ(g.RowCount(), 7);
  const char* rows[][5] = {
      {"外壁(1)-2F上", "1.085", "2.548", "2.765", ""},
      {"屋根2F", "0.916", "3.312", "3.034", "5.799"},
      {"外壁(1)-2F下", "1.085", "2.548", "2.765", ""},
      {"外壁(1)-1F上", "1.085", "2.548", "2.765", ""},
      {"2F床(1)", "1.500", "3.312", "4.969", ""},
      {"積載(居住・宿泊室)", "0.600", "3.312", "1.987", "12.486"},
  };
  for (int r = 1; r <= 6; ++r)
    for (int c = 0; c < 5; ++c) EXPECT_EQ(g.Cell(c, r), rows[r - 1][c]) << "row " << r << " column " << c;

  // α2 = 5.799 / 18.285 = 0.32, A2 = 1.373, C2 = 0.275
  const StringGrid& q = s.Results.Grid("StringGrid59");
  EXPECT_EQ(q.Cell(3, 3), "0.320");
  EXPECT_EQ(q.Cell(4, 3), "1.373");
  EXPECT_EQ(q.Cell(7, 3), "0.275");
  EXPECT_EQ(q.Cell(9, 3), "1.595");
  EXPECT_EQ(q.Cell(2, 4), "18.285");
  EXPECT_EQ(q.Cell(9, 4), "3.657");
  EXPECT_EQ(s.Results.RequiredStrength.StoreyShear2F, StrToFloat("1.595"));
  EXPECT_EQ(s.Results.RequiredStrength.StoreyShear1F, StrToFloat("3.657"));
}

// A two-storey project without any weight: the run stops at the storey shear
// with its reason, and leaves no required strength behind.
TEST_F(RequiredStrengthRun, AWeightlessTwoStoreyRunStopsAtTheStoreyShear) {
  m().MaxHeight = 8.0L;
  m().EavesHeight = 6.0L;
  m().Results.RequiredStrength.StoreyShear1F = 50.0L;  // an earlier run
  try {
    RunEvaluation(m());
    FAIL() << "the run went on";
  } catch (const EEvaluationStopped& e) {
    EXPECT_NE(std::string(e.what()).find("評価を中止します"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(m().Results.RequiredStrength.Evaluable(1));
}

}  // namespace
}  // namespace clt::testing
