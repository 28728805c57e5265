// The verdict colours of the moderate-earthquake summary (StringGrid5),
// decided from the cells' texts: the rating lime at 1 or more and yellow
// below, a reduction factor below 1 yellow.
#pragma once

namespace clt {

class StringGrid;

// Recolours the summary grid from its texts: row 8, column 5 (one storey)
// or 6 (two storeys); rows 4 and 5, columns 1..8. Every other cell, an
// empty cell and a text that is not a number get no colour.
void ColourVerdictCells(StringGrid& summary, int storeyCount);

}  // namespace clt
