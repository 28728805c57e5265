// Strength and stiffness of the CLT walls summed per frame line.
#pragma once

namespace clt {

struct ProjectModel;

// LineStrength and LineStiffness of one storey and direction from its wall table.
void SumFrameLines(ProjectModel& m, int storey, int dir);

}  // namespace clt
