// The wall-element skeleton curves: strength in kN/m at the five drift angles
// with base strength and stiffness, and the chart of one element.
#pragma once

#include <array>

#include "platform/Canvas.h"
#include "model/ProjectModel.h"

namespace clt {

// Drift angles 1/200 .. 1/15 as their denominators (the rows 1..5 of the
// table) and the chart's x of each angle.
constexpr std::array<int, 5> kDriftDenominators = {200, 120, 60, 30, 15};
constexpr std::array<int, 5> kDriftChartX = {108, 132, 192, 312, 552};

// Refills ElementCurveTable from the constants; the CLT wall columns 1..3
// follow StoreyCount (1 or 2, or 3; any other count leaves them). Needs no
// window: the input check rebuilds the table before the wall tables.
void BuildElementCurveTable(ProjectModel& m);

// Chart of PaintBox1: axes, ticks and labels, then the curve of the table
// column `column` (1..40; -1 or 0: axes only).
void DrawElementCurveAxes(Canvas& c);
void DrawElementCurve(Canvas& c, const TElementCurveTable& table, int column);

}  // namespace clt
