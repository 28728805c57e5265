#include "check/PlanOverlaps.h"

#include <algorithm>

#include "check/GridLabels.h"
#include "model/ProjectModel.h"
#include "plan/PlanTrim.h"
#include "plan/RectOverlap.h"
#include "platform/Numbers.h"

namespace clt {

namespace {

// The layers in memo order, named as the check's other lines name them.
template <class Layer>
struct Named {
  Layer Which;
  const char* Name;
};
constexpr Named<SegLayer> kSegLayers[] = {
    {SegLayer::Wall, "壁"}, {SegLayer::Opening, "開口"}, {SegLayer::GableWall, "妻壁"}};
constexpr Named<RectLayer> kRectLayers[] = {
    {RectLayer::Roof, "屋根矩形"}, {RectLayer::Slab, "上階床矩形"}, {RectLayer::LiveLoad, "上階積載矩形"}};

// Where a row lies: its grid line and its extent along it, a Y row from its
// lower end up.
std::string Place(const TWallRec& r, Dir dir) {
  if (dir == DirX) return "通り" + YLabel(r.Y1) + "の" + XLabel(r.X1) + "～" + XLabel(r.X2);
  return "通り" + XLabel(r.X1) + "の" + YLabel(r.Y1) + "～" + YLabel(r.Y2);
}
std::string Place(const TPlanRect& r) {
  return XLabel(r.X1) + "～" + XLabel(r.X2) + "、" + YLabel(r.Y1) + "～" + YLabel(r.Y2);
}

std::string PairLine(const std::string& table, int i, const std::string& placeI, int j, const std::string& placeJ) {
  return table + "：" + IntToStr(i) + "行目（" + placeI + "）と" + IntToStr(j) + "行目（" + placeJ +
         "）の入力が重複しています";
}

void SegmentOverlaps(const ProjectModel& m, int storey, const Named<SegLayer>& layer, Dir dir,
                     std::vector<std::string>& lines) {
  // Only read; SegmentTable wants a mutable model.
  const SegTableRef tab = SegmentTable(const_cast<ProjectModel&>(m), layer.Which, storey, dir);
  const int count = std::clamp<int>(*tab.count, 0, tab.capacity);
  const std::string table = IntToStr(storey) + "階" + (dir == DirX ? "X" : "Y") + "方向の" + layer.Name;
  for (int i = 1; i <= count; ++i) {
    if (SegmentRowVacant(tab.rows[i])) continue;
    for (int j = i + 1; j <= count; ++j)
      if (!SegmentRowVacant(tab.rows[j]) && SegmentsOverlap(dir, tab.rows[i], tab.rows[j]))
        lines.push_back(PairLine(table, i, Place(tab.rows[i], dir), j, Place(tab.rows[j], dir)));
  }
}

void RectangleOverlaps(const ProjectModel& m, int storey, const Named<RectLayer>& layer,
                       std::vector<std::string>& lines) {
  const RectTableRef tab = RectangleTable(const_cast<ProjectModel&>(m), layer.Which, storey);
  const int count = std::clamp<int>(*tab.count, 0, tab.capacity);
  const std::string table = IntToStr(storey) + "階の" + layer.Name;
  // Row j as the later entry against the stored row i, as the editor met
  // them: rows keep the order in which they were drawn (erasing closes up
  // without reordering), so a pair is named exactly when the editor would
  // have refused row j. An attic-storage roof over an earlier roof is
  // therefore not named; an ordinary roof after an attic storage it
  // overlaps, which no editing leaves, is.
  for (int i = 1; i <= count; ++i)
    for (int j = i + 1; j <= count; ++j) {
      const TPlanRect& a = tab.rows[i];
      const TPlanRect& b = tab.rows[j];
      if (RefusingConditions(layer.Which, a, b.Kind, BoxOf(b)) != 0)
        lines.push_back(PairLine(table, i, Place(a), j, Place(b)));
    }
}

}  // namespace

PlanOverlaps FindPlanOverlaps(const ProjectModel& m) {
  PlanOverlaps found;
  for (int storey = 1; storey <= std::min(m.StoreyCount, 2); ++storey) {
    for (const Named<SegLayer>& layer : kSegLayers)
      for (Dir dir : {DirX, DirY}) SegmentOverlaps(m, storey, layer, dir, found.Lines);
    for (const Named<RectLayer>& layer : kRectLayers) RectangleOverlaps(m, storey, layer, found.Lines);
  }
  return found;
}

}  // namespace clt
