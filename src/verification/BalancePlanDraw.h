// The fixed parts of the balance plans of the plan verification window:
// the module-grid background with its empty value tables, and the CLT wall
// panels of a storey. Box coordinates: a plan point (x, y) is drawn at
// (x, y + 306).
#pragma once

#include "model/ProjectModel.h"

namespace clt {

class Canvas;

// The three plans of each storey, numbered as the second digit of their
// paint boxes (PaintBox11 rigidity, PaintBox12 torsion, PaintBox13 gravity).
enum class BalancePlan { Rigidity = 1, Torsion = 2, Gravity = 3 };

// How far the balance plans draw a plan point below the plan editor.
constexpr int kBalancePlanShiftY = 306;

// The module grid with its half-module dots; on the rigidity and torsion
// plans also the empty frames and heads of the per-frame-line tables. The
// same for every storey.
void DrawBalanceBackground(Canvas& c, BalancePlan plan);

// The storey's walls of one direction as filled panels (exterior CLT teal,
// interior CLT purple), with their "(1)" labels on storeys 1 and 2 and the
// openings after the walls on storeys 3 and 4. Reads the plan lists only.
void DrawWallPanels(Canvas& c, const ProjectModel& m, int storey, Dir dir);

}  // namespace clt
