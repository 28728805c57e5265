// Plan positions as the plan shows them on its module grid ("X3", "Y12",
// "X3+1/2"), for the memo lines of the input check.
#pragma once

#include <string>

namespace clt {

// The grid column of x and the grid row of y (plan units): the grid line at
// or before the position, plus the rest as a fraction of a module.
std::string XLabel(int x);
std::string YLabel(int y);

}  // namespace clt
