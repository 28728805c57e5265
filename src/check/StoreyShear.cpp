// Natural period with Rt (StringGrid58) and the Ai distribution with the
// storey shear Qi of each storey (StringGrid59).
#include <array>
#include <cmath>

#include "check/RequiredStrength.h"
#include "model/ProjectModel.h"
#include "platform/Numbers.h"
#include "platform/StringGrid.h"

namespace clt {

namespace {

// Both helpers round to the decimals of the mask they name, so the table keeps the values the
// grids show.
long double Round2(long double v) { return RoundToMask("0.00", v); }
long double Round3(long double v) { return RoundToMask("0.000", v); }

// Corner period Tc by soil type 1..3 (index 0: no soil type).
constexpr std::array<long double, 4> kCornerPeriod = {0.0L, 0.4L, 0.6L, 0.8L};
constexpr long double kBaseShearC0 = 0.2L;

constexpr std::array<const char*, 4> kPeriodHeaders = {"　h", "　T", "　Tc", "　Rt"};

// Headers of StringGrid59 for two storeys and for one (their blanks differ).
constexpr std::array<const char*, 10> kShearHeadersTwo = {
    "　階", "　Wi (kN)", " ΣWi", "　αi", "　Ai ", "　Z", "　Rt", "  Ci", "Cg(地盤)", " Qi (kN)"};
constexpr std::array<const char*, 10> kShearHeadersOne = {
    "　階", "　Wi (kN)", "　ΣWi (kN)", "　αi", "　Ai ", "　Z", "　Rt", "　Ci", "　Cg(地盤)", "　Qi (kN)"};
constexpr std::array<const char*, 5> kStoreyTexts = {"", "　4", "　3", "　2", "　1"};  // rows 1..4

// Returns Rt: zero for a period of zero or less, then 1 below Tc, a parabolic drop below 2Tc, and
// 1.6Tc/T beyond. For Tc = 0.6: T = 0.9 gives x = 0.5 and 0.95, T = 1.5 gives 0.64. Both middle
// formulas give 0.8 at T = 2Tc.
long double VibrationFactor(long double t, long double tc) {
  if (t <= 0.0L) return 0.0L;
  if (t < tc) return 1.0L;
  if (t < 2.0L * tc) {
    const long double x = t / tc - 1.0L;
    return 1.0L - 0.2L * (x * x);
  }
  return 1.6L * tc / t;
}

// Ai = 1 + (1/√α − α) × 2T / (1 + 3T), rounded to 0.001.
long double ShearDistribution(long double alpha, long double t) {
  // α must be above zero for the square root. For α = 1 the bracket is 0, so Ai = 1; for α = 0.25
  // and T = 0.3 it is 1 + 1.75 × 0.6 / 1.9 = 1.553.
  return Round3(1.0L + (1.0L / std::sqrt(alpha) - alpha) * 2.0L * t / (1.0L + 3.0L * t));
}

// Shape, headers and storey numbers of StringGrid59, with every value cell
// empty.
void ShowShearGridFrame(StringGrid& g, int storeys) {
  // Five rows: the header, then storeys 4 down to 1. A one-storey run fills only the last row; the
  // others stay empty.
  g.SetColCount(10);
  g.SetRowCount(5);
  g.FixedCols = 0;
  g.FixedRows = 1;
  const auto& headers = storeys == 2 ? kShearHeadersTwo : kShearHeadersOne;
  for (int c = 0; c < 10; ++c) g.SetCell(c, 0, headers[static_cast<size_t>(c)]);
  for (int row = 1; row <= 4; ++row) {
    g.SetCell(0, row, kStoreyTexts[static_cast<size_t>(row)]);
    for (int c = 1; c <= 9; ++c) g.SetCell(c, row, "");
  }
}

constexpr const char* kNoUpperWeightRatio =
    "２階の重量比 α2 が 0 以下です（２階の重量が建物全体の 0.5% 未満、または建物の重量が 0 以下）。"
    "Ai 分布を計算できないため評価を中止します。部位自重と床・屋根・壁の入力を確認してください。";

}  // namespace

void CalcNaturalPeriod(ProjectModel& m) {
  auto& v = m.Results.RequiredStrength;
  v.PeriodTable = {};
  v.VibrationFactorRt = 0.0L;
  auto& p = v.PeriodTable;
  // h is the mean of the maximum and eaves heights; with 8 and 6, h = 7 and T = 0.21.
  p[1][1] = (m.MaxHeight + m.EavesHeight) / 2.0L;
  p[2][1] = Round3(0.03L * p[1][1]);
  const bool knownSoil = m.SoilType >= 1 && m.SoilType <= 3;
  // With no soil type Tc is 0, so VibrationFactor returns 1.6 × 0 / T and Rt is 0 for any positive
  // T.
  p[3][1] = knownSoil ? kCornerPeriod[static_cast<size_t>(m.SoilType)] : 0.0L;
  // The unrounded Rt is kept for the storey shear; only the grid's row 4 holds it rounded to 0.01.
  v.VibrationFactorRt = VibrationFactor(p[2][1], p[3][1]);
  p[4][1] = Round2(v.VibrationFactorRt);

  StringGrid& g = m.Results.Grid("StringGrid58");
  g.SetColCount(4);
  g.SetRowCount(2);
  g.FixedCols = 0;
  g.FixedRows = 1;
  for (int c = 0; c < 4; ++c) {
    g.SetCell(c, 0, kPeriodHeaders[static_cast<size_t>(c)]);
    g.SetCell(c, 1, FormatFloat("0.00", p[static_cast<size_t>(c + 1)][1]));
  }
}

void CalcStoreyShear(ProjectModel& m) {
  auto& v = m.Results.RequiredStrength;
  auto& t = v.StoreyShearTable;
  t = {};
  // The storey numbers are written even when the storey count stops the calculation below.
  for (int storey = 1; storey <= 4; ++storey) t[scStorey][ShearTableRow(storey)] = storey;
  const int storeys = m.StoreyCount;
  if (storeys != 1 && storeys != 2) return;

  v.StoreyShear1F = v.StoreyShear2F = 0.0L;
  StringGrid& g = m.Results.Grid("StringGrid59");
  ShowShearGridFrame(g, storeys);

  // Weights and their sums from the top down; α of the top storey of a
  // two-storey building is its share of the total.
  std::array<long double, 3> w{}, sum{}, alpha{};
  if (storeys == 2) {
    // WeightTable[4][23] is the upper storey's weight and [4][46] the first storey's. With 300 and
    // 700, α2 = 300 / 1000 = 0.30.
    w[2] = m.WeightTable[4][23];
    w[1] = m.WeightTable[4][46];
    sum[2] = w[2];
    sum[1] = w[1] + w[2];
    alpha[2] = sum[1] > 0.0L ? Round2(sum[2] / sum[1]) : 0.0L;
    // α2 is rounded to 0.01 first, so an upper weight under 0.5 % of the total counts as zero
    // here.
    if (!(alpha[2] > 0.0L)) throw EEvaluationStopped(kNoUpperWeightRatio);
  } else {
    w[1] = m.WeightTable[4][23];
    sum[1] = w[1];
  }
  alpha[1] = 1.0L;

  const long double period = v.PeriodTable[2][1];
  const long double rt = v.VibrationFactorRt;
  for (int storey = 1; storey <= storeys; ++storey) {
    const auto s = static_cast<size_t>(storey);
    const long double ai = ShearDistribution(alpha[s], period);
    // Ci = C0 × Ai × Z × Rt; Qi multiplies the weight carried by the storey (ΣWi) by Ci and Cg.
    const long double ci = Round3(kBaseShearC0 * ai * m.ZoneFactorZ * rt);
    const long double qi = Round3(sum[s] * ci * m.GroundFactorCg);
    const int row = ShearTableRow(storey);
    t[scWi][row] = w[s];
    t[scSumWi][row] = sum[s];
    t[scAlpha][row] = alpha[s];
    t[scAi][row] = ai;
    t[scZ][row] = m.ZoneFactorZ;
    t[scRt][row] = rt;
    t[scCi][row] = ci;
    t[scCg][row] = m.GroundFactorCg;
    t[scQi][row] = qi;
    // Grid column c shows table column c + 1, each to three decimals.
    for (int c = 1; c <= 9; ++c) g.SetCell(c, row, FormatFloat("0.000", t[static_cast<size_t>(c + 1)][row]));
  }
  v.StoreyShear1F = t[scQi][ShearTableRow(1)];
  // A one-storey building has no storey-2 shear.
  v.StoreyShear2F = storeys == 2 ? t[scQi][ShearTableRow(2)] : 0.0L;
}

}  // namespace clt
