// What every plan sheet draws first: the dotted module grid with its line
// labels, the grid-module caption of the input plans, and the mapping of
// plan coordinates to the page (frame A: input plans and centre of gravity;
// frame B: centre of rigidity and torsional stiffness).
#pragma once

#include "plan/PlanMapping.h"
#include "printing/SheetFrame.h"

namespace clt {

enum class PlanFrameKind { A, B };

// The dotted grid of 22 vertical and 35 horizontal lines with their ticks
// and labels. rightTickEnd: where frame A's horizontal ticks end (2432, or
// 2437 on the centre-of-gravity sheets).
void DrawSheetGrid(SheetJob& job, PlanFrameKind frame, int rightTickEnd = 2432);

// stem + "(910グリッド)" at (1686, 4110) in 9 pt; nothing for a module other
// than 910, 990 or 1080.
void PrintGridCaption(SheetJob& job, const char* stem, int gridModule);

// Plan units to device pixels on the frame: Round((p·2.846 + E)·k).
PlanMapping PlanMappingOf(const SheetJob& job, PlanFrameKind frame);

}  // namespace clt
