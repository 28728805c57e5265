/*
 * Maps the 83 count slots of the file onto the model's count fields, and moves every plan table to
 * and from its text image. FamilyOf finds the family a slot belongs to from its first slot.
 * EntryCountSlot, EntryCountCapacity and EntryCountName then turn the slot's offset within that
 * family into a storey, a storey and direction, or nothing. GatherPlanImages writes the counts and
 * cells as text and ScatterPlanImages reads them back from text. ScatterPlanIntegers takes
 * integers that reading a file has already converted, in the same order: counts first, then
 * tables.
 */
#include "model/ProjectImages.h"

#include <stdexcept>

#include "platform/Numbers.h"
#include "model/ProjectLayout.h"

namespace clt {

namespace {

// The count slots in their own order, which is not the order of the image
// groups (room-name counts sit among the rectangles, gable walls come late).
struct CountFamily {
  // Slot of the family's first storey, or its only slot; a family's slots run up to the next
  // family's FirstSlot.
  int FirstSlot;
  const char* Stem;
  int Capacity;
  // Exactly one of the three member pointers is set in each family; EntryCountSlot and
  // EntryCountName test Single first, then PerStoreyCount, and otherwise use PerDirCount.
  PerStorey<int32_t> ProjectModel::*PerStoreyCount;     // set for storey families
  PerStoreyDir<int32_t> ProjectModel::*PerDirCount;     // set for storey/direction families
  int32_t ProjectModel::*Single;                        // set for the reserved tables
};

// Must stay sorted by FirstSlot with no gaps, since FamilyOf takes the last family that starts at
// or before the slot.
const CountFamily kCountFamilies[] = {
    {1, "PostCount", kPostRows, &ProjectModel::PostCount, nullptr, nullptr},
    {5, "WallCount", kWallRows, nullptr, &ProjectModel::WallCount, nullptr},
    {13, "OpeningCount", kOpeningRows, nullptr, &ProjectModel::OpeningCount, nullptr},
    {21, "ExtSheathingCount", kSheathingRows, nullptr, &ProjectModel::ExtSheathingCount, nullptr},
    {29, "IntSheathingCount", kSheathingRows, nullptr, &ProjectModel::IntSheathingCount, nullptr},
    {37, "BraceCount", kSheathingRows, nullptr, &ProjectModel::BraceCount, nullptr},
    {45, "CltWallCount", kSheathingRows, nullptr, &ProjectModel::CltWallCount, nullptr},
    {53, "ReservedCount1", kReserved12Rows, nullptr, nullptr, &ProjectModel::ReservedCount1},
    {54, "ReservedCount2", kReserved12Rows, nullptr, nullptr, &ProjectModel::ReservedCount2},
    {55, "ReservedCount3", kReserved3Rows, nullptr, nullptr, &ProjectModel::ReservedCount3},
    {56, "SlabRectCount", kSlabRectRows, &ProjectModel::SlabRectCount, nullptr, nullptr},
    {60, "ShearBlockCount", kShearBlockRows, &ProjectModel::ShearBlockCount, nullptr, nullptr},
    {64, "RoomNameCount", kRoomNameRows, &ProjectModel::RoomNameCount, nullptr, nullptr},
    {68, "LiveLoadRectCount", kLiveLoadRectRows, &ProjectModel::LiveLoadRectCount, nullptr, nullptr},
    {72, "GableWallCount", kGableWallRows, nullptr, &ProjectModel::GableWallCount, nullptr},
    {80, "RoofRectCount", kRoofRectRows, &ProjectModel::RoofRectCount, nullptr, nullptr},
};

// Example: slot 15 passes families starting at 1, 5 and 13 but not 21, so it belongs to
// OpeningCount at offset 2.
const CountFamily& FamilyOf(int slot) {
  if (slot < 1 || slot > kEntryCountSlots) throw std::out_of_range("EntryCountImage slot " + IntToStr(slot));
  const CountFamily* found = &kCountFamilies[0];
  for (const CountFamily& f : kCountFamilies)
    if (f.FirstSlot <= slot) found = &f;
  return *found;
}

// Cells of all text images together.
long PlanImageCells() {
  long cells = 0;
  // Room-name groups are left out: they stay text, so they add no integers to the list
  // ScatterPlanIntegers expects.
  for (int g = kGroupFirstImage; g < kGroupFirstRoomNames; ++g) cells += ProjectGroups()[g].Lines();
  return cells;
}

}  // namespace

int32_t& EntryCountSlot(ProjectModel& m, int slot) {
  const CountFamily& f = FamilyOf(slot);
  // Per-direction offsets run storey by storey: slot 15 has k = 2, giving storey 1 + 2 / 2 = 2 and
  // direction index 2 % 2 = 0.
  const int k = slot - f.FirstSlot;
  if (f.Single) return m.*f.Single;
  if (f.PerStoreyCount) return (m.*f.PerStoreyCount)[1 + k];
  return (m.*f.PerDirCount)[1 + k / kDirs][k % kDirs];
}

int EntryCountCapacity(int slot) { return FamilyOf(slot).Capacity; }

std::string EntryCountName(int slot) {
  const CountFamily& f = FamilyOf(slot);
  const int k = slot - f.FirstSlot;
  if (f.Single) return f.Stem;
  if (f.PerStoreyCount) return f.Stem + IntToStr(1 + k) + "F";
  return f.Stem + IntToStr(1 + k / kDirs) + "F" + (k % kDirs == DirX ? "X" : "Y");
}

void GatherPlanImages(ProjectModel& m) {
  for (int s = 1; s <= kEntryCountSlots; ++s) m.EntryCountImage[s] = IntToStr(EntryCountSlot(m, s));
  ForEachPlanTable(m, [](auto& table, auto& image, int firstRow) {
    // Column 0 of an image row is unused, since cells are 1-based, so the row size less one is the
    // column count; rows start at firstRow, which may be 0.
    const int cols = int(image[0].size()) - 1;
    for (size_t r = firstRow; r < table.size(); ++r)
      for (int c = 1; c <= cols; ++c) image[r][c] = IntToStr(Field(table[r], c));
  });
}

void ScatterPlanImages(ProjectModel& m) {
  // StrToInt throws on a non-integer text, and every count or cell assigned before that point
  // stays changed.
  for (int s = 1; s <= kEntryCountSlots; ++s) EntryCountSlot(m, s) = StrToInt(m.EntryCountImage[s]);
  ForEachPlanTable(m, [](auto& table, auto& image, int firstRow) {
    const int cols = int(image[0].size()) - 1;
    for (size_t r = firstRow; r < table.size(); ++r)
      for (int c = 1; c <= cols; ++c) Field(table[r], c) = StrToInt(image[r][c]);
  });
}

void ScatterPlanIntegers(ProjectModel& m, const std::vector<int32_t>& ints) {
  // The size check only catches a list of the wrong length. Values are consumed in the order
  // ForEachPlanTable visits the tables. That order must match the order the reader pushed them in,
  // or cells land in the wrong tables unnoticed.
  if (ints.size() != size_t(kEntryCountSlots) + size_t(PlanImageCells()))
    throw std::invalid_argument("ScatterPlanIntegers: " + IntToStr(int64_t(ints.size())) + " integers");
  const int32_t* next = ints.data();
  for (int s = 1; s <= kEntryCountSlots; ++s) EntryCountSlot(m, s) = *next++;
  ForEachPlanTable(m, [&next](auto& table, auto& image, int firstRow) {
    const int cols = int(image[0].size()) - 1;
    for (size_t r = firstRow; r < table.size(); ++r)
      for (int c = 1; c <= cols; ++c) Field(table[r], c) = *next++;
  });
}

}  // namespace clt
