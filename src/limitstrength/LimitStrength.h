// The limit strength calculation: frame skeleton curves, storey load-deformation curves with the
// torsion correction, and the response of a one- or two-storey building with its verdicts.
#pragma once

namespace clt {

struct ProjectModel;

// Frame skeleton curves of a storey (1 or 2), both directions, and its grid.
void BuildFrameSkeletonCurves(ProjectModel& m, int storey);
// Storey load-deformation curves of a storey with the torsion correction, and its grid.
void BuildStoreyLoadDeformation(ProjectModel& m, int storey);
// Response calculation of a one-storey building in one direction (DirX / DirY).
void CalcResponseOneStorey(ProjectModel& m, int dir);
// Two-mass response calculation in one direction, with the verdict of each storey.
void CalcResponseTwoStorey(ProjectModel& m, int dir);

}  // namespace clt
