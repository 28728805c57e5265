// Dispatch from a list entry's sheet to its routine.
#include "model/ProjectModel.h"
#include "printing/Sheets.h"

namespace clt {

void PrintPlanSheetFrame(SheetContext& ctx, SheetId id) {
  SheetJob job(ctx, id);
  job.Header();
  job.Title();
  job.End();
}

void PrintSheet(SheetContext& ctx, SheetId id) {
  switch (id) {
    case SheetId::GeneralItems: return PrintGeneralItems(ctx);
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
    case SheetId::Separator: return;
    default: return PrintPlanSheetFrame(ctx, id);
  }
}

}  // namespace clt
