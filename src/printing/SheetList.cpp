/*
 * Builds the print dialog's sheet list from fixed groups of entries. The storey count picks the
 * shape of the list. A storey's results count only when they match the project and the storey has
 * a strength above zero in X or Y. Groups are appended in list order, with separator entries
 * between the input, result and building-wide parts, and a note tells why results are stale or
 * partial.
 */
#include "printing/SheetList.h"

#include "model/EvaluationInputs.h"
#include "model/ProjectModel.h"

namespace clt {

namespace {

using S = SheetId;
const SheetListEntry kSep{"-----------", S::Separator};

const std::vector<SheetListEntry> kInput1F = {
    {"一般事項", S::GeneralItems},          {"1階柱・壁伏図", S::PostWallPlan1F},
    {"1階屋根矩形伏図", S::RoofRectPlan1F}, {"1階の上階床伏図", S::SlabRectPlan1F},
    {"1階の上階積載伏図", S::LiveLoadRectPlan1F}, {"1階妻壁伏図", S::GableWallPlan1F}};
const std::vector<SheetListEntry> kInput2F = {
    {"2階柱・壁伏図", S::PostWallPlan2F},     {"2階屋根矩形伏図", S::RoofRectPlan2F},
    {"2階の上階床伏図", S::SlabRectPlan2F},   {"2階の上階積載伏図", S::LiveLoadRectPlan2F},
    {"2階妻壁伏図", S::GableWallPlan2F}};
const std::vector<SheetListEntry> kResults1F = {
    {"1階壁耐力・剛性シート", S::WallStrengthSheet1F}, {"1階重心算定    シート", S::GravityCentreSheet1F},
    {"1階剛心算定  伏図", S::RigidityCentrePlan1F},   {"1階ねじり剛性伏図", S::TorsionalStiffnessPlan1F}};
const std::vector<SheetListEntry> kResults2F = {
    {"2階壁耐力・剛性シート", S::WallStrengthSheet2F}, {"2階重心算定    シート", S::GravityCentreSheet2F},
    {"2階剛心算定  伏図", S::RigidityCentrePlan2F},   {"2階ねじり剛性伏図", S::TorsionalStiffnessPlan2F}};
const std::vector<SheetListEntry> kBuilding = {
    {"剛性・偏心率シート", S::StiffnessEccentricitySheet}, {"必要耐力", S::RequiredStrength},
    {"中地震時耐震評価", S::ModerateQuakeReport}};
const SheetListEntry kSkeleton1F{"1階骨格曲線", S::FrameSkeletonCurves1F};
const SheetListEntry kSkeleton2F{"2階骨格曲線", S::FrameSkeletonCurves2F};
const SheetListEntry kLoad1F{"1階荷重変形曲線", S::StoreyLoadDeformation1F};
const SheetListEntry kLoad2F{"2階荷重変形曲線", S::StoreyLoadDeformation2F};

void Append(std::vector<SheetListEntry>& out, const std::vector<SheetListEntry>& part) {
  out.insert(out.end(), part.begin(), part.end());
}

// A storey is evaluated when either direction's strength is above zero; zero or below in both
// means no results.
bool Evaluated(const ProjectModel& m, int storey) {
  return m.StoreyStrength[storey][DirX] > 0 || m.StoreyStrength[storey][DirY] > 0;
}

}  // namespace

SheetList BuildSheetList(const ProjectModel& m) {
  SheetList list;
  // Any other storey count returns an empty list with Built false, so the tick-all buttons stay
  // disabled.
  if (m.StoreyCount != 1 && m.StoreyCount != 2) return list;
  list.Built = true;
  auto& e = list.Entries;
  const bool current = ResultsMatchProject(m);
  const bool e1 = current && Evaluated(m, 1);
  const bool e2 = current && Evaluated(m, 2);
  // This ignores whether results are current, so results that exist but no longer match set the
  // stale note even though no result entry is offered.
  const bool anyStrength = Evaluated(m, 1) || Evaluated(m, 2);
  if (!current && anyStrength) list.Note = kStaleResultsNote;

  Append(e, kInput1F);
  if (m.StoreyCount == 1) {
    // A one-storey plan without current results offers only the 1F input sheets.
    if (!e1) return list;
    Append(e, kResults1F);
    e.push_back(kSep);
    Append(e, kBuilding);
    Append(e, {kSkeleton1F, kLoad1F,
               {"応答計算(平屋X方向)", S::ResponseOneStoreyX}, {"応答計算(平屋Y方向)", S::ResponseOneStoreyY}});
    return list;
  }
  // With neither storey evaluated, both storeys' input sheets are listed and the note stays as set
  // above.
  if (!e1 && !e2) {
    Append(e, kInput2F);
    return list;
  }
  if (e1 && e2) {
    Append(e, kResults1F);
    e.push_back(kSep);
    Append(e, kInput2F);
    Append(e, kResults2F);
    e.push_back(kSep);
    Append(e, kBuilding);
    Append(e, {kSkeleton1F, kSkeleton2F, kLoad1F, kLoad2F,
               {"応答計算(2階建X方向)", S::ResponseTwoStoreyX}, {"応答計算(2階建Y方向)", S::ResponseTwoStoreyY}});
    return list;
  }
  // One storey evaluated: its own sheets; the building-wide sheets and the
  // two-storey response need both storeys.
  list.Note = kOneStoreyResultsNote;
  // For example, with e1 true and e2 false the list is 1F input, 1F results, separator, 2F input,
  // separator, then the 1F skeleton and load curves.
  if (e1) Append(e, kResults1F);
  e.push_back(kSep);
  Append(e, kInput2F);
  if (e2) Append(e, kResults2F);
  e.push_back(kSep);
  if (e1) Append(e, {kSkeleton1F, kLoad1F});
  if (e2) Append(e, {kSkeleton2F, kLoad2F});
  return list;
}

}  // namespace clt
