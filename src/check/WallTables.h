// Building the wall tables of the evaluation from the drawn plan: every CLT
// wall of a storey and direction with its length, strength and stiffness,
// sorted by frame line, with line subtotals and storey totals.
#pragma once

namespace clt {

struct ProjectModel;

// Every count to 0 and every cell of the eight wall tables to "0".
void ResetWallTables(ProjectModel& m);

// Storey 1 first resets every wall table and rebuilds the element curve
// table; storey 2 clears only its own tables. While a check is pending
// (InputCheckDone) the storey's wall and opening lists are then sorted in
// place and its X and Y tables built. Storeys 1 and 2 only.
void BuildWallTables(ProjectModel& m, int storey);

// The module factor f of the grid module (0.91, 0.99 or 1.08).
long double ModuleFactor(int gridModule);

}  // namespace clt
