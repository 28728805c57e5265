// Storey load-deformation curves: the frames of a storey with their torsion factor, each frame
// curve re-read at drift angles shifted by that factor, and their sum, the storey curve.
#include <array>

#include "limitstrength/LimitInputs.h"
#include "limitstrength/LimitStrength.h"
#include "limitstrength/LimitTables.h"
#include "model/ProjectModel.h"

namespace clt {

namespace {

using limit::F2;
using limit::Num;

// One re-reading point: the drift angle rounded (a), the divisor of its
// segment to the next point (w).
struct RereadPoint {
  long double A, W;
};
constexpr std::array<RereadPoint, 5> kReread = {{
    {0.005L, 0.003L},  // 1/200, segment to 1/120
    {0.008L, 0.008L},  // 1/120, to 1/60
    {0.016L, 0.014L},  // 1/60, to 1/30
    {0.03L, 0.037L},   // 1/30, to 1/15
    {0.067L, 0.076L},  // 1/15, to the extrapolated point
}};

// Steps 4 to 7 for one direction; returns the frame count.
int BuildFrameCurves(const ProjectModel& m, int storey, int dir, LimitTextTable& f) {
  const LimitStrengthValues& v = m.Results.LimitStrength;
  const LimitTextTable& skeleton = v.SkeletonTable[storey][dir];
  int count = 0;
  for (int r = 1; r <= v.SkeletonRowCount[storey][dir]; ++r) {
    if (!(Num(skeleton.At(r, 12)) > 0)) continue;  // not the last row of a frame
    ++count;
    f.At(count, 1) = skeleton.At(r, 1);
    for (int i = 0; i < 5; ++i) f.At(count, 3 + i) = skeleton.At(r, 12 + i);
  }
  const TorsionInputs t = ReadTorsionInputs(m, storey, dir);
  for (int k = 1; k <= count; ++k) {
    if (t.TorsionTotal > 0) {
      const long double p = Num(f.At(k, 1)) * m.GridModule / 1000;
      f.At(k, 2) = F2(1 + t.StiffnessTotal * t.EccentricDistance * (p - t.RigidityCentre) / t.TorsionTotal);
    }
    f.At(k, 8) = F2(2 * Num(f.At(k, 7)) - Num(f.At(k, 6)));
    const long double alpha = Num(f.At(k, 2));
    // A factor of 0 (no torsional stiffness, or one that rounds to 0.00)
    // leaves the frame uncorrected, as a factor of 1 does.
    if (alpha != 1 && alpha != 0) {
      for (int i = 1; i <= 5; ++i) {
        const RereadPoint& pt = kReread[static_cast<size_t>(i - 1)];
        const long double q = Num(f.At(k, 2 + i)), next = Num(f.At(k, 3 + i));
        f.At(k, 8 + i) = F2(q + (pt.A - pt.A / alpha) * (next - q) / pt.W);
      }
    } else {
      for (int i = 1; i <= 5; ++i) f.At(k, 8 + i) = f.At(k, 2 + i);
    }
  }
  return count;
}

// Steps 8 and 9: the corrected frame rows and the running storey sum, kept on
// the last row only.
void BuildStoreyRows(const LimitTextTable& f, int count, LimitTextTable& s) {
  for (int k = 1; k <= count; ++k) {
    for (int c = 0; c <= 2; ++c) s.At(k, c) = f.At(k, c);
    for (int c = 3; c <= 7; ++c) s.At(k, c) = f.At(k, c + 6);
  }
  for (int k = 1; k <= count; ++k)
    for (int c = 8; c <= 12; ++c) s.At(k, c) = s.At(k, c - 5);
  for (int k = 2; k <= count; ++k)
    if (Num(s.At(k - 1, 1)) > -1 && Num(s.At(k, 1)) > -1)
      for (int c = 8; c <= 12; ++c) s.At(k, c) = F2(Num(s.At(k, c)) + Num(s.At(k - 1, c)));
  for (int k = 1; k <= count - 1; ++k)
    if (Num(s.At(k, 1)) > -1 && Num(s.At(k + 1, 1)) > -1)
      for (int c = 8; c <= 12; ++c) s.At(k, c) = "";
}

// Steps 10 and 11.
void WriteStoreyCurveGrid(ProjectModel& m, int storey) {
  const LimitStrengthValues& v = m.Results.LimitStrength;
  const int countX = v.StoreyCurveCount[storey][0];
  StringGrid& g = m.Results.Grid(storey == 1 ? "StringGrid63" : "StringGrid64");
  limit::ShapeGrid(g, 13, countX + v.StoreyCurveCount[storey][1] + 2, 0);
  g.SetCell(0, 0, "方向");
  g.SetCell(1, 0, "構面");
  g.SetCell(2, 0, "α");
  for (int i = 0; i < 5; ++i) {
    g.SetCell(3 + i, 0, limit::kDriftHeadings[static_cast<size_t>(i)]);
    g.SetCell(8 + i, 0, limit::kDriftHeadings[static_cast<size_t>(i)]);
  }
  for (int dir = 0; dir < 2; ++dir) {
    const LimitTextTable& s = v.StoreyCurveTable[storey][dir];
    const int first = dir == 0 ? 0 : countX;
    for (int k = 1; k <= v.StoreyCurveCount[storey][dir]; ++k) {
      if (!(Num(s.At(k, 1)) > -1)) continue;
      g.SetCell(0, first + k, limit::Direction(dir).DirText);
      g.SetCell(1, first + k, limit::Direction(dir).FrameLetter + s.At(k, 1));
      for (int c = 2; c <= 12; ++c) g.SetCell(c, first + k, s.At(k, c));
    }
  }
}

}  // namespace

void BuildStoreyLoadDeformation(ProjectModel& m, int storey) {
  if (m.StoreyCount != 1 && m.StoreyCount != 2) return;
  LimitStrengthValues& v = m.Results.LimitStrength;
  for (int dir = 0; dir < 2; ++dir) {
    const int rows = limit::Direction(dir).CurveRows;
    LimitTextTable& frames = v.FrameCurveTable[storey][dir];
    LimitTextTable& storeyRows = v.StoreyCurveTable[storey][dir];
    frames.Reset(rows, 15, "0");
    storeyRows.Reset(rows, 15, "0");
    const int count = BuildFrameCurves(m, storey, dir, frames);
    v.FrameCurveCount[storey][dir] = count;
    BuildStoreyRows(frames, count, storeyRows);
    v.StoreyCurveCount[storey][dir] = count;
  }
  WriteStoreyCurveGrid(m, storey);
}

}  // namespace clt
