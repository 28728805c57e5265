#include "check/RequiredStrength.h"

#include "model/ProjectModel.h"

namespace clt {

void CalcUnitLoads(ProjectModel& /*m*/) {}

void CalcPartAreasOneStorey(ProjectModel& /*m*/) {}

void CalcPartAreasTwoStorey(ProjectModel& /*m*/) {}

void CalcPartWeights(ProjectModel& /*m*/) {}

void CalcNaturalPeriod(ProjectModel& /*m*/) {}

void CalcStoreyShear(ProjectModel& /*m*/) {}

}  // namespace clt
