// Stiffness ratio with Fs (StringGrid2) and the moderate-earthquake summary
// (StringGrid5): reductions, strengths, scores and the rating.
#include "verification/plan_balance_fixture.h"

namespace clt::testing {
namespace {

// Fixture that writes straight into the model fields the stiffness ratio and the summary read, so
// each can be tested without the earlier steps.
class SummaryTest : public PlanBalanceTest {
 protected:
  // Storey stiffness total and shear giving rs = stiffness / shear.
  void Storey(int storey, long double stiffness, long double shear) {
    // Slots 205 and 127 are the X and Y totals, so both directions get the same rs.
    m().LineStiffness[storey][DirX][205] = stiffness;
    m().LineStiffness[storey][DirY][127] = stiffness;
    Shear(storey, shear);
  }
  // What the summary reads of storey k: the strength and its reductions.
  void Reduced(int storey, Dir d, long double strength, long double fs, long double fe) {
    // Sets both the line total and StoreyStrengthTotal, so the summary sees the same strength from
    // either.
    m().LineStrength[storey][d][kFrameLineTotal[d]] = strength;
    v().StoreyStrengthTotal[storey][d] = strength;
    m().StiffnessReduction[storey][d] = fs;
    m().EccentricityReduction[storey][d] = fe;
  }
  // Two storeys, Qi 100 each, every cell with the same strength.
  void TwoStoreysOf(long double strength) {
    // With fs and fe at 1 and Qi 100, each score is simply strength / 100.
    m().StoreyCount = 2;
    Shear(1, 100);
    Shear(2, 100);
    for (int s : {1, 2})
      for (Dir d : {DirX, DirY}) Reduced(s, d, strength, 1.0L, 1.0L);
  }
};

// rs is 4000 / 10 = 400 and 1000 / 10 = 100, mean 250; ratios 400 / 250 = 1.60 and 100 / 250 =
// 0.40, and only storey 2, below 0.6, loses strength: factor 0.75. The drift cells show 1/400 and
// 1/100.
TEST_F(SummaryTest, TwoStoreyStiffnessRatioExample) {
  m().StoreyCount = 2;
  Storey(1, 4000, 10);
  Storey(2, 1000, 10);
  CalcStiffnessRatio(m());
  EXPECT_EQ(m().InverseDriftAngleMean[DirX], 250.0L);
  EXPECT_EQ(Cents(m().StiffnessRatio[1][DirX]), "1.60");
  EXPECT_EQ(Cents(m().StiffnessRatio[2][DirX]), "0.40");
  EXPECT_EQ(Cents(m().StiffnessReduction[1][DirX]), "1.00");
  EXPECT_EQ(Cents(m().StiffnessReduction[2][DirX]), "0.75");
  EXPECT_EQ(Cell("StringGrid2", 1, 4), "1/400");
  EXPECT_EQ(Cell("StringGrid2", 2, 4), "1/100");
  EXPECT_EQ(Cell("StringGrid2", 6, 8), "0.75");
  EXPECT_EQ(Cell("StringGrid2", 0, 7), "剛性率(Rs=rs/rs平均)");
  EXPECT_EQ(Cell("StringGrid2", 5, 0), "Y方向");
}

TEST_F(SummaryTest, ReductionAtTheThreshold) {
  // The expected values fit 1/Fs with Fs = 2 − Rs / 0.6 below 0.6: 0.59 gives 1 / 1.017 = 0.98,
  // 0.30 gives 1 / 1.5 = 0.67; at 0.60 the factor stays 1.00.
  EXPECT_EQ(Cents(StiffnessReductionOf(0.60L)), "1.00");
  EXPECT_EQ(Cents(StiffnessReductionOf(0.59L)), "0.98");
  EXPECT_EQ(Cents(StiffnessReductionOf(0.30L)), "0.67");
}

TEST_F(SummaryTest, MeanIsRoundedBeforeTheRatios) {
  m().StoreyCount = 2;
  Storey(1, 3010, 10);
  Storey(2, 1500, 10);
  CalcStiffnessRatio(m());
  // rs 301 and 150 average to 225.5, kept as 226; then 150 / 226 = 0.6637 gives 0.66, where 150 /
  // 225.5 would give 0.67.
  EXPECT_EQ(m().InverseDriftAngleMean[DirY], 226.0L);  // 225.5
  EXPECT_EQ(Cents(m().StiffnessRatio[1][DirY]), "1.33");
  EXPECT_EQ(Cents(m().StiffnessRatio[2][DirY]), "0.66");
}

TEST_F(SummaryTest, AStoreyWithoutShearHasNoDriftAngle) {
  m().StoreyCount = 2;
  Storey(1, 3000, 10);
  Storey(2, 1000, 0);
  CalcStiffnessRatio(m());
  // Storey 2 enters the mean with rs 0: (300 + 0) / 2 = 150, so storey 1 gets 2.00; storey 2's
  // ratio 0 gives the lowest factor 0.50 and a blank drift cell.
  EXPECT_EQ(Cents(m().StiffnessRatio[1][DirX]), "2.00");
  EXPECT_EQ(Cents(m().StiffnessRatio[2][DirX]), "0.00");
  EXPECT_EQ(Cents(m().StiffnessReduction[2][DirX]), "0.50");
  EXPECT_EQ(Cell("StringGrid2", 2, 4), "");
}

TEST_F(SummaryTest, OneStoreyShowsTheFactorItUses) {
  Storey(1, 0, 10);  // rs 0: 1/Fs = 0.50
  CalcStiffnessRatio(m());
  EXPECT_EQ(Cents(m().StiffnessReduction[1][DirX]), "0.50");
  EXPECT_EQ(Cell("StringGrid2", 1, 8), "0.50");
  EXPECT_EQ(Cell("StringGrid2", 1, 4), "");
  EXPECT_EQ(Cell("StringGrid2", 2, 8), "");
  EXPECT_EQ(Cell("StringGrid2", 2, 1), "2F");
  Reduced(1, DirX, 100, m().StiffnessReduction[1][DirX], 1.0L);
  Reduced(1, DirY, 100, m().StiffnessReduction[1][DirY], 1.0L);
  CalcModerateQuakeEvaluation(m());
  EXPECT_EQ(Cell("StringGrid5", 1, 4), "0.50");
  EXPECT_EQ(Cell("StringGrid5", 1, 6), "50.00");
  EXPECT_EQ(Cents(m().StoreyStrength[1][DirX]), "50.00");
}

// Full stiffness on one storey: StringGrid2 shows 1.00 but the summary's factor cell shows "1.0";
// the rating sits in column 5 row 8 as min(12 / 10, 11 / 10).
TEST_F(SummaryTest, OneStoreyWithFullStiffnessShowsTheFixedFactor) {
  Storey(1, 1000, 10);
  CalcStiffnessRatio(m());
  EXPECT_EQ(Cell("StringGrid2", 1, 7), "1.00");
  EXPECT_EQ(Cell("StringGrid2", 5, 8), "1.00");
  Reduced(1, DirX, 12, 1.0L, 1.0L);
  Reduced(1, DirY, 11, 1.0L, 1.0L);
  CalcModerateQuakeEvaluation(m());
  EXPECT_EQ(Cell("StringGrid5", 1, 4), "1.0");
  EXPECT_EQ(Cell("StringGrid5", 5, 8), "1.10");  // min(1.20, 1.10)
  EXPECT_EQ(Cell("StringGrid5", 1, 8), "");
}

// Scores are 1.20 and 1.10 in storey 1, 0.85 and 0.95 in storey 2; the minimum per direction is
// 0.85 and 0.95, and the rating 0.85 goes to column 6, leaving column 5 empty.
TEST_F(SummaryTest, TwoStoreyWorkedExample) {
  m().StoreyCount = 2;
  Shear(1, 100);
  Shear(2, 100);
  Reduced(1, DirX, 120, 1.0L, 1.0L);
  Reduced(1, DirY, 110, 1.0L, 1.0L);
  Reduced(2, DirX, 85, 1.0L, 1.0L);
  Reduced(2, DirY, 95, 1.0L, 1.0L);
  CalcModerateQuakeEvaluation(m());
  EXPECT_EQ(Cents(v().ModerateScoreMinDir[DirX]), "0.85");
  EXPECT_EQ(Cents(v().ModerateScoreMinDir[DirY]), "0.95");
  EXPECT_EQ(v().ModerateScoreMinText, "0.85");
  EXPECT_EQ(Cell("StringGrid5", 6, 8), "0.85");
  EXPECT_EQ(Cell("StringGrid5", 5, 8), "");
  EXPECT_EQ(Cell("StringGrid5", 2, 1), "2F");
  EXPECT_EQ(Cell("StringGrid5", 0, 7), "評価(中地震耐/必耐)");
}

struct ScoreCase {
  long double strength, fs, fe;
  const char *reduced, *score;
};
class ScoreTest : public SummaryTest, public ::testing::WithParamInterface<ScoreCase> {};

// Reductions apply one after another: 200 × 0.75 = 150, × 0.67 = 100.5, / 100 = 1.005 shown as
// 1.01; 99.6 gives 0.996, shown as 1.00.
TEST_P(ScoreTest, StrengthIsReducedInOrderAndScoredToTwoDecimals) {
  m().StoreyCount = 2;
  Shear(1, 100);
  Shear(2, 100);
  const ScoreCase& t = GetParam();
  for (int s : {1, 2})
    for (Dir d : {DirX, DirY}) Reduced(s, d, t.strength, t.fs, t.fe);
  CalcModerateQuakeEvaluation(m());
  EXPECT_EQ(Cell("StringGrid5", 1, 6), t.reduced);
  EXPECT_EQ(Cell("StringGrid5", 1, 7), t.score);
  EXPECT_EQ(Cell("StringGrid5", 6, 8), t.score);
  EXPECT_EQ(Cents(m().StoreyStrength[2][DirY]), t.reduced);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScoreTest,
                         ::testing::Values(ScoreCase{53.4L, 1.0L, 1.0L, "53.40", "0.53"},
                                           ScoreCase{99.6L, 1.0L, 1.0L, "99.60", "1.00"},
                                           ScoreCase{99.4L, 1.0L, 1.0L, "99.40", "0.99"},
                                           ScoreCase{200.0L, 0.75L, 0.67L, "100.50", "1.01"}));

// Qi 0 on storey 1 leaves both its directions unscored, while storey 2 still scores 150 / 100 =
// 1.50; with a cell missing, no rating and no minimum text.
TEST_F(SummaryTest, AStoreyWithoutRequiredStrengthIsNotScored) {
  TwoStoreysOf(150);
  Shear(1, 0);
  CalcModerateQuakeEvaluation(m());
  EXPECT_FALSE(v().ModerateScored[1][DirX]);
  EXPECT_FALSE(v().ModerateScored[1][DirY]);  // not the X cell's ratio
  EXPECT_TRUE(v().ModerateScored[2][DirX]);
  EXPECT_EQ(Cell("StringGrid5", 1, 7), "評価不可");
  EXPECT_EQ(Cell("StringGrid5", 5, 7), "評価不可");
  EXPECT_EQ(Cell("StringGrid5", 2, 7), "1.50");
  EXPECT_FALSE(v().ModerateRated);
  EXPECT_EQ(v().ModerateScoreMinText, "");
  EXPECT_EQ(Cell("StringGrid5", 6, 8), "評価不可");
}

// The second run with one storey zeroes both storey-2 strengths and clears their summary cell.
TEST_F(SummaryTest, AOneStoreyRunAfterATwoStoreyRunLeavesNoUpperStrength) {
  TwoStoreysOf(150);
  CalcModerateQuakeEvaluation(m());
  EXPECT_GT(m().StoreyStrength[2][DirX], 0.0L);
  m().StoreyCount = 1;
  CalcModerateQuakeEvaluation(m());
  EXPECT_EQ(m().StoreyStrength[2][DirX], 0.0L);
  EXPECT_EQ(m().StoreyStrength[2][DirY], 0.0L);
  EXPECT_EQ(Cell("StringGrid5", 2, 6), "");
}

// Fe flagged as not evaluable: X gets the marker text, no reduced strength, strength 0 and no
// score; Y still scores 1.50, but the rating cell shows the marker.
TEST_F(SummaryTest, ADirectionWithoutFeIsNotScored) {
  Shear(1, 100);
  Reduced(1, DirX, 150, 1.0L, 0.0L);
  Reduced(1, DirY, 150, 1.0L, 1.0L);
  v().EccentricityNotEvaluable[1][DirX] = true;
  CalcModerateQuakeEvaluation(m());
  EXPECT_EQ(Cell("StringGrid5", 1, 5), "算定不可");
  EXPECT_EQ(Cell("StringGrid5", 1, 6), "");
  EXPECT_EQ(Cell("StringGrid5", 1, 7), "評価不可");
  EXPECT_EQ(Cell("StringGrid5", 5, 7), "1.50");
  EXPECT_EQ(m().StoreyStrength[1][DirX], 0.0L);
  EXPECT_EQ(Cell("StringGrid5", 5, 8), "評価不可");
}

// rs 1000 / 100 = 10 keeps fs at 1; fe is then set to 0.5, so the reduced strength is 150 × 0.5 =
// 75 while the total stays 150.
TEST_F(SummaryTest, UnreducedStrengthStaysApartFromTheReducedOne) {
  Shear(1, 100);
  Storey(1, 1000, 100);
  m().LineStrength[1][DirX][205] = 150;
  m().LineStrength[1][DirY][127] = 150;
  CalcStiffnessRatio(m());
  CalcEccentricityFactor(m(), 1);
  m().EccentricityReduction[1][DirX] = 0.5L;
  CalcModerateQuakeEvaluation(m());
  EXPECT_EQ(Cents(m().StoreyStrength[1][DirX]), "75.00");
  EXPECT_EQ(Cents(v().StoreyStrengthTotal[1][DirX]), "150.00");
  // Drawing the plans again changes neither.
  RecordingCanvas c;
  DrawTorsionMarks(c, m(), 1);
  EXPECT_EQ(Cents(m().StoreyStrength[1][DirX]), "75.00");
}

}  // namespace
}  // namespace clt::testing
