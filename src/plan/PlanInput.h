// Input by mouse on the plan box: presses, moves and releases.
//
// A press places a post or a room name at once, erases the entries of the
// tool's layer under the point (right button), or opens a two-point input of
// a wall, opening, gable wall or rectangle; the release completes it. The
// open input's first point is held in plan units, so that it means the same
// at either zoom; an input is cancelled (CancelPlanInput) by anything that
// changes what it was opened on.
#pragma once

#include "plan/RectOverlap.h"
#include "platform/Controls.h"

namespace clt {

class TForm_Fusezu;

// State of the open two-point input, kept in the window.
struct PlanInputState {
  int x1 = 0, y1 = 0;   // first point, plan units (after post attraction)
  int zoom = 100;       // zoom the input was opened at
  int sheetCode = 0;    // sheet and storey count it was opened on
  int storeyCount = 0;
  BandShape shape = BandShape::Line;
  bool bandShown = false;  // a rubber band is on the plan box now
};

void PlanMouseDown(TForm_Fusezu& form, TMouseButton button, TShiftState shift, int x, int y);
void PlanMouseMove(TForm_Fusezu& form, TShiftState shift, int x, int y);
void PlanMouseUp(TForm_Fusezu& form, TMouseButton button, TShiftState shift, int x, int y);

// Ends an open two-point input without storing anything and removes its
// rubber band. The window calls it on every sheet view, tool click, zoom
// change and activation, and whenever the storey count may have changed.
void CancelPlanInput(TForm_Fusezu& form);

// The plan box was repainted: a rubber band drawn before is gone. The paint
// handler calls it so that the next band does not XOR a stale one back on.
void PlanInputRepainted(TForm_Fusezu& form);

}  // namespace clt
