// The wall strength and stiffness summary of a storey.
#pragma once

namespace clt {

struct ProjectModel;

// StringGrid11 / StringGrid21 from the storey's wall tables.
void FillWallSummary(ProjectModel& m, int storey);

}  // namespace clt
