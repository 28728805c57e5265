#pragma once

namespace clt {

struct ProjectModel;
class TForm_Ippan;

// Reads the general-items window into GeneralItems and the derived scalars
// (storey count, ground, soil, snow, zone factor, grid module, plan type,
// heights, roof pitch). A height, pitch or eaves text that is not a number
// throws EConvertError naming the field before anything is written.
void CollectGeneralItems(ProjectModel& m, TForm_Ippan& ippan);

}  // namespace clt
