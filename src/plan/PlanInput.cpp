#include "plan/PlanInput.h"

#include "plan/TForm_Fusezu.h"

namespace clt {

void PlanMouseDown(TForm_Fusezu&, TMouseButton, TShiftState, int, int) {}
void PlanMouseMove(TForm_Fusezu&, TShiftState, int, int) {}
void PlanMouseUp(TForm_Fusezu&, TMouseButton, TShiftState, int, int) {}

}  // namespace clt
