// Stiffness moments per frame line and the centre of rigidity of a storey.
#include <algorithm>

#include "model/ProjectModel.h"
#include "platform/Numbers.h"
#include "verification/PlanBalance.h"
#include "verification/PlanBalanceCommon.h"

namespace clt {

using namespace planbalance;

namespace {

// Where the rigidity plans of storey 1 and the upper storeys differ in what
// they keep (the drawing's differences live with the marks).
struct RigidityVariant {
  bool keepsYCoordSum;   // dimension value and text [127] carry the coordinate sum
  int minYDimLine;       // a Y dimension line lies below this canvas y ...
  bool yDimInclusive;    // ... or at it
  int minXWallPos;       // an X dimension line reaches a wall below this y ...
  bool xWallInclusive;   // ... or at it
  int xLabelShift;       // X label starts this far left of its line
};
constexpr RigidityVariant kStoreyOne{true, 294, false, 342, false, 18};
constexpr RigidityVariant kUpperStorey{false, 342, true, 342, true, 13};

const RigidityVariant& VariantOf(int storey) { return storey == 1 ? kStoreyOne : kUpperStorey; }

bool Above(int v, int bound, bool inclusive) { return inclusive ? v >= bound : v > bound; }

// Coordinate of frame line `line` in metres from the origin line, "0.00";
// with an unknown module the raw plan position.
long double LineCoordinate(int dir, int line, std::optional<long double> f) {
  const int c = FrameLinePos(dir, line);
  if (!f) return RoundToMask("0.00", static_cast<long double>(c));
  const int fromOrigin = dir == DirX ? kPlanOriginY - c : c - kPlanOriginX;
  return RoundToMask("0.00", static_cast<long double>(fromOrigin) * *f / 36);
}

}  // namespace

void CalcRigidityMoments(ProjectModel& m, int storey) {
  VerificationValues& v = m.Results.Verification;
  const RigidityVariant& var = VariantOf(storey);
  const auto f = ModuleFactor(m.GridModule);
  const BalancePlanValues& plan = m.Results.BalancePlan;

  for (int d : {DirX, DirY}) {
    const int lines = kFrameLines[d], total = kFrameLineTotal[d];
    auto& stiffness = m.LineStiffness[storey][d];
    auto& coord = v.FrameLineCoord[storey][d];
    auto& moment = v.StiffnessMoment[storey][d];
    coord.fill(0.0L);
    moment.fill(0.0L);
    v.RigidityDimValue[storey][d].fill(0.0L);
    v.RigidityDimText[storey][d].fill("0");
    v.RigidityDimLine[storey][d].fill(0);
    v.RigidityWallPos[storey][d].fill(0);
    v.RigidityLabelLeft[storey][d].fill(0);
    v.RigidityLabelTop[storey][d].fill(0);
    v.RigidityDimShown[storey][d].fill(false);

    // Moments from the stiffness as summed (a fractional stiffness enters
    // unrounded); X lines total their moments only, Y lines also their
    // coordinates.
    for (int i = 1; i <= lines; ++i) {
      if (!(stiffness[i] > 0)) continue;
      coord[i] = LineCoordinate(d, i, f);
      moment[i] = RoundToMask("0", stiffness[i] * coord[i]);
      moment[total] += moment[i];
      if (d == DirY) coord[total] += coord[i];
    }

    // Dimensions: one per line whose coordinate is above 0, paired with
    // the walls of that same line (not with the n-th wall-table row, which
    // a wall on an edge line would shift).
    int n = 0;
    for (int i = 1; i <= lines; ++i) {
      if (!(coord[i] > 0)) continue;
      ++n;
      v.RigidityDimValue[storey][d][n] = coord[i];
      v.RigidityDimText[storey][d][n] = FormatFloat("0.00", coord[i]);
      v.RigidityWallPos[storey][d][n] = d == DirX ? FrameLinePos(d, i) + kPlanShift : FrameLinePos(d, i);
    }
    if (d == DirY && var.keepsYCoordSum) {
      v.RigidityDimValue[storey][d][total] = coord[total];
      if (coord[total] > 0) v.RigidityDimText[storey][d][total] = FormatFloat("0.00", coord[total]);
    }
    for (int k = 1; k <= n; ++k) {
      int& line = v.RigidityDimLine[storey][d][k];
      const int w = v.RigidityWallPos[storey][d][k];
      if (d == DirY) {
        line = plan.PlanMinY[storey] + 288 - 18 * k;
        if (!(Above(line, var.minYDimLine, var.yDimInclusive) && line < kDimLineY && w >= 72 && w <= 828)) continue;
        v.RigidityLabelLeft[storey][d][k] = static_cast<int>(RoundHalfEven((w + kDimLineX) / 2.0L + 2));
        v.RigidityLabelTop[storey][d][k] = line - 8;
      } else {
        line = plan.PlanMaxX[storey] + 18 + 18 * k;
        if (!(line > kDimLineX && line <= 828 && Above(w, var.minXWallPos, var.xWallInclusive))) continue;
        v.RigidityLabelTop[storey][d][k] = static_cast<int>(RoundHalfEven((w + kDimLineY) / 2.0L + 2));
        v.RigidityLabelLeft[storey][d][k] = line - var.xLabelShift;
      }
      v.RigidityDimShown[storey][d][k] = true;
    }

    // The later steps and the limit strength take whole stiffnesses.
    for (int i = 1; i <= lines; ++i)
      if (stiffness[i] > 0) stiffness[i] = RoundToMask("0", stiffness[i]);
    if (stiffness[total] > 0) stiffness[total] = RoundToMask("0", stiffness[total]);
  }
}

void CalcRigidityCentre(ProjectModel& m, int storey) {
  const VerificationValues& v = m.Results.Verification;
  auto& xs = m.RigidityCentre[storey][DirX];
  auto& ys = m.RigidityCentre[storey][DirY];
  auto& px = m.RigidityCentrePixel[storey][DirX];
  auto& py = m.RigidityCentrePixel[storey][DirY];
  xs = ys = 0.0L;
  px = py = 0;
  const long double kx = m.LineStiffness[storey][DirX][kFrameLineTotal[DirX]];
  const long double ky = m.LineStiffness[storey][DirY][kFrameLineTotal[DirY]];
  if (!(ky > 0 && kx > 0)) return;
  xs = RoundToMask("0.00", v.StiffnessMoment[storey][DirY][kFrameLineTotal[DirY]] / ky);
  ys = RoundToMask("0.00", v.StiffnessMoment[storey][DirX][kFrameLineTotal[DirX]] / kx);
  const auto f = ModuleFactor(m.GridModule);
  if (!f) return;
  px = static_cast<int32_t>(RoundHalfEven(kPlanOriginX + xs * 36 / *f));
  py = static_cast<int32_t>(RoundHalfEven(kPlanOriginY - ys * 36 / *f));
}

}  // namespace clt
