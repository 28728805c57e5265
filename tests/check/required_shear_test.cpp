/*
 * Checks the two steps that end the required-strength run. CalcNaturalPeriod derives the height h,
 * the period T, the soil's corner period Tc and the factor Rt into PeriodTable, VibrationFactorRt
 * and grid StringGrid58. CalcStoreyShear then takes that unrounded Rt together with the storey
 * weights in WeightTable row 4. It fills StoreyShearTable, grid StringGrid59, StoreyShear1F and
 * StoreyShear2F, or stops the run when the upper weight ratio is unusable. The fixture sets
 * heights and weights and reads grid rows back as strings.
 */
#include "platform/StringGrid.h"
#include "required_fixture.h"

namespace clt::testing {
namespace {

class StoreyShear : public RequiredStrengthTest {
 protected:
  void Heights(long double maxHeight, long double eaves) {
    m().MaxHeight = maxHeight;
    m().EavesHeight = eaves;
  }
  // Row 4 of WeightTable holds the storey weights: column 23 the upper storey's and column 46 the
  // first storey's.
  void Weights(long double upper, long double first) {
    m().WeightTable[4][23] = upper;
    m().WeightTable[4][46] = first;
  }
  RequiredStrengthValues& V() { return m().Results.RequiredStrength; }
  std::vector<std::string> GridRow(const char* name, int r, int cols) {
    std::vector<std::string> cells;
    for (int c = 0; c < cols; ++c) cells.push_back(m().Results.Grid(name).Cell(c, r));
    return cells;
  }
  using Cells = std::vector<std::string>;
};

// h is the mean of the two heights, and T = 0.03 h, taken at three places, is compared with Tc
// 0.80, 0.40 and 0.60 for soils 3, 1 and 2. Below Tc, Rt is 1. From Tc to 2 Tc it is 1 - 0.2 (T /
// Tc - 1)^2, so T 0.435 gives 0.99846875. From 2 Tc on it is 1.6 Tc / T, so 1.6 x 0.6 / 1.2 = 0.8.
TEST_F(StoreyShear, NaturalPeriodAndRtFollowTheSoilsCornerPeriod) {
  struct Case {
    long double maxHeight, eaves;
    int soil;
    const char* rt;  // unrounded, to eight places
    Cells shown;
  };
  const Case cases[] = {
      {8.0L, 6.0L, 3, "1.00000000", {"7.00", "0.21", "0.80", "1.00"}},
      {16.0L, 13.0L, 1, "0.99846875", {"14.50", "0.44", "0.40", "1.00"}},  // middle branch
      {13.34L, 13.34L, 1, "1.00000000", {"13.34", "0.40", "0.40", "1.00"}},  // T = Tc: middle branch, Rt 1
      {26.67L, 26.67L, 1, "0.80000000", {"26.67", "0.80", "0.40", "0.80"}},  // T = 2 Tc: last branch
      {40.0L, 40.0L, 2, "0.80000000", {"40.00", "1.20", "0.60", "0.80"}},
      {0.0L, 0.0L, 3, "0.00000000", {"0.00", "0.00", "0.80", "0.00"}},  // no height: no period, Rt 0
  };
  for (const Case& c : cases) {
    SetUp();
    Heights(c.maxHeight, c.eaves);
    m().SoilType = c.soil;
    V().PeriodTable[5][2] = 3.0L;  // stale cells are cleared
    CalcNaturalPeriod(m());
    EXPECT_EQ(At(V().VibrationFactorRt, "0.00000000"), c.rt) << c.maxHeight;
    EXPECT_EQ(V().PeriodTable[4][1], RoundToMask("0.00", V().VibrationFactorRt));
    EXPECT_EQ(V().PeriodTable[5][2], 0.0L);
    EXPECT_EQ(GridRow("StringGrid58", 0, 4), (Cells{"　h", "　T", "　Tc", "　Rt"}));
    EXPECT_EQ(GridRow("StringGrid58", 1, 4), c.shown) << c.maxHeight;
  }
  // PeriodTable row 1 holds h and row 2 holds T, and the period grid has only its header and one
  // row.
  SetUp();
  Heights(16.0L, 13.0L);
  m().SoilType = 1;
  CalcNaturalPeriod(m());
  EXPECT_EQ(V().PeriodTable[1][1], 14.5L);
  EXPECT_EQ(V().PeriodTable[2][1], StrToFloat("0.435"));
  EXPECT_EQ(m().Results.Grid("StringGrid58").RowCount(), 2);
}

TEST_F(StoreyShear, TwoStoreysDistributeTheShearWithAi) {
  Heights(8.0L, 6.0L);
  Weights(100.0L, 150.0L);
  CalcNaturalPeriod(m());
  CalcStoreyShear(m());
  const auto& t = V().StoreyShearTable;
  EXPECT_EQ(t[scAlpha][ShearTableRow(2)], StrToFloat("0.40"));
  EXPECT_EQ(t[scAi][ShearTableRow(2)], StrToFloat("1.304"));
  EXPECT_EQ(V().StoreyShear2F, StrToFloat("26.100"));
  EXPECT_EQ(V().StoreyShear1F, 50.0L);
  for (int row = 1; row <= 4; ++row) EXPECT_EQ(t[scStorey][row], 5 - row);
  EXPECT_EQ(GridRow("StringGrid59", 0, 10), (Cells{"　階", "　Wi (kN)", " ΣWi", "　αi", "　Ai ", "　Z", "　Rt",
                                                    "  Ci", "Cg(地盤)", " Qi (kN)"}));
  EXPECT_EQ(GridRow("StringGrid59", 1, 10), (Cells{"　4", "", "", "", "", "", "", "", "", ""}));
  EXPECT_EQ(GridRow("StringGrid59", 3, 10), (Cells{"　2", "100.000", "100.000", "0.400", "1.304", "1.000", "1.000",
                                                    "0.261", "1.000", "26.100"}));
  EXPECT_EQ(GridRow("StringGrid59", 4, 10), (Cells{"　1", "150.000", "250.000", "1.000", "1.000", "1.000", "1.000",
                                                    "0.200", "1.000", "50.000"}));
}

// With one storey the weight is read from column 23, not 46, and the stale storey-2 shear is
// cleared.
TEST_F(StoreyShear, OneStoreyFillsOnlyTheFirstStoreyRow) {
  m().StoreyCount = 1;
  Heights(8.0L, 6.0L);
  Weights(120.0L, 999.0L);
  m().ZoneFactorZ = 0.8L;
  m().GroundFactorCg = 1.5L;
  V().StoreyShear2F = 5.0L;
  CalcNaturalPeriod(m());
  CalcStoreyShear(m());
  EXPECT_EQ(GridRow("StringGrid59", 0, 10), (Cells{"　階", "　Wi (kN)", "　ΣWi (kN)", "　αi", "　Ai ", "　Z", "　Rt",
                                                    "　Ci", "　Cg(地盤)", "　Qi (kN)"}));
  EXPECT_EQ(GridRow("StringGrid59", 3, 10), (Cells{"　2", "", "", "", "", "", "", "", "", ""}));
  // C = 0.2 x 1 x 0.8 x 1 = 0.16; Q = 120 x 0.16 x 1.5 = 28.8
  EXPECT_EQ(GridRow("StringGrid59", 4, 10), (Cells{"　1", "120.000", "120.000", "1.000", "1.000", "0.800", "1.000",
                                                    "0.160", "1.500", "28.800"}));
  EXPECT_EQ(V().StoreyShear1F, StrToFloat("28.8"));
  EXPECT_EQ(V().StoreyShear2F, 0.0L);
}

TEST_F(StoreyShear, TheShearUsesRtUnrounded) {
  m().StoreyCount = 1;
  m().SoilType = 1;
  // The grid shows 0.99, but the shear takes 0.2 x 0.99488 = 0.199 rather than the 0.198 the
  // rounded value would give.
  Heights(16.0L, 14.94L);  // T = 0.464, Rt = 0.99488: shown 0.99 in the period grid
  Weights(100.0L, 0.0L);
  CalcNaturalPeriod(m());
  CalcStoreyShear(m());
  EXPECT_EQ(m().Results.Grid("StringGrid58").Cell(3, 1), "0.99");
  EXPECT_EQ(m().Results.Grid("StringGrid59").Cell(6, 4), "0.995");
  EXPECT_EQ(m().Results.Grid("StringGrid59").Cell(7, 4), "0.199");  // 0.198 with the rounded Rt

  Heights(16.0L, 13.0L);  // the worked example: Rt 0.99846875
  CalcNaturalPeriod(m());
  CalcStoreyShear(m());
  EXPECT_EQ(m().Results.Grid("StringGrid59").Cell(6, 4), "0.998");
  EXPECT_EQ(V().StoreyShearTable[scRt][ShearTableRow(1)], V().VibrationFactorRt);
  EXPECT_EQ(At(V().VibrationFactorRt, "0.00000000"), "0.99846875");
}

// The Ai distribution is undefined when the upper storey carries no share of
// the weight: the run stops with the reason instead of computing with it.
TEST_F(StoreyShear, AZeroUpperWeightRatioStopsTheRunWithItsReason) {
  struct Case {
    long double upper, first;
  };
  // α2 is taken at two places, so 0.4 / 100.4 rounds to 0.00 and stops, as do a negative α2 and a
  // zero total weight. Each stop clears both storey shears and the grid's first-storey shear.
  for (Case c : {Case{0.0L, 0.0L}, Case{0.4L, 100.0L}, Case{0.0L, 100.0L}, Case{-5.0L, 100.0L}, Case{50.0L, -50.0L}}) {
    SetUp();
    Heights(8.0L, 6.0L);
    // These are left from an earlier run, to show that a stop clears them.
    V().StoreyShear1F = V().StoreyShear2F = 9.0L;  // an earlier run
    m().Results.Grid("StringGrid59").SetCell(9, 4, "9.000");
    CalcNaturalPeriod(m());
    Weights(c.upper, c.first);
    try {
      CalcStoreyShear(m());
      ADD_FAILURE() << "no stop for " << c.upper << " / " << c.first;
    } catch (const EEvaluationStopped& e) {
      EXPECT_NE(std::string(e.what()).find("α2"), std::string::npos);
    }
    EXPECT_EQ(V().StoreyShear1F, 0.0L);
    EXPECT_EQ(V().StoreyShear2F, 0.0L);
    EXPECT_FALSE(V().Evaluable(1));
    EXPECT_EQ(m().Results.Grid("StringGrid59").Cell(9, 4), "");
  }
  // Half a percent still rounds to α2 = 0.01 and goes on.
  SetUp();
  Heights(8.0L, 6.0L);
  Weights(0.5L, 99.5L);
  CalcNaturalPeriod(m());
  EXPECT_NO_THROW(CalcStoreyShear(m()));
  EXPECT_EQ(V().StoreyShearTable[scAlpha][ShearTableRow(2)], StrToFloat("0.01"));
}

TEST_F(StoreyShear, AStoreyWithoutRequiredStrengthIsNotEvaluable) {
  Weights(100.0L, 150.0L);
  // Zero heights give Rt 0 and so zero shear, which makes both storeys not evaluable; proper
  // heights on the same model make both evaluable again.
  Heights(0.0L, 0.0L);  // T = 0, Rt = 0, so Qi = 0
  CalcNaturalPeriod(m());
  CalcStoreyShear(m());
  EXPECT_EQ(V().StoreyShear1F, 0.0L);
  EXPECT_FALSE(V().Evaluable(1));
  EXPECT_FALSE(V().Evaluable(2));
  EXPECT_NE(NotEvaluableLine(2).find("２階"), std::string::npos);

  Heights(8.0L, 6.0L);
  CalcNaturalPeriod(m());
  CalcStoreyShear(m());
  EXPECT_TRUE(V().Evaluable(1));
  EXPECT_TRUE(V().Evaluable(2));
}

// A storey count of 3 only resets the table, refilling its storey column, and keeps the storey
// shears and grid of the last run.
TEST_F(StoreyShear, OtherStoreyCountsOnlyResetTheTable) {
  Heights(8.0L, 6.0L);
  Weights(100.0L, 150.0L);
  CalcNaturalPeriod(m());
  CalcStoreyShear(m());
  m().StoreyCount = 3;
  CalcStoreyShear(m());
  EXPECT_EQ(V().StoreyShearTable[scQi][ShearTableRow(1)], 0.0L);
  EXPECT_EQ(V().StoreyShearTable[scStorey][ShearTableRow(1)], 1.0L);
  EXPECT_EQ(V().StoreyShear1F, 50.0L);
  EXPECT_EQ(m().Results.Grid("StringGrid59").Cell(9, 4), "50.000");
}

}  // namespace
}  // namespace clt::testing
