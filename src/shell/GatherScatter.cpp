#include "shell/GatherScatter.h"

#include "shell/ProjectImages.h"
#include "shell/ProjectModel.h"
#include "shell/TForm_Ippan.h"

namespace clt {

// The general-items half is filled in with the general-items window.
void GatherProjectData(ProjectModel& m, TForm_Ippan& ippan) {
  m.GeneralItems[2] = ippan.Edit2.Text().empty() ? "0" : ippan.Edit2.Text();
  GatherPlanImages(m);
}

void ScatterProjectData(ProjectModel& m, TForm_Ippan& ippan) {
  ippan.Edit2.SetText(m.GeneralItems[2] == "0" ? "" : m.GeneralItems[2]);
  ScatterPlanImages(m);
}

}  // namespace clt
