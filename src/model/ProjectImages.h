// Entry counts and plan tables <-> their text images.
#pragma once

#include "model/ProjectModel.h"

namespace clt {

// EntryCountImage from the counts, every text image from its plan table.
void GatherPlanImages(ProjectModel& m);
// The reverse: counts and plan tables from the images. Right after a file
// was read it takes the integers the reader checked (m.CheckedIntegers)
// instead of converting the texts again; otherwise it converts them and
// throws EConvertError on a bad text.
void ScatterPlanImages(ProjectModel& m);

// The count behind EntryCountImage slot s (1..83) and its table's capacity.
int32_t& EntryCountSlot(ProjectModel& m, int slot);
int EntryCountCapacity(int slot);

}  // namespace clt
