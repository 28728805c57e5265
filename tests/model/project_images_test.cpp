/*
 * Checks how the plan tables of ProjectModel map onto their text images. EntryCountSlot maps
 * numbered count slots to the model's count fields. GatherPlanImages copies lists and counts into
 * the images, and ScatterPlanImages converts the images back. The round trip is checked cell by
 * cell against the fixture's Marker values, so a table, row or field taken from the wrong image
 * shows up as a mismatch. Opening a file is checked separately: it sets the integer lists from
 * what was read, and a later scatter takes whatever the images hold at that moment.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "project_fixture.h"
#include "model/ProjectFile.h"

namespace clt {
namespace {

using testing::FillEveryTable;
using testing::Marker;
using testing::NewResetModel;

// One expected row of the slot table: the slot number, the name EntryCountName must return and the
// capacity EntryCountCapacity must return.
struct SlotCase {
  int slot;
  const char* name;
  int capacity;
};

// The count slots have their own order, unlike the image groups.
TEST(EntryCountSlot, FollowsTheSlotOrder) {
  // A sample of the slots, mostly the first and last slot of each family, so a family boundary
  // shifted by one lands on the wrong name or field.
  const SlotCase cases[] = {
      {1, "PostCount1F", 200},          {4, "PostCount4F", 200},           {5, "WallCount1FX", 100},
      {6, "WallCount1FY", 100},         {12, "WallCount4FY", 100},         {13, "OpeningCount1FX", 100},
      {21, "ExtSheathingCount1FX", 50}, {29, "IntSheathingCount1FX", 50},  {37, "BraceCount1FX", 50},
      {45, "CltWallCount1FX", 50},      {52, "CltWallCount4FY", 50},       {53, "ReservedCount1", 50},
      {54, "ReservedCount2", 50},       {55, "ReservedCount3", 200},       {56, "SlabRectCount1F", 50},
      {60, "ShearBlockCount1F", 20},    {64, "RoomNameCount1F", 50},       {67, "RoomNameCount4F", 50},
      {68, "LiveLoadRectCount1F", 20},  {72, "GableWallCount1FX", 50},     {79, "GableWallCount4FY", 50},
      {80, "RoofRectCount1F", 20},      {83, "RoofRectCount4F", 20},
  };
  auto m = NewResetModel();
  // Expected targets are held as addresses, so the check proves that EntryCountSlot returns a
  // reference to the model's own field, not to another storey's or direction's field.
  const std::map<std::string, int32_t*> counts = {
      {"PostCount1F", &m->PostCount[1]},
      {"PostCount4F", &m->PostCount[4]},
      {"WallCount1FX", &m->WallCount[1][DirX]},
      {"WallCount1FY", &m->WallCount[1][DirY]},
      {"WallCount4FY", &m->WallCount[4][DirY]},
      {"OpeningCount1FX", &m->OpeningCount[1][DirX]},
      {"ExtSheathingCount1FX", &m->ExtSheathingCount[1][DirX]},
      {"IntSheathingCount1FX", &m->IntSheathingCount[1][DirX]},
      {"BraceCount1FX", &m->BraceCount[1][DirX]},
      {"CltWallCount1FX", &m->CltWallCount[1][DirX]},
      {"CltWallCount4FY", &m->CltWallCount[4][DirY]},
      {"ReservedCount1", &m->ReservedCount1},
      {"ReservedCount2", &m->ReservedCount2},
      {"ReservedCount3", &m->ReservedCount3},
      {"SlabRectCount1F", &m->SlabRectCount[1]},
      {"ShearBlockCount1F", &m->ShearBlockCount[1]},
      {"RoomNameCount1F", &m->RoomNameCount[1]},
      {"RoomNameCount4F", &m->RoomNameCount[4]},
      {"LiveLoadRectCount1F", &m->LiveLoadRectCount[1]},
      {"GableWallCount1FX", &m->GableWallCount[1][DirX]},
      {"GableWallCount4FY", &m->GableWallCount[4][DirY]},
      {"RoofRectCount1F", &m->RoofRectCount[1]},
      {"RoofRectCount4F", &m->RoofRectCount[4]},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slot);
    EXPECT_EQ(&EntryCountSlot(*m, c.slot), counts.at(c.name));
    EXPECT_EQ(EntryCountName(c.slot), c.name);
    EXPECT_EQ(EntryCountCapacity(c.slot), c.capacity);
  }
  // Every slot names its own count: 83 distinct counts.
  std::set<int32_t*> distinct;
  // Collects the address of every slot; two slots sharing a field would shrink the set below 83.
  for (int s = 1; s <= kEntryCountSlots; ++s) distinct.insert(&EntryCountSlot(*m, s));
  EXPECT_EQ(distinct.size(), 83u);
  // Slots are numbered from 1, and 84 is one past the last slot; both ends throw instead of
  // reaching a field.
  EXPECT_THROW(EntryCountSlot(*m, 0), std::out_of_range);
  EXPECT_THROW(EntryCountSlot(*m, 84), std::out_of_range);
}

TEST(PlanImages, GatherWritesCountsAndEveryRowAsItStands) {
  auto m = NewResetModel();
  // Only one 2FY wall is counted, yet rows 0 and 100 are also set, to show that gather copies the
  // whole table regardless of the count.
  m->WallCount[2][DirY] = 1;
  m->WallList[2][DirY][1] = {108, 1260, 108, 1224, wkExtClt, 1, 0};
  m->WallList[2][DirY][100].Mark = -7;  // above the count: written anyway
  m->WallList[2][DirY][0].X1 = 5;       // row 0 is written too
  m->PostList[3][200] = {72, 36, pkPlaced, 0, 0, 9};
  m->RoofRectCount[4] = 20;
  GatherPlanImages(*m);
  // Slot 8 is WallCount2FY: wall slots run 1FX, 1FY, 2FX, 2FY from slot 5, so 5 + 3 = 8.
  EXPECT_EQ(m->EntryCountImage[8], "1");
  EXPECT_EQ(m->EntryCountImage[83], "20");
  EXPECT_EQ(m->WallImage[2][DirY][1][2], "1260");
  // Column 5 holds the kind, written as its integer; wkExtClt comes out as "1".
  EXPECT_EQ(m->WallImage[2][DirY][1][5], "1");
  EXPECT_EQ(m->WallImage[2][DirY][100][7], "-7");
  EXPECT_EQ(m->WallImage[2][DirY][0][1], "5");
  // The 2FX table was left at its reset value, so the 2FY row did not spill into the other
  // direction.
  EXPECT_EQ(m->WallImage[2][DirX][1][1], "0");
  // Row 200 is the last row of a post table, whose capacity is 200.
  EXPECT_EQ(m->PostImage[3][200][6], "9");
}

// Each table comes back from its own image: a family, storey or direction
// mixed up would move the markers.
TEST(PlanImages, ScatterRestoresEveryTableAndCountFromItsOwnImage) {
  auto source = NewResetModel();
  FillEveryTable(*source);
  GatherPlanImages(*source);

  auto target = NewResetModel();
  // Copies only the ProjectTexts base, so the target's integer lists stay reset and every value
  // compared below must come through ScatterPlanImages.
  static_cast<ProjectTexts&>(*target) = *source;
  ScatterPlanImages(*target);

  for (int s = 1; s <= kEntryCountSlots; ++s)
    EXPECT_EQ(EntryCountSlot(*target, s), EntryCountSlot(*source, s)) << EntryCountName(s);
  int t = 1, mismatches = 0, cells = 0;
  // Walks the tables in the same order in which FillEveryTable numbered them, so t is the table
  // number that Marker was given.
  ForEachPlanTable(*target, [&](auto& table, auto& image, int firstRow) {
    const int cols = int(image[0].size()) - 1;
    for (size_t r = firstRow; r < table.size(); ++r)
      for (int c = 1; c <= cols; ++c, ++cells) mismatches += Field(table[r], c) != Marker(t, int(r), c);
    ++t;
  });
  EXPECT_EQ(t - 1, 79);  // every image group has its table
  // The exact count of cells compared; a table skipped, or walked over a wrong row or column
  // range, changes it even when every compared cell matches.
  EXPECT_EQ(cells, 36626 - 350 - 83 - 600);
  EXPECT_EQ(mismatches, 0);
}

// Opening takes the integers that the read converted; a later restore from
// the images takes the texts as they stand then.
TEST(PlanImages, OpeningTakesTheReadIntegersAndLaterRestoresTheTexts) {
  auto source = NewResetModel();
  FillEveryTable(*source);
  GatherPlanImages(*source);
  const std::string bytes = ProjectFileBytes(*source);
  // The 1FX wall table is table 5, so row 1 column 1 holds Marker(5, 1, 1) = 72 + 6 × ((25 + 1) %
  // 60) = 228, and its count is FilledCount(5) = 6.
  const int32_t read = source->WallList[1][DirX][1].X1;

  struct Case {
    const char* what;
    std::function<void(ProjectModel&)> between;  // runs between the read and the restore
    int32_t wallX1;                               // WallList1FX row 1 after the restore
    int32_t wallCount;
  };
  const Case cases[] = {
      {"nothing: straight restore", [](ProjectModel&) {}, read, source->WallCount[1][DirX]},
      {"a restore before", [](ProjectModel& m) {
         m.WallImage[1][DirX][1][1] = "9";
         // Slot 5 is WallCount1FX, so this text sets the count that the scatter restores.
         m.EntryCountImage[5] = "1";
       }, 9, 1},
      {"a gather", [](ProjectModel& m) {
         m.WallList[1][DirX][1].X1 = 7;
         m.WallCount[1][DirX] = 2;
         // Gather overwrites the images from the edited list, so the later scatter returns 7 and 2
         // instead of the file's values.
         GatherPlanImages(m);
       }, 7, 2},
      {"a reset", [](ProjectModel& m) { ResetProjectData(m); }, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto target = NewResetModel();
    // The bytes are parsed first and then opened into a fresh model.
    LoadProjectFile(*target, ReadProjectFileBytes(bytes));
    // Opening alone has already set the list, before any scatter.
    EXPECT_EQ(target->WallList[1][DirX][1].X1, read);
    c.between(*target);
    ScatterPlanImages(*target);
    EXPECT_EQ(target->WallList[1][DirX][1].X1, c.wallX1);
    EXPECT_EQ(target->WallCount[1][DirX], c.wallCount);
  }
}

TEST(PlanImages, ScatterRefusesANonIntegerCell) {
  auto m = NewResetModel();
  // After the reset RoofRectCount1F is 0, so row 3 lies beyond the count; scatter still converts
  // it and throws on the text.
  m->RoofRectImage[1][3][2] = "12a";
  EXPECT_THROW(ScatterPlanImages(*m), EConvertError);
}

}  // namespace
}  // namespace clt
