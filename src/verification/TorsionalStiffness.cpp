// Torsional stiffness of a storey: the distance of every frame line from the
// centre of rigidity, the terms K x d^2 and their totals, and the dimension
// entries of the torsion plan.
#include <algorithm>
#include <cmath>

#include "model/ProjectModel.h"
#include "platform/Numbers.h"
#include "verification/PlanBalance.h"
#include "verification/PlanBalanceCommon.h"

namespace clt {

using namespace planbalance;

namespace {

// Moves the non-zero entries of [0..last] to the front, keeping their order.
void CloseUp(FrameLineInts& a, int last) {
  std::stable_partition(a.begin(), a.begin() + last + 1, [](int32_t x) { return x != 0; });
}

// Storey 1 keeps the Y terms to 0.01 and rounds their total at every
// addition; the upper storeys keep whole terms and round the total once.
bool KeepsYTermsToCents(int storey) { return storey == 1; }

}  // namespace

void CalcTorsionalStiffness(ProjectModel& m, int storey) {
  VerificationValues& v = m.Results.Verification;
  const BalancePlanValues& plan = m.Results.BalancePlan;
  // With an unknown module, distances are measured in plan units.
  const long double f = ModuleFactor(m.GridModule).value_or(36.0L);
  const long double xs = m.RigidityCentre[storey][DirX];
  const long double ys = m.RigidityCentre[storey][DirY];
  const bool centsY = KeepsYTermsToCents(storey);

  // X lines: every line gets its distance, the term where it has stiffness.
  {
    auto& arm = v.TorsionArm[storey][DirX];
    auto& term = v.TorsionStiffness[storey][DirX];
    const auto& k = m.LineStiffness[storey][DirX];
    arm.fill(0.0L);
    term.fill(0.0L);
    const long double centreY = kPlanOriginY - ys * 36 / f;
    for (int i = 1; i <= kFrameLines[DirX]; ++i) {
      const long double d = std::fabs(centreY - FrameLinePos(DirX, i)) * f / 36;
      arm[i] = RoundToMask("0.00", d);
      term[i] = RoundToMask("0", k[i] * arm[i] * arm[i]);
      term[205] = RoundToMask("0", term[205] + term[i]);
    }
  }
  // Y lines: only the lines with stiffness.
  {
    auto& arm = v.TorsionArm[storey][DirY];
    auto& term = v.TorsionStiffness[storey][DirY];
    const auto& k = m.LineStiffness[storey][DirY];
    arm.fill(0.0L);
    term.fill(0.0L);
    const long double centreX = xs * 36 / f + kPlanOriginX;
    for (int j = 1; j <= kFrameLines[DirY]; ++j) {
      if (!(k[j] > 0)) continue;
      const long double d = std::fabs(centreX - FrameLinePos(DirY, j)) * f / 36;
      arm[j] = RoundToMask("0.00", d);
      term[j] = RoundToMask(centsY ? "0.00" : "0", k[j] * arm[j] * arm[j]);
      term[127] = centsY ? RoundToMask("0.00", term[127] + term[j]) : term[127] + term[j];
    }
    if (!centsY) term[127] = RoundToMask("0", term[127]);
  }

  // Dimension entries: one per frame line that closes with a strength
  // subtotal in the wall table, in table order, from index 0.
  for (int d : {DirX, DirY}) {
    auto& wall = v.TorsionWallPos[storey][d];
    auto& dim = v.TorsionDimLine[storey][d];
    auto& text = v.TorsionArmText[storey][d];
    wall.fill(0);
    dim.fill(0);
    text.fill("");
    v.TorsionLabelLeft[storey][d].fill(0);
    v.TorsionLabelTop[storey][d].fill(0);
    v.TorsionDimShown[storey][d].fill(false);
    const int lastEntry = kFrameLines[d];  // 204 / 126
    for (int k = 0; k <= lastEntry; ++k)
      dim[k] = d == DirY ? plan.PlanMinY[storey] + 270 - 18 * k : plan.PlanMaxX[storey] + 36 + 18 * k;
    const int lastRow = d == DirY ? 100 : 204;
    const TWallTable& table = m.WallTable[storey][d];
    int n = 0;
    for (int r = 0; r <= lastRow && n <= lastEntry; ++r) {
      const TWallTableRow& row = table[static_cast<size_t>(r)];
      if (row[wt::LineStrength] == "0") continue;
      int32_t pos = 0;
      // A row whose position is not a number adds no wall line.
      if (!TryStrToInt(row[d == DirY ? wt::X1 : wt::Y1], pos)) continue;
      wall[n++] = d == DirY ? pos : pos + kPlanShift;
    }
    CloseUp(dim, lastEntry);
    CloseUp(wall, lastEntry);
    n = static_cast<int>(std::count_if(wall.begin(), wall.begin() + lastEntry + 1, [](int32_t x) { return x != 0; }));
    v.TorsionWallCount[storey][d] = n;

    for (int k = 0; k < n; ++k) {
      const int w = wall[k];
      const long double dist = d == DirY ? std::fabs(w - xs * 36 / f - kDimLineX) * f / 36
                                         : std::fabs((kDimLineY - ys * 36 / f) - w) * f / 36;
      text[k] = FormatFloat("0.00", dist);
      if (!(StrToFloat(text[k]) > 0)) continue;
      if (d == DirY) {
        const int c = m.RigidityCentrePixel[storey][DirX];
        if (!(dim[k] >= 342 && w >= 72 && w <= 828)) continue;
        v.TorsionLabelLeft[storey][d][k] = static_cast<int32_t>(RoundHalfEven((w + c) / 2.0L - 8));
        v.TorsionLabelTop[storey][d][k] = dim[k] - 13;
      } else {
        const int c = m.RigidityCentrePixel[storey][DirY] + kPlanShift;
        if (!(w >= 342 && dim[k] <= 828)) continue;
        v.TorsionLabelTop[storey][d][k] = static_cast<int32_t>(RoundHalfEven((w + c) / 2.0L + 6));
        v.TorsionLabelLeft[storey][d][k] = dim[k] - 13;
      }
      v.TorsionDimShown[storey][d][k] = true;
    }
  }
}

}  // namespace clt
