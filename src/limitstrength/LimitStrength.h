// The limit strength calculation: skeleton curves, load-deformation curves and the response.
#pragma once

namespace clt {

struct ProjectModel;

// Frame skeleton curves of a storey.
void BuildFrameSkeletonCurves(ProjectModel& m, int storey);
// Storey load-deformation curves with the torsion correction.
void BuildStoreyLoadDeformation(ProjectModel& m, int storey);
// Response calculation of a one-storey building in one direction.
void CalcResponseOneStorey(ProjectModel& m, int dir);
// Two-mass response calculation in one direction.
void CalcResponseTwoStorey(ProjectModel& m, int dir);

}  // namespace clt
