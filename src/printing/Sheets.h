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
// The plan and analysis-plan sheets: the frame and title, the plan body to
// come.
void PrintPlanSheetFrame(SheetContext& ctx, SheetId id);

// Prints one sheet of the list.
void PrintSheet(SheetContext& ctx, SheetId id);

// Pages of a table of n rows at perPage rows a page: at least one.
int TablePages(int n, int perPage);

}  // namespace clt
