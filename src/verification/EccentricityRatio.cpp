// Centre of gravity of a storey (with the storeys above it), eccentric
// distances, elastic radii and eccentricity ratios.
#include <cmath>

#include "model/ProjectModel.h"
#include "platform/Numbers.h"
#include "verification/PlanBalance.h"
#include "verification/PlanBalanceCommon.h"

namespace clt {

using namespace planbalance;

namespace planbalance {

// Kinds 1 and 2 read their own self-weight slots, and kinds 7..10 share the roof slot. The number
// read is divided by 1000. Any other kind, including an empty slot (0), weighs 0.
long double GravityUnitWeight(const ProjectModel& m, int kind) {
  struct Source {
    int slot;
    const char* name;
  };
  Source s{};
  if (kind == 1) s = {171, "床(1)"};
  else if (kind == 2) s = {175, "床(2)"};
  else if (kind >= 7 && kind <= 10) s = {167, "屋根"};
  else return 0.0L;
  const std::string& text = m.GeneralItems[static_cast<size_t>(s.slot)];
  long double w = 0;
  if (!TryStrToFloat(text, w))
    throw EConvertError(std::string("一般事項「部位自重」の") + s.name + "の自重「" + text + "」が数値ではありません");
  return w / 1000;
}

}  // namespace planbalance

// Needs the merged gravity rectangles, PlanMinY/PlanMaxX, RigidityCentre, TorsionStiffness, and
// the line strengths and stiffnesses of the storey. It writes this storey's sums, which lower
// storeys read, so run it top storey first.
void CalcEccentricityRatio(ProjectModel& m, int storey) {
  VerificationValues& v = m.Results.Verification;
  const BalancePlanValues& plan = m.Results.BalancePlan;
  const auto f = ModuleFactor(m.GridModule);
  const auto f2 = ModuleFactorSquared(m.GridModule);
  const int count = std::clamp(m.GravityRectCount[storey], 0, kGravityRects);

  auto& area = v.GravityRectArea[storey];
  auto& weight = v.GravityUnitWeight[storey];
  // Every per-rectangle array is cleared so entries beyond a shorter new list read as 0 or empty.
  area.fill(0.0L);
  weight.fill(0.0L);
  for (int d : {DirX, DirY}) {
    v.GravityMoment[storey][d].fill(0.0L);
    v.CentroidText[storey][d].fill("");
    v.GravityDimLine[storey][d].fill(0);
    v.GravityLabelLeft[storey][d].fill(0);
    v.GravityLabelTop[storey][d].fill(0);
    v.GravityDimShown[storey][d].fill(false);
  }

  // Areas, centroids and their dimension lines, per rectangle.
  for (int i = 1; i <= count; ++i) {
    const TPlanRect& r = m.GravityRectList[storey][static_cast<size_t>(i)];
    // Y is shifted into balance-plan coordinates. Y1 is the lower edge, so the height is yb − yt.
    const int x1 = r.X1, x2 = r.X2, yb = r.Y1 + kPlanShift, yt = r.Y2 + kPlanShift;
    // Halves are rounded half-even; for example, width 5 gives 2 and width 7 gives 4.
    const int hw = static_cast<int>(RoundHalfEven((x2 - x1) / 2.0L));
    const int hh = static_cast<int>(RoundHalfEven((yb - yt) / 2.0L));
    // Overwritten for each rectangle, so after the loop these hold the last rectangle's halves.
    m.LabelX = hw;
    m.LabelY = hh;
    // 1296 = 36², which turns square plan units into square modules. For example, 36 × 72 units
    // with 0.8281 give 1.6562, rounded to 1.66. With an unknown module the area stays 0.
    if (f2) area[i] = RoundToMask("0.00", static_cast<long double>((x2 - x1) * (yb - yt)) * *f2 / 1296);

    // X dimension lines stack 18 units apart above the plan's top, one per rectangle index.
    const int dx = plan.PlanMinY[storey] + kPlanShift - 18 - 18 * i;
    v.GravityDimLine[storey][DirX][i] = dx;
    if (hw > 0 && f) {
      v.GravityLabelTop[storey][DirX][i] = dx - 6;
      v.GravityLabelLeft[storey][DirX][i] = (kDimLineX + x1 + hw) / 2 - 10;
      // Distance from grid line X0 to the rectangle's centre, in metres. For example, x1 = 72, hw
      // = 18 and f = 0.91 give 0.455 before formatting.
      v.CentroidText[storey][DirX][i] = FormatFloat("0.00", static_cast<long double>(x1 - kDimLineX + hw) * *f / 36);
      v.GravityDimShown[storey][DirX][i] = true;
    }
    // Y dimension lines stack 18 units apart to the right of the plan's right edge.
    const int dy = plan.PlanMaxX[storey] + 18 + 18 * i;
    v.GravityDimLine[storey][DirY][i] = dy;
    if (hh > 0 && f) {
      v.GravityLabelLeft[storey][DirY][i] = dy - 18;
      v.GravityLabelTop[storey][DirY][i] = (kDimLineY + yb - hh) / 2 - 4;
      // Measured upward from grid line Y0 to the centre at yb − hh.
      v.CentroidText[storey][DirY][i] = FormatFloat("0.00", static_cast<long double>(kDimLineY - yb + hh) * *f / 36);
      v.GravityDimShown[storey][DirY][i] = true;
    }
  }

  auto& xg = m.GravityCentre[storey][DirX];
  auto& yg = m.GravityCentre[storey][DirY];
  auto& ex = m.EccentricDistance[storey][DirX];
  auto& ey = m.EccentricDistance[storey][DirY];
  xg = yg = ex = ey = 0.0L;
  for (int d : {DirX, DirY}) {
    m.ElasticRadius[storey][d] = 0.0L;
    m.EccentricityRatio[storey][d] = 0.0L;
    v.EccentricityNotEvaluable[storey][d] = false;
  }

  // Weights and moments; the weight belongs to the rectangle's own kind.
  long double weightSum = 0.0L;
  std::array<long double, 2> momentSum{};
  for (int i = 1; i <= count; ++i) {
    // A self-weight that is not a number throws here, leaving this storey's arrays half filled.
    const long double w = GravityUnitWeight(m, m.GravityRectList[storey][static_cast<size_t>(i)].Kind);
    weight[i] = w;
    for (int d : {DirX, DirY}) {
      const std::string& c = v.CentroidText[storey][d][i];
      // An empty centroid gives no moment, but the rectangle's weight still enters weightSum. The
      // moment uses the formatted centroid, not the unrounded one.
      if (c.empty()) continue;
      v.GravityMoment[storey][d][i] = StrToFloat(c) * area[i] * w;
      momentSum[d] += v.GravityMoment[storey][d][i];
    }
    weightSum += area[i] * w;
  }
  v.GravityWeightSum[storey] = RoundToMask("0.00", weightSum);
  for (int d : {DirX, DirY}) v.GravityMomentSum[storey][d] = RoundToMask("0.00", momentSum[d]);

  // With the storeys above it, as their last run left them; a storey above
  // the project's storey count counts with 0.
  long double allWeight = 0.0L;
  std::array<long double, 2> allMoment{};
  for (int s = storey; s <= std::min(m.StoreyCount, kStoreys); ++s) {
    allWeight += v.GravityWeightSum[s];
    for (int d : {DirX, DirY}) allMoment[d] += v.GravityMomentSum[s][d];
  }
  v.GravityWeightAllSum[storey] = RoundToMask("0.00", allWeight);
  for (int d : {DirX, DirY}) v.GravityMomentAllSum[storey][d] = RoundToMask("0.00", allMoment[d]);

  const long double w22 = v.GravityWeightAllSum[storey];
  // Storey 1 accepts any nonzero total, including a negative one. Other storeys need a positive
  // total, or the centre stays 0.
  if (storey == 1 ? w22 != 0 : w22 > 0) {
    xg = RoundToMask("0.00", v.GravityMomentAllSum[storey][DirX] / w22);
    yg = RoundToMask("0.00", v.GravityMomentAllSum[storey][DirY] / w22);
  }

  auto& xs = m.RigidityCentre[storey][DirX];
  auto& ys = m.RigidityCentre[storey][DirY];
  // The rigidity centre is rounded in place, so later reads see the "0.00" value.
  xs = RoundToMask("0.00", xs);
  ys = RoundToMask("0.00", ys);
  // For example, xs 4.55 and xg 3.64 give ex = 0.91.
  ex = RoundToMask("0.00", std::fabs(xs - xg));
  ey = RoundToMask("0.00", std::fabs(ys - yg));

  // Elastic radius r = sqrt(J / K) of each direction, with J the storey's
  // torsional stiffness; a direction without strength has none. One with
  // strength but no stiffness cannot be evaluated (not taken as r = 0,
  // which would pass it as centred).
  const long double j = v.TorsionStiffness[storey][DirX][kFrameLineTotal[DirX]] +
                        v.TorsionStiffness[storey][DirY][kFrameLineTotal[DirY]];
  for (int d : {DirX, DirY}) {
    const long double strength = m.LineStrength[storey][d][kFrameLineTotal[d]];
    const long double stiffness = m.LineStiffness[storey][d][kFrameLineTotal[d]];
    // Without strength, the radius and ratio stay 0 and the direction counts as evaluable.
    if (!(strength > 0)) continue;
    if (!(stiffness > 0)) {
      v.EccentricityNotEvaluable[storey][d] = true;
      continue;
    }
    // J / K of this direction. A non-positive quotient gives radius 0.
    const long double q = j / stiffness;
    m.ElasticRadius[storey][d] = q > 0 ? RoundToMask("0.00", std::sqrt(q)) : 0.0L;
  }
  // Rex = ey / rex, Rey = ex / rey.
  const long double across[2] = {ey, ex};
  // Each direction divides the distance across it. For example, ey 0.50 and rex 2.50 give Rex
  // 0.20. A zero radius leaves the ratio at 0.
  for (int d : {DirX, DirY})
    if (m.ElasticRadius[storey][d] > 0)
      m.EccentricityRatio[storey][d] = RoundToMask("0.00", across[d] / m.ElasticRadius[storey][d]);
}

}  // namespace clt
