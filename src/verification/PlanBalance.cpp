#include "verification/PlanBalance.h"

#include "model/ProjectModel.h"

namespace clt {

void CalcRigidityMoments(ProjectModel& /*m*/, int /*storey*/) {}

void CalcRigidityCentre(ProjectModel& /*m*/, int /*storey*/) {}

void CalcTorsionalStiffness(ProjectModel& /*m*/, int /*storey*/) {}

void CalcEccentricityRatio(ProjectModel& /*m*/, int /*storey*/) {}

void CalcStiffnessRatio(ProjectModel& /*m*/) {}

void CalcEccentricityFactor(ProjectModel& /*m*/, int /*storey*/) {}

void CalcModerateQuakeEvaluation(ProjectModel& /*m*/) {}

}  // namespace clt
