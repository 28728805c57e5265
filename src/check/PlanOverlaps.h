// Entries of one plan layer that the plan editor would not have let stand
// together, as the input check names them: overlapping roof, slab and
// live-load rectangles, and walls, openings or gable walls of one line that
// share more than an end point. A file can still hold them (damaged, or
// written by another tool), and the evaluation would count them twice.
#pragma once

#include <string>
#include <vector>

namespace clt {

struct ProjectModel;

// One memo line per pair of rows, by storey, layer and direction, then row.
struct PlanOverlaps {
  std::vector<std::string> Lines;
};

// Storeys 1..StoreyCount (1 or 2), with the editor's own rules
// (RefusingConditions, SegmentsOverlap). Rows are named as the lists hold
// them now: the input check looks before the wall tables sort the lists.
PlanOverlaps FindPlanOverlaps(const ProjectModel& m);

}  // namespace clt
