/*
 * Lays out the project file as a sequence of 85 groups, each a block of lines with its first line,
 * row range and columns, and turns a line number back into a place the user knows. BuildGroups
 * runs once, behind ProjectGroups, and gives each group its first line by adding up the line
 * counts of the groups before it, in the order of its add calls. DescribeProjectLine and
 * ProjectLinePlace search that list by line. EntryCountPlace maps a count slot to the group of the
 * table it counts.
 */
#include "model/ProjectLayout.h"

#include <algorithm>

#include "platform/Numbers.h"
#include "model/GeneralItemRules.h"

namespace clt {

namespace {

// Index 0 is blank so that storeys index from 1.
const char* const kStoreyDirSuffix[kStoreys + 1][kDirs] = {
    {"", ""}, {"1FX", "1FY"}, {"2FX", "2FY"}, {"3FX", "3FY"}, {"4FX", "4FY"}};
const char* const kStoreySuffix[kStoreys + 1] = {"", "1F", "2F", "3F", "4F"};
const char* const kStoreyName[kStoreys + 1] = {"", "1階", "2階", "3階", "4階"};
const char* const kDirName[kDirs] = {" (X方向)", " (Y方向)"};

// Field names of a row as the plan editor's tables know them.
const char* const kPostFields[] = {"X", "Y", "種類", "予備1", "予備2", "予備3"};
// Each field list is indexed by column minus one, so its length must equal the Cols of the groups
// using it: 6 for posts, 7 for segments and rectangles, 3 for room names.
const char* const kSegFields[] = {"X1", "Y1", "X2", "Y2", "種類", "補助区分", "印"};
const char* const kRectFields[] = {"X1", "Y1", "X2", "Y2", "種類", "軸", "予備"};
const char* const kRoomFields[] = {"X 座標", "Y 座標", "室名"};

std::vector<ProjectGroup> BuildGroups() {
  std::vector<ProjectGroup> g;
  // The order of the add calls below is the file's line order; moving or inserting a group shifts
  // the first line of every later group.
  long line = 1;
  auto add = [&](std::string name, std::string place, int firstRow, int lastRow, int cols) {
    g.push_back({std::move(name), std::move(place), line, firstRow, lastRow, cols});
    line += g.back().Lines();
  };
  add("GeneralItems", "一般事項", 1, kGeneralItemSlots, 1);
  add("EntryCountImage", "件数", 1, kEntryCountSlots, 1);
  auto storey = [](int s, const char* layer) { return std::string(kStoreyName[s]) + " " + layer; };
  for (int s = 1; s <= kStoreys; ++s)
    add(std::string("PostImage") + kStoreySuffix[s], storey(s, "柱"), 1, kPostRows, 6);
  struct Seg {
    const char* stem;
    const char* layer;
    int rows;
  };
  // Segment groups include row 0, unlike posts and rectangles; DescribeProjectLine picks the
  // segment field names from that FirstRow of 0.
  for (Seg f : {Seg{"WallImage", "壁", kWallRows}, Seg{"OpeningImage", "開口", kOpeningRows},
                Seg{"ExtSheathingImage", "外壁下地", kSheathingRows},
                Seg{"IntSheathingImage", "内壁下地", kSheathingRows}, Seg{"BraceImage", "筋カイ", kSheathingRows},
                Seg{"CltWallImage", "CLT耐力壁", kSheathingRows}, Seg{"GableWallImage", "妻壁", kGableWallRows}})
    for (int s = 1; s <= kStoreys; ++s)
      for (int d = 0; d < kDirs; ++d)
        add(f.stem + std::string(kStoreyDirSuffix[s][d]), storey(s, f.layer) + kDirName[d], 0, f.rows, 7);
  // The reserved tables also start at row 0 with 7 columns, so their lines are named with the
  // segment fields.
  add("ReservedImage1", "予備表 1", 0, kReserved12Rows, 7);
  add("ReservedImage2", "予備表 2", 0, kReserved12Rows, 7);
  add("ReservedImage3", "予備表 3", 0, kReserved3Rows, 7);
  struct Rect {
    const char* stem;
    const char* layer;
    int rows;
  };
  for (Rect f : {Rect{"SlabRectImage", "上階床版", kSlabRectRows},
                 Rect{"ShearBlockImage", "耐力壁ブロック", kShearBlockRows},
                 Rect{"LiveLoadRectImage", "積載", kLiveLoadRectRows}, Rect{"RoofRectImage", "屋根", kRoofRectRows}})
    for (int s = 1; s <= kStoreys; ++s)
      add(f.stem + std::string(kStoreySuffix[s]), storey(s, f.layer), 1, f.rows, 7);
  for (int s = 1; s <= kStoreys; ++s)
    add(std::string("RoomNames") + kStoreySuffix[s], storey(s, "室名"), 1, kRoomNameRows, 3);
  return g;
}

}  // namespace

const std::vector<ProjectGroup>& ProjectGroups() {
  // Built on first use and kept from then on; C++ runs this initialisation once even with
  // concurrent callers.
  static const std::vector<ProjectGroup> groups = BuildGroups();
  return groups;
}

std::string DescribeProjectLine(long line) {
  const auto& groups = ProjectGroups();
  if (line < 1 || line > kProjectFileLines) return IntToStr(line) + " 行目";
  // upper_bound finds the first group starting after the line, so the group before it holds the
  // line. This needs FirstLine ascending, which BuildGroups' accumulation gives. Since line is at
  // least 1 and the first group starts at 1, it - 1 is never before begin.
  auto it = std::upper_bound(groups.begin(), groups.end(), line,
                             [](long l, const ProjectGroup& g) { return l < g.FirstLine; });
  const ProjectGroup& g = *(it - 1);
  const long offset = line - g.FirstLine;
  const int index = int(it - 1 - groups.begin());
  if (index == kGroupGeneralItems) return "一般事項の「" + GeneralItemLabel(int(offset + 1)) + "」";
  if (index == kGroupEntryCounts) return EntryCountPlace(int(offset + 1));
  // Example: a segment group (FirstRow 0, 7 columns) at offset 9 gives row 0 + 9 / 7 = 1 and
  // column 9 % 7 + 1 = 3, named X2.
  const long row = g.FirstRow + offset / g.Cols;
  const int col = int(offset % g.Cols) + 1;
  const char* const* fields = index >= kGroupFirstRoomNames ? kRoomFields
                              : g.Cols == 6                 ? kPostFields
                              : g.FirstRow == 0             ? kSegFields
                                                            : kRectFields;
  return g.Place + " の " + IntToStr(row) + " 行目の" + fields[col - 1];
}

std::string ProjectLinePlace(long line) {
  if (line < 1 || line > kProjectFileLines) return IntToStr(line) + " 行目";  // past the format: no field there
  return IntToStr(line) + " 行目 (" + DescribeProjectLine(line) + ")";
}

// A count's table group is named by putting Image in place of Count: WallCount1FX gives
// WallImage1FX. Room names are the exception, because their groups are named RoomNames. A name
// that matches no group is returned as it stands.
std::string EntryCountPlace(int slot) {
  // Each count names the table it counts: find that table's group.
  const std::string name = EntryCountName(slot);
  std::string stem = name.substr(0, name.find("Count"));
  std::string suffix = name.substr(name.find("Count") + 5);
  std::string image = stem == "RoomName" ? "RoomNames" + suffix : stem + "Image" + suffix;
  for (const ProjectGroup& g : ProjectGroups())
    if (g.Name == image) return g.Place + " の件数";
  return name;
}

}  // namespace clt
