// The sheet routines: each prints one sheet as one complete print job from
// the model's results and the general items. One routine per kind of sheet,
// the storey or direction as a parameter.
#pragma once

#include "printing/SheetFrame.h"

namespace clt {

void PrintGeneralItems(SheetContext& ctx);
void PrintWallStrengthSheet(SheetContext& ctx, int storey);
void PrintStoreyLoadDeformation(SheetContext& ctx, int storey);
void PrintFrameSkeletonCurves(SheetContext& ctx, int storey);
void PrintRequiredStrength(SheetContext& ctx);
void PrintStiffnessEccentricitySheet(SheetContext& ctx);
void PrintModerateQuakeReport(SheetContext& ctx);
void PrintResponseOneStorey(SheetContext& ctx, int dir);
void PrintResponseTwoStorey(SheetContext& ctx, int dir);
void PrintPostWallPlan(SheetContext& ctx, int storey);
void PrintRoofRectPlan(SheetContext& ctx, int storey);
void PrintSlabRectPlan(SheetContext& ctx, int storey);
void PrintLiveLoadRectPlan(SheetContext& ctx, int storey);
void PrintGableWallPlan(SheetContext& ctx, int storey);
void PrintRigidityCentrePlan(SheetContext& ctx, int storey);
void PrintTorsionalStiffnessPlan(SheetContext& ctx, int storey);
void PrintGravityCentreSheet(SheetContext& ctx, int storey);

// The height of a gable triangle over a base of `base` device pixels.
int GableHeight(int base);

// Prints one sheet of the list.
void PrintSheet(SheetContext& ctx, SheetId id);

// Pages of a table of n rows at perPage rows a page: at least one.
int TablePages(int n, int perPage);

}  // namespace clt
