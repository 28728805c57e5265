#include "model/ProjectLayout.h"

#include <algorithm>

#include "platform/Numbers.h"

namespace clt {

namespace {

const char* const kStoreyDirSuffix[kStoreys + 1][kDirs] = {
    {"", ""}, {"1FX", "1FY"}, {"2FX", "2FY"}, {"3FX", "3FY"}, {"4FX", "4FY"}};
const char* const kStoreySuffix[kStoreys + 1] = {"", "1F", "2F", "3F", "4F"};

std::vector<ProjectGroup> BuildGroups() {
  std::vector<ProjectGroup> g;
  long line = 1;
  auto add = [&](std::string name, int firstRow, int lastRow, int cols) {
    g.push_back({std::move(name), line, firstRow, lastRow, cols});
    line += g.back().Lines();
  };
  add("GeneralItems", 1, kGeneralItemSlots, 1);
  add("EntryCountImage", 1, kEntryCountSlots, 1);
  for (int s = 1; s <= kStoreys; ++s) add(std::string("PostImage") + kStoreySuffix[s], 1, kPostRows, 6);
  struct Seg {
    const char* stem;
    int rows;
  };
  for (Seg f : {Seg{"WallImage", kWallRows}, Seg{"OpeningImage", kOpeningRows},
                Seg{"ExtSheathingImage", kSheathingRows}, Seg{"IntSheathingImage", kSheathingRows},
                Seg{"BraceImage", kSheathingRows}, Seg{"CltWallImage", kSheathingRows},
                Seg{"GableWallImage", kGableWallRows}})
    for (int s = 1; s <= kStoreys; ++s)
      for (int d = 0; d < kDirs; ++d) add(f.stem + std::string(kStoreyDirSuffix[s][d]), 0, f.rows, 7);
  add("ReservedImage1", 0, kReserved12Rows, 7);
  add("ReservedImage2", 0, kReserved12Rows, 7);
  add("ReservedImage3", 0, kReserved3Rows, 7);
  struct Rect {
    const char* stem;
    int rows;
  };
  for (Rect f : {Rect{"SlabRectImage", kSlabRectRows}, Rect{"ShearBlockImage", kShearBlockRows},
                 Rect{"LiveLoadRectImage", kLiveLoadRectRows}, Rect{"RoofRectImage", kRoofRectRows}})
    for (int s = 1; s <= kStoreys; ++s) add(f.stem + std::string(kStoreySuffix[s]), 1, f.rows, 7);
  for (int s = 1; s <= kStoreys; ++s) add(std::string("RoomNames") + kStoreySuffix[s], 1, kRoomNameRows, 3);
  return g;
}

}  // namespace

const std::vector<ProjectGroup>& ProjectGroups() {
  static const std::vector<ProjectGroup> groups = BuildGroups();
  return groups;
}

std::string DescribeProjectLine(long line) {
  const auto& groups = ProjectGroups();
  if (line < 1 || line > kProjectFileLines) return IntToStr(line) + " 行目";
  auto it = std::upper_bound(groups.begin(), groups.end(), line,
                             [](long l, const ProjectGroup& g) { return l < g.FirstLine; });
  const ProjectGroup& g = *(it - 1);
  const long offset = line - g.FirstLine;
  const int index = int(it - 1 - groups.begin());
  if (index == kGroupGeneralItems) return "一般事項のスロット " + IntToStr(offset + 1) + " (GeneralItems)";
  if (index == kGroupEntryCounts)
    return "件数のスロット " + IntToStr(offset + 1) + " (" + EntryCountName(int(offset + 1)) + ")";
  const long row = g.FirstRow + offset / g.Cols;
  const int col = int(offset % g.Cols) + 1;
  if (index >= kGroupFirstRoomNames) {
    static const char* const kFields[] = {"X 座標", "Y 座標", "室名"};
    return g.Name + " の " + IntToStr(row) + " 行目の" + kFields[col - 1];
  }
  return g.Name + " の " + IntToStr(row) + " 行目 " + IntToStr(col) + " 列";
}

}  // namespace clt
