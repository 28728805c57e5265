// Rectangle layers (roof, upper-floor slab, live load): the overlap check
// that refuses a new rectangle sharing area with a stored one, and the XOR
// rubber bands that follow a two-point input.
#pragma once

#include <cstdint>

#include "model/ProjectModel.h"

namespace clt {

class Canvas;
class Dialogs;

enum class RectLayer { Roof, Slab, LiveLoad };

// Rows of one rectangle table: rows[1..capacity], counted by *count.
struct RectTableRef {
  TPlanRect* rows;
  int capacity;
  int32_t* count;
};
RectTableRef RectangleTable(ProjectModel& m, RectLayer layer, int storey);
int RectangleCapacity(RectLayer layer);

// A rectangle in plan units: left < right, lower > upper (y grows down).
struct PlanBox {
  int Left = 0, Lower = 0, Right = 0, Upper = 0;
};

inline const char* const kRectOverlapMessage = "入力が重複しています！";

// The nine overlap conditions of a new rectangle against a stored row, as a
// bit set (bit n-1 for condition n). Together they hold exactly when the two
// interiors intersect.
unsigned RectOverlapConditions(const TPlanRect& stored, const PlanBox& b);

// Attic storage: a new roof of this kind or above may overlap stored roofs;
// a stored one refuses a later roof of kind 7 to 9 like any other roof.
constexpr int32_t kFirstOverlapExemptRoofKind = rkAtticStorage;

// The overlap conditions by which the layer refuses a new rectangle of
// `kind` at b beside the stored row: none where the layer lets the two kinds
// overlap. The rule of the editor and of the input check alike.
unsigned RefusingConditions(RectLayer layer, const TPlanRect& stored, int32_t kind, const PlanBox& b);

// A stored row as the box the conditions test.
inline PlanBox BoxOf(const TPlanRect& r) { return PlanBox{r.X1, r.Y1, r.X2, r.Y2}; }

// Checks a new rectangle of `kind` against the rows 1..count of the storey's
// table. For every condition that holds one message box is shown. Returns
// true when the rectangle may be stored. Changes no table.
bool CheckRectOverlap(const ProjectModel& m, Dialogs& dialogs, RectLayer layer, int storey,
                      int kind, const PlanBox& b);

// Rubber bands. Each draws the band from the anchor to (x, y) in XOR mode on
// the canvas and, when one is shown, the band to the last point again so
// that it disappears; (x, y) becomes the last point. Positions are zoom
// pixels. `shown` tells whether a band is on the canvas now and is set.
void DrawRubberBand(Canvas& c, BandShape shape, ProjectModel& m, bool& shown, int x, int y);
// Removes a shown band (draws it once more) and sets `shown` false.
void EraseRubberBand(Canvas& c, BandShape shape, const ProjectModel& m, bool& shown);

}  // namespace clt
