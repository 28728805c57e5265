// The whole project <-> the texts of the project file: the general-items
// window's controls and the plan tables.
#pragma once

namespace clt {

struct ProjectModel;
class TForm_Ippan;

void GatherProjectData(ProjectModel& m, TForm_Ippan& ippan);
void ScatterProjectData(ProjectModel& m, TForm_Ippan& ippan);

}  // namespace clt
