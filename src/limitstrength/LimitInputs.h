// What the limit strength calculation reads of the earlier steps, in one place: the wall tables,
// the torsion terms of the plan-balance check and the seismic weights.
#pragma once

#include <string>
#include <vector>

namespace clt {

struct ProjectModel;

// The wall-table columns the frames are built from, as text.
struct WallRowText {
  std::string X1, Y1, WallType, Length;  // columns 1, 2, 5 and 21
};

// Rows 1..count of the storey's wall table in `dir` (element 0 unused).
std::vector<WallRowText> ReadWallTableRows(const ProjectModel& m, int storey, int dir);

// The plan-balance results the torsion factor of a frame in `dir` needs.
struct TorsionInputs {
  long double RigidityCentre = 0;     // c: Ys for X frames, Xs for Y frames (m)
  long double StiffnessTotal = 0;     // K: the stiffness total of the direction
  long double EccentricDistance = 0;  // e: ey for X frames, ex for Y frames (m)
  long double TorsionTotal = 0;       // KR: sum of K·d² over both directions
};
TorsionInputs ReadTorsionInputs(const ProjectModel& m, int storey, int dir);

// Seismic weights in kN: the upper level (parts 1..23, the whole storey of a
// one-storey building) and the first-floor level of a two-storey building.
long double UpperLevelWeight(const ProjectModel& m);
long double FirstFloorLevelWeight(const ProjectModel& m);

}  // namespace clt
