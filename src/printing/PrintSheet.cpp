// Dispatch from a list entry's sheet to its routine.
#include "model/ProjectModel.h"
#include "printing/Sheets.h"

namespace clt {

// Each SheetId selects exactly one print routine. Storey-specific sheets pass the floor number 1
// or 2 and the response sheets pass DirX or DirY, so one routine serves both variants of a sheet.
// Every case returns the routine's void result directly, so nothing else runs after a sheet has
// printed, and each routine builds its own SheetJob and therefore its own print job.
void PrintSheet(SheetContext& ctx, SheetId id) {
  switch (id) {
    case SheetId::GeneralItems: return PrintGeneralItems(ctx);
    case SheetId::PostWallPlan1F: return PrintPostWallPlan(ctx, 1);
    case SheetId::PostWallPlan2F: return PrintPostWallPlan(ctx, 2);
    case SheetId::RoofRectPlan1F: return PrintRoofRectPlan(ctx, 1);
    case SheetId::RoofRectPlan2F: return PrintRoofRectPlan(ctx, 2);
    case SheetId::SlabRectPlan1F: return PrintSlabRectPlan(ctx, 1);
    case SheetId::SlabRectPlan2F: return PrintSlabRectPlan(ctx, 2);
    case SheetId::LiveLoadRectPlan1F: return PrintLiveLoadRectPlan(ctx, 1);
    case SheetId::LiveLoadRectPlan2F: return PrintLiveLoadRectPlan(ctx, 2);
    case SheetId::GableWallPlan1F: return PrintGableWallPlan(ctx, 1);
    case SheetId::GableWallPlan2F: return PrintGableWallPlan(ctx, 2);
    case SheetId::GravityCentreSheet1F: return PrintGravityCentreSheet(ctx, 1);
    case SheetId::GravityCentreSheet2F: return PrintGravityCentreSheet(ctx, 2);
    case SheetId::RigidityCentrePlan1F: return PrintRigidityCentrePlan(ctx, 1);
    case SheetId::RigidityCentrePlan2F: return PrintRigidityCentrePlan(ctx, 2);
    case SheetId::TorsionalStiffnessPlan1F: return PrintTorsionalStiffnessPlan(ctx, 1);
    case SheetId::TorsionalStiffnessPlan2F: return PrintTorsionalStiffnessPlan(ctx, 2);
    case SheetId::WallStrengthSheet1F: return PrintWallStrengthSheet(ctx, 1);
    case SheetId::WallStrengthSheet2F: return PrintWallStrengthSheet(ctx, 2);
    case SheetId::RequiredStrength: return PrintRequiredStrength(ctx);
    case SheetId::StiffnessEccentricitySheet: return PrintStiffnessEccentricitySheet(ctx);
    case SheetId::ModerateQuakeReport: return PrintModerateQuakeReport(ctx);
    case SheetId::FrameSkeletonCurves1F: return PrintFrameSkeletonCurves(ctx, 1);
    case SheetId::FrameSkeletonCurves2F: return PrintFrameSkeletonCurves(ctx, 2);
    case SheetId::StoreyLoadDeformation1F: return PrintStoreyLoadDeformation(ctx, 1);
    case SheetId::StoreyLoadDeformation2F: return PrintStoreyLoadDeformation(ctx, 2);
    case SheetId::ResponseOneStoreyX: return PrintResponseOneStorey(ctx, DirX);
    case SheetId::ResponseOneStoreyY: return PrintResponseOneStorey(ctx, DirY);
    case SheetId::ResponseTwoStoreyX: return PrintResponseTwoStorey(ctx, DirX);
    case SheetId::ResponseTwoStoreyY: return PrintResponseTwoStorey(ctx, DirY);
    // A separator entry prints nothing: no SheetJob is constructed, so no document is begun, no
    // page is used and the printer is not touched. An id that matches no case also falls out of
    // the switch and likewise prints nothing.
    case SheetId::Separator: return;
  }
}

}  // namespace clt
