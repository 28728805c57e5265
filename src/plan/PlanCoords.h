// Plan units, the two zoom levels of the plan box, snapping to the input
// lattices, attraction of segment ends to posts, and the module grid.
//
// Plan units are pixels of the 100 % view; 200 % doubles every coordinate.
// Each zoom keeps its own lattice and grid constants: 200 % is not a plain
// scaling of 100 % (its snap step is one sixth of a module, not a half).
#pragma once

#include <cstdint>

#include "model/PlanRowRules.h"

namespace clt {

class Canvas;
struct PlanMapping;
struct ProjectModel;

// ---- plan geometry (plan units) ----
constexpr int kModule = 36;
constexpr int kGridX0 = 72;           // X0 .. X21 at 72 + 36 i
constexpr int kGridXLines = 22;
constexpr int kGridYBottom = 1260;    // Y0 .. Y34 at 1260 - 36 j
constexpr int kGridYLines = 35;
// kPlanLeft .. kRectBottom: the plan and rectangle areas (model/PlanRowRules.h).

// Plan box size at each zoom.
constexpr int kBoxWidth100 = 900, kBoxHeight100 = 1440;
constexpr int kBoxWidth200 = 1800, kBoxHeight200 = 2880;

// Plan units to zoom pixels: identity at 100 %, 2(x - 72) + 144 and
// 2(y - 36) + 72 at 200 %. Any other zoom is treated as 100 %.
int PlanToZoomX(int x, int zoom);
int PlanToZoomY(int y, int zoom);
// Zoom pixels back to plan units; at 200 % the half is rounded to the
// nearest integer (ties to even), exact for every snapped value.
int ZoomToPlanX(int x, int zoom);
int ZoomToPlanY(int y, int zoom);

// One snap lattice: origin, step and result range, in zoom pixels.
struct SnapLattice {
  int origin, step, lo, hi;
};
// Nearest lattice point to p within [lo, hi]; a tie goes to the lower point.
int Snap(const SnapLattice& l, int p);

inline constexpr SnapLattice kSnapPlan100X{72, 18, 72, 828};
inline constexpr SnapLattice kSnapPlan100Y{36, 18, 36, 1260};
inline constexpr SnapLattice kSnapPlan200X{144, 12, 144, 1656};
inline constexpr SnapLattice kSnapPlan200Y{72, 12, 72, 2520};
inline constexpr SnapLattice kSnapRect100X{36, 18, 36, 828};
inline constexpr SnapLattice kSnapRect100Y{36, 18, 36, 1296};
inline constexpr SnapLattice kSnapRect200X{72, 12, 72, 1656};
inline constexpr SnapLattice kSnapRect200Y{72, 12, 72, 2592};

int SnapPlan100X(int p);
int SnapPlan100Y(int p);
int SnapPlan200X(int p);
int SnapPlan200Y(int p);
int SnapRect100X(int p);
int SnapRect100Y(int p);
int SnapRect200X(int p);
int SnapRect200Y(int p);

// Snap with the functions of the given zoom (100 or 200; other values are
// treated as 100). rectArea picks the rectangle area instead of the plan area.
int SnapX(int p, int zoom, bool rectArea = false);
int SnapY(int p, int zoom, bool rectArea = false);

// Post attraction tolerance: strictly closer than this attracts.
constexpr int kPostAttraction = 15;

// Moves a 100 %-snapped end (plan units) onto a post of the storey that lies
// on its row (x within tolerance) and then on its column (y within
// tolerance); the last qualifying post in table order wins. Reads only rows
// 1..count of the storey's post table, never past its capacity.
void SnapEndToPost(int& ex, int& ey, const ProjectModel& m, int storey);

// The module grid of the editor with its labels and snap dots, for the
// mapping of either zoom (a mapping with another detail draws nothing). hScroll / vScroll are the scroll positions of
// the box that holds the plan box: the top X labels and the right Y labels
// follow them. Draws over whatever the canvas shows; leaves pen, brush and
// font as it set them.
void DrawPlanGrid(Canvas& c, const PlanMapping& map, int hScroll, int vScroll);

}  // namespace clt
