// What a row of a plan table may hold: the areas, the shapes and the kind
// lists of what the plan editor enters. Opening refuses any other row, so
// that no later step meets a coordinate or kind that it cannot use.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/ProjectModel.h"

namespace clt {

// Plan area: posts, walls, openings, gable walls and room names lie in it.
constexpr int kPlanLeft = 72, kPlanRight = 828, kPlanTop = 36, kPlanBottom = 1260;
// Rectangle area: the plan area widened by one module to the left and below;
// roof, slab and live-load rectangles lie in it.
constexpr int kRectLeft = 36, kRectRight = 828, kRectTop = 36, kRectBottom = 1296;

// The first value of a row that breaks a rule: its line in the project file
// and what is wrong with it, worded to follow the place of that line
// ("の「-144」は伏図の範囲の外です (X は 72～828)。").
struct PlanRowFault {
  long Line = 0;
  std::string Detail;
};

// Checks every row of the edited layers (posts, walls, openings, gable walls,
// room names, roof, slab and live-load rectangles) of all four storeys.
// `planIntegers` are the count slots 1..83 followed by every plan-table cell
// in file order, as ProjectFileContents holds them; room names come from
// `texts`. A row is either unused (every coordinate 0; its other fields are
// not read) or an entry (every coordinate in its area and, on storeys 1 and
// 2, which the editor edits, on its snap points: a multiple of 6; a segment
// straight along its direction, X1 left of X2 on rectangles and X rows, Y1 below Y2
// on rectangles and Y rows, a kind of its layer's list (a storey-1 roof: the
// light roof, 7, alone); a post's kind and a slab's strong axis may be any
// integer); rows 1..count are entries and
// every other row is unused. A filled row outside 1..count is named by the
// count's line, with the row and its first coordinate that is not 0.
std::optional<PlanRowFault> FindPlanRowFault(const std::vector<int32_t>& planIntegers, const ProjectTexts& texts);

}  // namespace clt
