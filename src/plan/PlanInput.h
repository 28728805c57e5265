// Input by mouse on the plan box: presses, moves and releases.
#pragma once

#include "platform/Controls.h"

namespace clt {

class TForm_Fusezu;

void PlanMouseDown(TForm_Fusezu& form, TMouseButton button, TShiftState shift, int x, int y);
void PlanMouseMove(TForm_Fusezu& form, TShiftState shift, int x, int y);
void PlanMouseUp(TForm_Fusezu& form, TMouseButton button, TShiftState shift, int x, int y);

}  // namespace clt
