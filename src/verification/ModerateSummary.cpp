// Stiffness ratio with Fs (StringGrid2) and the moderate-earthquake summary
// with its scores and rating (StringGrid5).
#include <algorithm>

#include "model/ProjectModel.h"
#include "platform/Numbers.h"
#include "verification/PlanBalance.h"
#include "verification/PlanBalanceCommon.h"

namespace clt {

using namespace planbalance;

namespace {

// Storey k of direction d is column k (X) or 4 + k (Y).
int SummaryColumn(int storey, int d) { return d == DirX ? storey : 4 + storey; }

void StartGrid(StringGrid& g, const std::array<const char*, 9>& labels) {
  g.SetColCount(9);
  g.SetRowCount(9);
  for (int c = 0; c < 9; ++c)
    for (int r = 0; r < 9; ++r) g.SetCell(c, r, "");
  g.ClearCellColors();
  g.FixedCols = 1;
  g.FixedRows = 2;
  for (int r = 0; r < 9; ++r) g.SetCell(0, r, labels[static_cast<size_t>(r)]);
  g.SetCell(1, 0, "X方向");
  g.SetCell(5, 0, "Y方向");
}

constexpr std::array<const char*, 9> kStiffnessLabels = {
    "方向", "階", "必要耐力", "剛性", "層間変形角", "rs", "rsの1～4F平均", "剛性率(Rs=rs/rs平均)", "剛性率低減係数"};
constexpr std::array<const char*, 9> kSummaryLabels = {
    "方向", "階", "必要耐力(kN)", "耐力", "剛性率低減(Fs)", "偏心率低減(Fe)", "中地震時耐力(kN)", "評価(中地震耐/必耐)",
    "中地震時評価"};

}  // namespace

long double StiffnessReductionOf(long double rs) {
  const long double fs = rs >= 0.6L ? 1.0L : 2 - rs / 0.6L;
  return RoundToMask("0.00", 1 / fs);
}

void CalcStiffnessRatio(ProjectModel& m) {
  StringGrid& g = m.Results.Grid("StringGrid2");
  StartGrid(g, kStiffnessLabels);
  for (int d : {DirX, DirY}) {
    g.SetCell(SummaryColumn(1, d), 1, "1F");
    g.SetCell(SummaryColumn(2, d), 1, "2F");
  }
  for (int s = 1; s <= 3; ++s)
    for (int d : {DirX, DirY}) m.InverseDriftAngle[s][d] = m.StiffnessRatio[s][d] = m.StiffnessReduction[s][d] = 0;
  m.InverseDriftAngleMean = {};

  const RequiredStrengthValues& req = m.Results.RequiredStrength;
  const int n = std::clamp(m.StoreyCount, 1, 2);
  for (int d : {DirX, DirY}) {
    const int total = kFrameLineTotal[d];
    for (int k = n; k >= 1; --k) {
      long double rs = 0;
      if (req.StoreyShear(k) > 0) rs = m.LineStiffness[k][d][total] / req.StoreyShear(k);
      m.InverseDriftAngle[k][d] = RoundToMask("0", rs);
    }
    const long double rs1 = m.InverseDriftAngle[1][d];
    const long double mean = RoundToMask("0", n == 1 ? (rs1 + rs1) / 2 : (rs1 + m.InverseDriftAngle[2][d]) / 2);
    m.InverseDriftAngleMean[d] = mean;
    for (int k = 1; k <= n; ++k) {
      if (mean > 0) m.StiffnessRatio[k][d] = RoundToMask("0.00", m.InverseDriftAngle[k][d] / mean);
      m.StiffnessReduction[k][d] = StiffnessReductionOf(m.StiffnessRatio[k][d]);
    }
    // Rows 7 and 8 show the ratio and the factor the summary uses, also
    // for one storey (where they read 1.00 unless rs is 0).
    for (int k = 1; k <= n; ++k) {
      const int c = SummaryColumn(k, d);
      g.SetCell(c, 2, FormatFloat("0.00", req.StoreyShear(k)));
      g.SetCell(c, 3, FormatFloat("0", m.LineStiffness[k][d][total]));
      if (m.InverseDriftAngle[k][d] > 0) g.SetCell(c, 4, "1/" + FormatFloat("0", m.InverseDriftAngle[k][d]));
      g.SetCell(c, 5, FormatFloat("0", m.InverseDriftAngle[k][d]));
      g.SetCell(c, 6, FormatFloat("0", mean));
      g.SetCell(c, 7, FormatFloat("0.00", m.StiffnessRatio[k][d]));
      g.SetCell(c, 8, FormatFloat("0.00", m.StiffnessReduction[k][d]));
    }
  }
}

void CalcModerateQuakeEvaluation(ProjectModel& m) {
  VerificationValues& v = m.Results.Verification;
  const RequiredStrengthValues& req = m.Results.RequiredStrength;
  std::array<long double, 5> qi{};
  for (int k = 1; k <= 4; ++k) qi[k] = req.StoreyShearTable[scQi][ShearTableRow(k)];

  StringGrid& g = m.Results.Grid("StringGrid5");
  StartGrid(g, kSummaryLabels);
  const int n = std::clamp(m.StoreyCount, 1, 2);
  for (int k = 1; k <= n; ++k)
    for (int d : {DirX, DirY}) g.SetCell(SummaryColumn(k, d), 1, k == 1 ? "1F" : "2F");

  for (auto& row : v.ModerateScored) row = {false, false};
  for (auto& row : v.ModerateScore) row = {0.0L, 0.0L};
  // A storey the project no longer has keeps no strength from an earlier
  // run (printing offers a storey's sheets while its strength is above 0).
  for (int k = n + 1; k <= kStoreys; ++k) m.StoreyStrength[k] = {0.0L, 0.0L};
  for (int k = 1; k <= n; ++k) {
    for (int d : {DirX, DirY}) {
      const int c = SummaryColumn(k, d);
      g.SetCell(c, 2, FormatFloat("0.00", qi[k]));
      g.SetCell(c, 3, FormatFloat("0.00", m.LineStrength[k][d][kFrameLineTotal[d]]));
      long double& fsReduction = m.StiffnessReduction[k][d];
      if (n == 2) {
        g.SetCell(c, 4, FormatFloat("0.00", fsReduction));
        fsReduction = StrToFloat(g.Cell(c, 4));
      } else {
        // One storey: the factor is 1 unless the storey has no stiffness
        // ratio; then the halving it causes is shown, not hidden.
        g.SetCell(c, 4, fsReduction == 1.0L ? "1.0" : FormatFloat("0.00", fsReduction));
      }
      m.StoreyStrength[k][d] = 0.0L;
      if (v.EccentricityNotEvaluable[k][d]) {  // no Fe, no strength, no score
        g.SetCell(c, 5, kNotComputable);
        g.SetCell(c, 7, kNotScored);
        continue;
      }
      const long double feReduction = m.EccentricityReduction[k][d];
      g.SetCell(c, 5, FormatFloat("0.00", feReduction));
      const long double s = RoundToMask("0.00", v.StoreyStrengthTotal[k][d] * fsReduction * feReduction);
      m.StoreyStrength[k][d] = s;
      g.SetCell(c, 6, FormatFloat("0.00", s));
      if (!(qi[k] > 0)) {  // no required strength: not scored
        g.SetCell(c, 7, kNotScored);
        continue;
      }
      const long double ratio = RoundToMask("0.00", s / qi[k]);
      g.SetCell(c, 7, FormatFloat("0.00", ratio));
      v.ModerateScore[k][d] = StrToFloat(g.Cell(c, 7));
      v.ModerateScored[k][d] = true;
    }
  }

  // The rating: the smallest score, given only when every storey and
  // direction has one.
  v.ModerateRated = true;
  for (int k = 1; k <= n; ++k)
    for (int d : {DirX, DirY}) v.ModerateRated = v.ModerateRated && v.ModerateScored[k][d];
  v.ModerateScoreMinDir = {};
  v.ModerateScoreMin = 0.0L;
  v.ModerateScoreMinText.clear();
  if (!v.ModerateRated) {
    g.SetCell(4 + n, 8, kNotScored);
    return;
  }
  for (int d : {DirX, DirY}) {
    long double lo = v.ModerateScore[1][d];
    for (int k = 2; k <= n; ++k) lo = std::min(lo, v.ModerateScore[k][d]);
    v.ModerateScoreMinDir[d] = lo;
  }
  v.ModerateScoreMin = v.ModerateScoreMinDir[DirX] < v.ModerateScoreMinDir[DirY] ? v.ModerateScoreMinDir[DirX]
                                                                                   : v.ModerateScoreMinDir[DirY];
  v.ModerateScoreMinText = FormatFloat("0.00", v.ModerateScoreMin);
  g.SetCell(4 + n, 8, v.ModerateScoreMinText);
}

}  // namespace clt
