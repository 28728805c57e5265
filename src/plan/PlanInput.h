// Input by mouse on the plan box: presses, moves and releases.
//
// A press places a post or a room name at once, erases the entries of the
// tool's layer under the point (right button), or opens a two-point input of
// a wall, opening, gable wall or rectangle; the release completes it. The
// open input's first point is held in plan units, so that it means the same
// at either zoom; an input is cancelled (CancelPlanInput) by anything that
// changes what it was opened on.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "plan/RectOverlap.h"
#include "platform/Controls.h"

namespace clt {

class Canvas;
class Dialogs;
struct ProjectModel;

// The open two-point input.
struct PlanInputState {
  int x1 = 0, y1 = 0;   // first point, plan units (after post attraction)
  int zoom = 100;       // zoom the input was opened at
  int sheetCode = 0;    // sheet and storey count it was opened on
  int storeyCount = 0;
  BandShape shape = BandShape::Line;
  bool bandShown = false;  // a rubber band is on the plan box now
};

// The plan editor's own state, in one place: the tool and the option-list
// items chosen (set when a tool button or an option list is clicked, read by
// every press, move and release), the open input and the ends of the last
// input in zoom pixels. The project-wide editor values (DragState, zoom,
// sheet code, the entry being made) stay in the model, which resets them.
struct PlanEditorState {
  int tool = 0;  // the tool button down (designer number); 0: none
  // Item chosen in each option list (kOptionListNumbers order); -1: none.
  std::array<int, 13> listItems{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  PlanInputState input;
  int ex1 = 0, ey1 = 0, ex2 = 0, ey2 = 0;

  // The item of option list ListBox<n>, as chosen; -1 when none is.
  int ListItem(int n) const;
  void SetListItem(int n, int item);
};

// What the handlers use of the plan box and the window around it.
struct PlanView {
  Canvas& canvas;                 // the plan box's canvas
  std::function<void()> repaint;  // the sheet drawn again, at once
  std::function<void()> flush;    // what was drawn on the canvas shown
  // The room-name picker, shown modally: true with the chosen name.
  std::function<bool(std::string& name)> pickRoomName;
};

void PlanMouseDown(PlanEditorState& ed, ProjectModel& m, Dialogs& d, const PlanView& view,
                   TMouseButton button, TShiftState shift, int x, int y);
void PlanMouseMove(PlanEditorState& ed, ProjectModel& m, const PlanView& view, TShiftState shift, int x,
                   int y);
void PlanMouseUp(PlanEditorState& ed, ProjectModel& m, Dialogs& d, const PlanView& view,
                 TMouseButton button, TShiftState shift, int x, int y);

// Ends an open two-point input without storing anything and removes its
// rubber band. The window calls it on every sheet view, tool click, zoom
// change and activation, and whenever the storey count may have changed.
void CancelPlanInput(PlanEditorState& ed, ProjectModel& m, const PlanView& view);

// The plan box was repainted: a rubber band drawn before is gone. The paint
// handler calls it so that the next band does not XOR a stale one back on.
void PlanInputRepainted(PlanEditorState& ed);

}  // namespace clt
