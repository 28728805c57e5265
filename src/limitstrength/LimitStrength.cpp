#include "limitstrength/LimitStrength.h"

#include "model/ProjectModel.h"

namespace clt {

void BuildFrameSkeletonCurves(ProjectModel& /*m*/, int /*storey*/) {}

void BuildStoreyLoadDeformation(ProjectModel& /*m*/, int /*storey*/) {}

void CalcResponseOneStorey(ProjectModel& /*m*/, int /*dir*/) {}

void CalcResponseTwoStorey(ProjectModel& /*m*/, int /*dir*/) {}

}  // namespace clt
