// The plan-balance check and the moderate-earthquake evaluation.
#pragma once

namespace clt {

struct ProjectModel;

// Frame-line coordinates and stiffness moments of a storey.
void CalcRigidityMoments(ProjectModel& m, int storey);
// Centre of rigidity of a storey.
void CalcRigidityCentre(ProjectModel& m, int storey);
// Torsional stiffness of a storey.
void CalcTorsionalStiffness(ProjectModel& m, int storey);
// Centre of gravity, eccentric distances, elastic radii and eccentricity ratios of a storey.
void CalcEccentricityRatio(ProjectModel& m, int storey);
// Stiffness ratios, Fs and StringGrid2.
void CalcStiffnessRatio(ProjectModel& m);
// Fe, its reduction and the storey strengths of a storey; StringGrid13 / 23.
void CalcEccentricityFactor(ProjectModel& m, int storey);
// The moderate-earthquake summary and StringGrid5.
void CalcModerateQuakeEvaluation(ProjectModel& m);

// Fe of an eccentricity ratio (the decimal 3.33, not 10/3), unrounded.
long double EccentricityFactorOf(long double re);
// 1/Fs of a stiffness ratio Rs, rounded to "0.00".
long double StiffnessReductionOf(long double rs);

}  // namespace clt
