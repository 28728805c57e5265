// Input by mouse on the plan box: presses, moves and releases.
//
// A press places a post or a room name at once, erases the entries of the
// tool's layer under the point (right button), or opens a two-point input of
// a wall, opening, gable wall or rectangle; the release completes it. The
// open input's first point is held in plan units, so that it means the same
// at either zoom; an input is cancelled (CancelPlanInput) by anything that
// changes what it was opened on.
#pragma once

#include <functional>
#include <string>

#include "plan/RectOverlap.h"
#include "platform/Controls.h"

namespace clt {

class Canvas;
class Dialogs;
struct ProjectModel;

// What the handlers use of the plan box and the window around it.
struct PlanView {
  Canvas& canvas;                 // the plan box's canvas
  std::function<void()> repaint;  // the sheet drawn again, at once
  std::function<void()> flush;    // what was drawn on the canvas shown
  // The room-name picker, shown modally: true with the chosen name.
  std::function<bool(std::string& name)> pickRoomName;
};

// The handlers act on the editor's state in the model (m.PlanEditor: the
// tool and items chosen, the open input), the model's tables, the dialogs
// and the plan box.
void PlanMouseDown(ProjectModel& m, Dialogs& d, const PlanView& view, TMouseButton button, TShiftState shift,
                   int x, int y);
void PlanMouseMove(ProjectModel& m, const PlanView& view, TShiftState shift, int x, int y);
void PlanMouseUp(ProjectModel& m, Dialogs& d, const PlanView& view, TMouseButton button, TShiftState shift,
                 int x, int y);

// Ends an open two-point input without storing anything and removes its
// rubber band. The window calls it on every sheet view, tool click, zoom
// change and activation, and whenever the storey count may have changed.
void CancelPlanInput(ProjectModel& m, const PlanView& view);

// The plan box was repainted: a rubber band drawn before is gone. The paint
// handler calls it so that the next band does not XOR a stale one back on.
void PlanInputRepainted(ProjectModel& m);

}  // namespace clt
