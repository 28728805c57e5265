// The wall strength and stiffness summary of a storey: one row per CLT wall
// of its wall tables, frame-line subtotals and storey totals, on the tab
// "存在耐力" of the plan verification window.
#pragma once

#include <string>

namespace clt {

struct ProjectModel;

// The results grid of a storey's summary ("StringGrid11", "StringGrid21";
// empty for storeys without one).
std::string WallSummaryGridName(int storey);

// StringGrid11 / StringGrid21 from the storey's wall tables; storeys 3 and
// 4 have no summary grid and are left alone.
void FillWallSummary(ProjectModel& m, int storey);

}  // namespace clt
