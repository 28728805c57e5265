/*
 * Copies out of the project model what the limit strength step reads: wall-table rows as text, one
 * storey and direction's torsion terms, and two fixed cells of the weight table.
 */
#include "limitstrength/LimitInputs.h"

#include "model/ProjectModel.h"
#include "model/WallTables.h"

namespace clt {

std::vector<WallRowText> ReadWallTableRows(const ProjectModel& m, int storey, int dir) {
  const int count = m.WallTableCount[static_cast<size_t>(storey)][static_cast<size_t>(dir)];
  const TWallTable& t = m.WallTable[static_cast<size_t>(storey)][static_cast<size_t>(dir)];
  // Sized count + 1 so that row r lands at index r. Rows at or past the table's size stay empty,
  // and a count of 0 gives a single empty element.
  std::vector<WallRowText> rows(static_cast<size_t>(count) + 1);
  for (int r = 1; r <= count && r < static_cast<int>(t.size()); ++r) {
    const TWallTableRow& w = t[static_cast<size_t>(r)];
    rows[static_cast<size_t>(r)] = {w[wt::X1], w[wt::Y1], w[wt::WallType], w[wt::EffectiveLength]};
  }
  return rows;
}

TorsionInputs ReadTorsionInputs(const ProjectModel& m, int storey, int dir) {
  const VerificationValues& v = m.Results.Verification;
  // Centre and eccentricity come from the other axis's slot, while the stiffness total comes from
  // the frame direction's own total line.
  const int other = 1 - dir;  // X frames lie along y: their centre and eccentricity are Ys, ey
  TorsionInputs t;
  t.RigidityCentre = m.RigidityCentre[storey][static_cast<size_t>(other)];
  t.StiffnessTotal = m.LineStiffness[storey][static_cast<size_t>(dir)][static_cast<size_t>(kFrameLineTotal[dir])];
  t.EccentricDistance = m.EccentricDistance[storey][static_cast<size_t>(other)];
  // KR adds the total-line torsion stiffness of both directions, so X and Y frames of a storey get
  // the same value.
  t.TorsionTotal = v.TorsionStiffness[storey][0][static_cast<size_t>(kFrameLineTotal[0])] +
                   v.TorsionStiffness[storey][1][static_cast<size_t>(kFrameLineTotal[1])];
  return t;
}

long double UpperLevelWeight(const ProjectModel& m) { return m.WeightTable[4][23]; }
long double FirstFloorLevelWeight(const ProjectModel& m) { return m.WeightTable[4][46]; }

}  // namespace clt
