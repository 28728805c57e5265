#include "verification/GravityRects.h"

#include "model/ProjectModel.h"

namespace clt {

void BuildGravityRectLists(ProjectModel& /*m*/) {}

}  // namespace clt
