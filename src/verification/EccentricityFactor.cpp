// Eccentricity factor Fe with its reduction, the storey strengths, the
// centre-of-gravity mark position and the eccentricity table of a storey.
#include <algorithm>

#include "model/ProjectModel.h"
#include "platform/Numbers.h"
#include "verification/PlanBalance.h"
#include "verification/PlanBalanceCommon.h"

namespace clt {

using namespace planbalance;

long double EccentricityFactorOf(long double re) {
  if (re <= 0.15L) return 1.0L;
  if (re <= 0.45L) return 3.33L * re + 0.5L;
  return 2.0L;
}

namespace {

// Column 0 of the eccentricity table; rows 12..16 depend on the storey.
std::array<std::string, 27> RowLabels(int storey) {
  // Only storey 1 labels rows 12..14, where the all-storey sums go. Other storeys leave those rows
  // blank and put their storey number before the centre label.
  const bool first = storey == 1;
  const std::string centre = first ? "重心" : std::to_string(storey) + "階重心";
  return {"No",
          "屋根・床",
          "重み係",
          "矩形面積",
          "図心(X)",
          "面*係*(X)",
          "図心(Y)",
          "面*係*(Y)",
          "",
          "面*係計",
          "面係(X)計",
          "面係(Y)計",
          first ? "全階面積×係計" : "",
          first ? "全階面×係×(X)" : "",
          first ? "全階面×係×(Y)" : "",
          centre + "(Xg)",
          centre + "(Yg)",
          "剛心(Xs)",
          "剛心(Ys)",
          "偏心距離(ex)",
          "偏心距離(ey)",
          "弾力半径(rex)",
          "弾力半径(rey)",
          "Rex = ey / rex",
          "Rey = ex / rey",
          "偏心低減(X)",
          "偏心低減(Y)"};
}

// Reads what CalcEccentricityRatio and CalcEccentricityFactor stored, so it must run after both.
// Columns 1..count hold one rectangle each. The storey's totals and results all go in column 1,
// rows 9..26.
void FillEccentricityTable(ProjectModel& m, int storey) {
  const VerificationValues& v = m.Results.Verification;
  StringGrid& g = m.Results.Grid(EccentricityGridName(storey));
  // Clamping keeps a negative or oversized count inside the rectangle arrays.
  const int count = std::clamp(m.GravityRectCount[storey], 0, kGravityRects);
  const auto num = [](long double x) { return FormatFloat("0.00", x); };

  // Cells of an earlier, longer run must not show through.
  for (int c = 1; c <= std::max(g.ColCount(), count + 2); ++c)
    for (int r = 0; r < 27; ++r) g.SetCell(c, r, "");
  // With no rectangles the grid still has two columns, so column 1 exists for the totals.
  g.SetColCount(count + 2);
  g.SetRowCount(27);
  g.FixedCols = 1;
  const auto labels = RowLabels(storey);
  for (int r = 0; r < 27; ++r) g.SetCell(0, r, labels[static_cast<size_t>(r)]);

  // Column heads read "A" + storey + "-" + index; for example, storey 2, rectangle 3 gives "A2-3".
  const std::string prefix = "A" + std::to_string(storey) + "-";
  for (int i = 1; i <= count; ++i) {
    g.SetCell(i, 0, prefix + std::to_string(i));
    g.SetCell(i, 1, GravityKindLabel(m.GravityRectList[storey][static_cast<size_t>(i)].Kind));
    g.SetCell(i, 2, num(v.GravityUnitWeight[storey][i]));
    g.SetCell(i, 3, num(v.GravityRectArea[storey][i]));
    // A zero centroid or moment leaves its cell empty.
    const int rows[2][2] = {{4, 5}, {6, 7}};
    for (int d : {DirX, DirY}) {
      const std::string& c = v.CentroidText[storey][d][i];
      // The test is on the formatted text, so a value that rounds to 0.00 is also left blank.
      if (c != "0.00") g.SetCell(i, rows[d][0], c);
      const std::string mt = num(v.GravityMoment[storey][d][i]);
      if (mt != "0.00") g.SetCell(i, rows[d][1], mt);
    }
  }

  g.SetCell(1, 9, num(v.GravityWeightSum[storey]));
  g.SetCell(1, 10, num(v.GravityMomentSum[storey][DirX]));
  g.SetCell(1, 11, num(v.GravityMomentSum[storey][DirY]));
  // Matches RowLabels: the all-storey sums are shown only for storey 1.
  if (storey == 1) {
    g.SetCell(1, 12, num(v.GravityWeightAllSum[storey]));
    g.SetCell(1, 13, num(v.GravityMomentAllSum[storey][DirX]));
    g.SetCell(1, 14, num(v.GravityMomentAllSum[storey][DirY]));
  }
  g.SetCell(1, 15, num(m.GravityCentre[storey][DirX]));
  g.SetCell(1, 16, num(m.GravityCentre[storey][DirY]));
  g.SetCell(1, 17, num(m.RigidityCentre[storey][DirX]));
  g.SetCell(1, 18, num(m.RigidityCentre[storey][DirY]));
  g.SetCell(1, 19, num(m.EccentricDistance[storey][DirX]));
  g.SetCell(1, 20, num(m.EccentricDistance[storey][DirY]));
  // Direction d fills rows 21+d, 23+d and 25+d, so X takes the odd rows and Y the even ones. A
  // direction that cannot be evaluated shows kNotComputable in all three.
  for (int d : {DirX, DirY}) {
    const bool none = v.EccentricityNotEvaluable[storey][d];
    g.SetCell(1, 21 + d, none ? kNotComputable : num(m.ElasticRadius[storey][d]));
    g.SetCell(1, 23 + d, none ? kNotComputable : num(m.EccentricityRatio[storey][d]));
    g.SetCell(1, 25 + d, none ? kNotComputable : num(m.EccentricityReduction[storey][d]));
  }
}

}  // namespace

// Recomputes every storey from 1 up to this one. It needs EccentricityRatio and
// EccentricityNotEvaluable from CalcEccentricityRatio for each of them.
void CalcEccentricityFactor(ProjectModel& m, int storey) {
  VerificationValues& v = m.Results.Verification;
  for (int s = 1; s <= storey; ++s) {
    for (int d : {DirX, DirY}) {
      v.StoreyStrengthTotal[s][d] = RoundToMask("0.00", m.LineStrength[s][d][kFrameLineTotal[d]]);
      // Both are reset first, so a direction that cannot be evaluated keeps 0 for Fe and for its
      // reduction.
      m.EccentricityFactor[s][d] = 0.0L;
      m.EccentricityReduction[s][d] = 0.0L;
      if (v.EccentricityNotEvaluable[s][d]) continue;  // no Fe without a ratio
      m.EccentricityFactor[s][d] = RoundToMask("0.00", EccentricityFactorOf(m.EccentricityRatio[s][d]));
      // The reduction is 1/Fe rounded and then clamped to 0.5..1. For example, Fe 1.50 gives 0.67,
      // and Fe 2.00 gives 0.50. The negated test also sends a NaN to 0.5.
      long double reduction = RoundToMask("0.00", 1.0L / m.EccentricityFactor[s][d]);
      if (reduction > 1.0L) reduction = 1.0L;
      if (!(reduction > 0.5L)) reduction = 0.5L;
      m.EccentricityReduction[s][d] = reduction;
    }
  }

  // The mark "重" of the storey's own centre of gravity, where the storey
  // has strength in both directions.
  auto& px = m.GravityCentrePixel[storey][DirX];
  auto& py = m.GravityCentrePixel[storey][DirY];
  px = py = 0;
  // 36 plan units make one module, so metres × 36 / f gives units from grid line X0. For example,
  // f 0.91 and Xg 1.82 give 72 + 72 = 144. Y is subtracted because canvas y grows downward. The
  // pixel stays 0 when the module is unknown.
  const auto f = ModuleFactor(m.GridModule);
  if (f && m.LineStrength[storey][DirY][kFrameLineTotal[DirY]] > 0 &&
      m.LineStrength[storey][DirX][kFrameLineTotal[DirX]] > 0) {
    px = static_cast<int32_t>(RoundHalfEven(kDimLineX + m.GravityCentre[storey][DirX] * 36 / *f));
    py = static_cast<int32_t>(RoundHalfEven(kDimLineY - m.GravityCentre[storey][DirY] * 36 / *f));
  }

  // Filled last, because rows 25/26 show the reductions computed above.
  FillEccentricityTable(m, storey);
}

}  // namespace clt
