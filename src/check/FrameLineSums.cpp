#include "check/FrameLineSums.h"

#include "model/ProjectModel.h"

namespace clt {

void SumFrameLines(ProjectModel& /*m*/, int /*storey*/, int /*dir*/) {}

}  // namespace clt
