#include "model/ProjectLayout.h"
#include "model/ProjectModel.h"

namespace clt {

namespace {

template <class Image>
void ZeroImage(Image& image) {
  for (auto& row : image)
    for (auto& cell : row) cell = "0";
}

}  // namespace

void ResetProjectData(ProjectModel& m) {
  // 1. Scalars of the shell and the editor.
  m.StoreyCount = 2;
  m.InputCheckFailed = false;
  m.InputAccepted = 1;
  m.CurrentFileName.clear();
  m.CurrentFilePlace = {};
  m.PlanEditor.DragState = 0;
  m.PlanSheetCode = 0;
  m.ZoomPercent = 100;
  m.MiddleClickCount = 0;
  m.SnowDepthCm = 0;

  // 2. Every count of the plan tables and of the centre-of-gravity rectangles.
  m.PostCount.fill(0);
  for (auto* counts : {&m.WallCount, &m.OpeningCount, &m.ExtSheathingCount, &m.IntSheathingCount, &m.BraceCount,
                       &m.CltWallCount, &m.GableWallCount})
    for (auto& perDir : *counts) perDir.fill(0);
  m.ReservedCount1 = m.ReservedCount2 = m.ReservedCount3 = 0;
  for (auto* counts : {&m.RoofRectCount, &m.SlabRectCount, &m.ShearBlockCount, &m.LiveLoadRectCount,
                       &m.RoomNameCount, &m.GravityRectCount})
    counts->fill(0);

  // 3.
  for (auto& slot : m.EntryCountImage) slot = "0";

  // 4.
  m.LabelX = m.LabelY = 0;
  m.PlanEditor.InputX1 = m.PlanEditor.InputY1 = m.PlanEditor.InputX2 = m.PlanEditor.InputY2 = 0;

  // 5. Results of the plan-balance check and the moderate-earthquake
  // evaluation. Centres, distances, radii and ratios exist for storeys 1 and
  // 2 only; the factors for all four storeys.
  for (auto& perDir : m.StoreyStrength) perDir.fill(0.0L);
  for (int s = 1; s <= 2; ++s) {
    for (auto* v : {&m.GravityCentre, &m.RigidityCentre, &m.EccentricDistance, &m.ElasticRadius,
                    &m.EccentricityRatio})
      (*v)[s].fill(0.0L);
    for (auto* v : {&m.GravityCentrePixel, &m.RigidityCentrePixel, &m.GravityCentrePage, &m.RigidityCentrePage})
      (*v)[s].fill(0);
  }
  for (auto* v : {&m.EccentricityFactor, &m.EccentricityReduction, &m.InverseDriftAngle, &m.StiffnessRatio,
                  &m.StiffnessReduction})
    for (auto& perDir : *v) perDir.fill(0.0L);
  m.InverseDriftAngleMean.fill(0.0L);

  // 6. Every text image over its full range.
  ForEachImage(static_cast<ProjectTexts&>(m), [](auto& image, int) { ZeroImage(image); });

  // 7.
  for (auto& names : m.RoomNames)
    for (auto& rec : names) rec = TRoomNameRec{};

  // 8. Every plan table over its full range. The shear-block rows are cleared
  // too: an empty project must save to the same bytes whatever was open.
  ForEachPlanTable(m, [](auto& table, auto&, int) { table.fill({}); });
  for (auto& table : m.GravityRectList) table.fill({});

  // 9. Tables of the input check; element 0 of the line sums stays.
  for (int i = 1; i <= 70; ++i) {
    for (int j = 1; j <= 2; ++j) m.UnitWeightTable[i][j] = m.PartAreaTable[i][j] = 0.0L;
    for (int j = 1; j <= 70; ++j) m.WeightTable[i][j] = 0.0L;
  }
  for (int s = 1; s <= kStoreys; ++s) {
    for (int i = 1; i <= 208; ++i) m.LineStrength[s][DirX][i] = 0.0L;
    for (int i = 1; i <= 128; ++i) m.LineStrength[s][DirY][i] = 0.0L;
  }

  // 10.
  for (auto& row : m.ElementCurveTable)
    for (auto& cell : row) cell = "0";

  // 11. Storey-curve values of the limit strength calculation.
  for (int s = 1; s <= 2; ++s) {
    m.StoreyQ120th[s].fill(0.0L);
    m.StoreyQ30th[s].fill(0.0L);
  }
  m.TwoStoreyResponseX = 0.0L;

  // 12.
  for (auto& slot : m.GeneralItems) slot = "0";

  // 13. Last: the next input check rebuilds the wall tables.
  m.InputCheckDone = false;
  m.Results.Reset();
}

}  // namespace clt
