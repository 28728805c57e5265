// The rectangle lists of the centre of gravity.
#pragma once

namespace clt {

struct ProjectModel;

// GravityRectList of every storey and the plan origins of the drawings.
void BuildGravityRectLists(ProjectModel& m);

}  // namespace clt
