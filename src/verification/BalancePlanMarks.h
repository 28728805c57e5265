// What the moderate-earthquake evaluation draws on the balance plans of a
// storey (marks, values, dimension lines), from the results only.
#pragma once

namespace clt {

class Canvas;
struct ProjectModel;

void DrawRigidityMarks(Canvas& c, const ProjectModel& m, int storey);
void DrawTorsionMarks(Canvas& c, const ProjectModel& m, int storey);
void DrawGravityMarks(Canvas& c, const ProjectModel& m, int storey);

}  // namespace clt
