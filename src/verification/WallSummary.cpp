#include "verification/WallSummary.h"

#include "model/ProjectModel.h"

namespace clt {

void FillWallSummary(ProjectModel& /*m*/, int /*storey*/) {}

}  // namespace clt
