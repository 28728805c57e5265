#pragma once

namespace clt {

struct ProjectModel;
class TForm_Ippan;

// Reads the general-items window into GeneralItems and the derived scalars.
void CollectGeneralItems(ProjectModel& m, TForm_Ippan& ippan);

}  // namespace clt
