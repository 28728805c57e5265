// Where everything sits in the project file: the 85 groups in file order, and
// visitors that walk the text images (and their plan tables) in that order,
// so that writer, reader, gather, scatter and reset share one description.
#pragma once

#include <string>
#include <vector>

#include "model/ProjectModel.h"

namespace clt {

struct ProjectGroup {
  std::string Name;  // model name of the member, e.g. "WallImage2FX"
  std::string Place; // what the user knows it as, e.g. "2階 壁 (X方向)"
  long FirstLine;    // 1-based line of its first value
  int FirstRow;      // 0 for segment images, 1 otherwise
  int LastRow;
  int Cols;          // values per row
  long Lines() const { return long(LastRow - FirstRow + 1) * Cols; }
};

constexpr int kProjectGroups = 85;
constexpr int kGroupGeneralItems = 0;
constexpr int kGroupEntryCounts = 1;
constexpr int kGroupFirstImage = 2;       // index of PostImage1F
constexpr int kGroupFirstRoomNames = 81;  // index of RoomNames1F

// All 85 groups in file order (index = group number - 1).
const std::vector<ProjectGroup>& ProjectGroups();

// The place of a line as the user knows it: the general-items field
// ("一般事項の「土台天」"), or the storey, layer and row of a plan entry
// ("1階 壁 (X方向) の 1 行目の X1", "2階 室名 の 3 行目の室名",
// "1階 壁 (X方向) の件数"); used in every load and save message.
std::string DescribeProjectLine(long line);

// A line as messages name it: its number and its place, e.g. "5234 行目
// (1階 壁 (X方向) の 0 行目のX1)"; a line past the format by its number alone.
std::string ProjectLinePlace(long line);

// Model name of the count in EntryCountImage slot s (1..83), e.g. "WallCount1FX".
std::string EntryCountName(int slot);
// What the user knows that count as, e.g. "1階 壁 (X方向) の件数".
std::string EntryCountPlace(int slot);

// Calls f(image, groupIndex) for every text image in file order (groups
// 3..81). Works on const and non-const texts.
template <class Texts, class F>
void ForEachImage(Texts& t, F&& f) {
  int g = kGroupFirstImage;
  for (int s = 1; s <= kStoreys; ++s) f(t.PostImage[s], g++);
  for (auto fam : {&ProjectTexts::WallImage, &ProjectTexts::OpeningImage})
    for (int s = 1; s <= kStoreys; ++s)
      for (int d = 0; d < kDirs; ++d) f((t.*fam)[s][d], g++);
  for (auto fam : {&ProjectTexts::ExtSheathingImage, &ProjectTexts::IntSheathingImage, &ProjectTexts::BraceImage,
                   &ProjectTexts::CltWallImage, &ProjectTexts::GableWallImage})
    for (int s = 1; s <= kStoreys; ++s)
      for (int d = 0; d < kDirs; ++d) f((t.*fam)[s][d], g++);
  f(t.ReservedImage1, g++);
  f(t.ReservedImage2, g++);
  f(t.ReservedImage3, g++);
  for (int s = 1; s <= kStoreys; ++s) f(t.SlabRectImage[s], g++);
  for (auto fam : {&ProjectTexts::ShearBlockImage, &ProjectTexts::LiveLoadRectImage, &ProjectTexts::RoofRectImage})
    for (int s = 1; s <= kStoreys; ++s) f((t.*fam)[s], g++);
}

// Calls f(table, image, firstRow) for every plan table that has a text image,
// each with its own image.
template <class F>
void ForEachPlanTable(ProjectModel& m, F&& f) {
  for (int s = 1; s <= kStoreys; ++s) f(m.PostList[s], m.PostImage[s], 1);
  using Seg100 = std::pair<PerStoreyDir<SegTable<kWallRows>> ProjectModel::*,
                           PerStoreyDir<TextImage<kWallRows, 7>> ProjectTexts::*>;
  for (auto [list, image] : {Seg100{&ProjectModel::WallList, &ProjectTexts::WallImage},
                             Seg100{&ProjectModel::OpeningList, &ProjectTexts::OpeningImage}})
    for (int s = 1; s <= kStoreys; ++s)
      for (int d = 0; d < kDirs; ++d) f((m.*list)[s][d], (m.*image)[s][d], 0);
  using Seg50 = std::pair<PerStoreyDir<SegTable<kSheathingRows>> ProjectModel::*,
                          PerStoreyDir<TextImage<kSheathingRows, 7>> ProjectTexts::*>;
  for (auto [list, image] : {Seg50{&ProjectModel::ExtSheathingList, &ProjectTexts::ExtSheathingImage},
                             Seg50{&ProjectModel::IntSheathingList, &ProjectTexts::IntSheathingImage},
                             Seg50{&ProjectModel::BraceList, &ProjectTexts::BraceImage},
                             Seg50{&ProjectModel::CltWallList, &ProjectTexts::CltWallImage},
                             Seg50{&ProjectModel::GableWallList, &ProjectTexts::GableWallImage}})
    for (int s = 1; s <= kStoreys; ++s)
      for (int d = 0; d < kDirs; ++d) f((m.*list)[s][d], (m.*image)[s][d], 0);
  f(m.ReservedList1, m.ReservedImage1, 0);
  f(m.ReservedList2, m.ReservedImage2, 0);
  f(m.ReservedList3, m.ReservedImage3, 0);
  for (int s = 1; s <= kStoreys; ++s) f(m.SlabRectList[s], m.SlabRectImage[s], 1);
  using Rect20 = std::pair<PerStorey<RectTable<kShearBlockRows>> ProjectModel::*,
                           PerStorey<TextImage<kShearBlockRows, 7>> ProjectTexts::*>;
  for (auto [list, image] : {Rect20{&ProjectModel::ShearBlockList, &ProjectTexts::ShearBlockImage},
                             Rect20{&ProjectModel::LiveLoadRectList, &ProjectTexts::LiveLoadRectImage},
                             Rect20{&ProjectModel::RoofRectList, &ProjectTexts::RoofRectImage}})
    for (int s = 1; s <= kStoreys; ++s) f((m.*list)[s], (m.*image)[s], 1);
}

}  // namespace clt
