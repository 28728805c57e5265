// Entry counts and plan tables <-> their text images.
#pragma once

#include <cstdint>
#include <vector>

#include "model/ProjectModel.h"

namespace clt {

// EntryCountImage from the counts, every text image from its plan table.
void GatherPlanImages(ProjectModel& m);
// The reverse: counts and plan tables from the images; throws
// EConvertError on a text that is not an integer.
void ScatterPlanImages(ProjectModel& m);
// Counts and plan tables from integers already converted: the count slots
// 1..83, then every image cell in file order (what reading a file gives).
void ScatterPlanIntegers(ProjectModel& m, const std::vector<int32_t>& ints);

// The count behind EntryCountImage slot s (1..83) and its table's capacity.
int32_t& EntryCountSlot(ProjectModel& m, int slot);
int EntryCountCapacity(int slot);

}  // namespace clt
