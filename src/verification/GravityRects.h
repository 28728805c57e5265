// The load rectangles of the centre of gravity: each storey's slab and roof
// rectangles in one list, neighbours of one kind joined, and the drawing
// origins and plan extents that the balance plans measure from.
#pragma once

namespace clt {

struct ProjectModel;

// GravityRectList / GravityRectCount of every storey, and the origins and
// extents of m.Results.BalancePlan. Raises nothing.
void BuildGravityRectLists(ProjectModel& m);

}  // namespace clt
