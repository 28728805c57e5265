// The designed shape of each result grid (counts, fixed rows and columns,
// column widths, row heights), given to a grid when the results first create
// it, so that the evaluation writes into grids shaped as the window shows
// them, with or without a window.
#pragma once

#include <string>
#include <vector>

namespace clt {

class StringGrid;

// Shapes `grid` as designed for `designerName`; a name without a design
// leaves the grid as it is.
void ApplyResultGridDesign(const std::string& designerName, StringGrid& grid);

// The designer names of every designed result grid.
std::vector<std::string> ResultGridNames();

}  // namespace clt
