#include "check/InputCheck.h"

#include "model/AppContext.h"
#include "model/ElementCurves.h"
#include "model/ProjectModel.h"

namespace clt {

namespace {

// Clears the wall tables of every storey and direction. The tables join the
// model with the wall-table builder; until then there is nothing to clear.
void ClearWallTables(ProjectModel&) {}

// Builds WallTable<storey>FX/FY from the storey's walls, openings and posts.
void BuildStoreyWallTables(ProjectModel&, int /*storey*/) {}

}  // namespace

void BuildWallTables(ProjectModel& m, int storey) {
  if (storey == 1) {
    ClearWallTables(m);
    BuildElementCurveTable(m);  // the wall tables read the current curves
  }
  if (!m.InputCheckDone) return;
  BuildStoreyWallTables(m, storey);
}

void CheckInputCompleteness(AppContext& ctx) {
  ProjectModel& m = ctx.model;
  if (!m.InputCheckDone) return;
  m.InputCheckFailed = false;
  // The completeness tests append their messages here as they are built.
}

void ClearWallSummaryGrids(ProjectModel&) {}

}  // namespace clt
