// Drawers of the plan layers on the plan box: segments (walls, openings,
// gable walls), posts, room names, the rectangle layers (roof, slab, live
// load) and the grey underlay. One routine per layer takes the storey
// (1 or 2), the direction (DirX / DirY) and the mapping of plan units to the
// canvas (plan/PlanMapping.h; the editor's two zooms draw, a mapping with no
// editor detail draws nothing). Where the storeys, directions or zooms
// differ, the difference is a row of a table in PlanDraw.cpp.
//
// Every loop reads rows 1..count of its table and never past the table's
// capacity, whatever the count holds.
#pragma once

#include <string>

#include "model/ProjectModel.h"
#include "plan/PlanMapping.h"

namespace clt {

class Canvas;

// Face of every label of the plan layers (half-width "MS P").
inline const std::string kPlanLabelFont = "MS Pゴシック";

// ---- segments, posts, room names ----
void DrawWall(Canvas& c, int storey, int dir, const PlanMapping& map, const TWallRec& row);
void DrawOpening(Canvas& c, int storey, int dir, const PlanMapping& map, const TWallRec& row);
void DrawGableWall(Canvas& c, int storey, int dir, const PlanMapping& map, const TWallRec& row);
void DrawWallList(Canvas& c, const ProjectModel& m, int storey, int dir, const PlanMapping& map);
void DrawOpeningList(Canvas& c, const ProjectModel& m, int storey, int dir, const PlanMapping& map);
void DrawGableWallList(Canvas& c, const ProjectModel& m, int storey, int dir, const PlanMapping& map);
void DrawPostList(Canvas& c, const ProjectModel& m, int storey, const PlanMapping& map);
// Passes each drawn name through m.CurrentRoomName (the last one drawn stays
// there). An entry whose coordinate texts are not integers is skipped.
void DrawRoomNames(Canvas& c, ProjectModel& m, int storey, const PlanMapping& map);
// The XOR line from the rubber anchor to (x, y), erasing the previous one;
// leaves the pen in XOR mode and updates RubberLastX / RubberLastY.
void DrawLineRubberBand(Canvas& c, ProjectModel& m, int x, int y);

// ---- rectangle layers ----
void DrawRoofRectList(Canvas& c, const ProjectModel& m, int storey, const PlanMapping& map);
void DrawSlabRectList(Canvas& c, const ProjectModel& m, int storey, const PlanMapping& map);
void DrawLiveLoadRectList(Canvas& c, const ProjectModel& m, int storey, const PlanMapping& map);

// ---- grey underlay ----
// The underlay of the storey's sheets, chosen by the sheet code (storey 1:
// codes 2..110 draw the storey-1 set; storey 2: codes from 9 draw the
// storey-1 set, and 13, 14, 15, 210 the storey-2 set over it).
void DrawUnderlay(Canvas& c, const ProjectModel& m, int storey, int sheetCode, const PlanMapping& map);

// ---- a whole sheet ----
// The layers of the sheet of `sheetCode` after the grid (underlay first),
// in the sheet's drawing order; nothing for an unknown code.
void DrawSheetLayers(Canvas& c, ProjectModel& m, int sheetCode, const PlanMapping& map);

}  // namespace clt
