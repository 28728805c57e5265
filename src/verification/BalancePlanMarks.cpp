#include "verification/BalancePlanMarks.h"

#include "model/ProjectModel.h"
#include "platform/Canvas.h"

namespace clt {

void DrawRigidityMarks(Canvas& /*c*/, const ProjectModel& /*m*/, int /*storey*/) {}
void DrawTorsionMarks(Canvas& /*c*/, const ProjectModel& /*m*/, int /*storey*/) {}
void DrawGravityMarks(Canvas& /*c*/, const ProjectModel& /*m*/, int /*storey*/) {}

}  // namespace clt
