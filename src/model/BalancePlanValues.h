// Typed values of the plan verification window's balance plans and wall
// summaries (drawing origins, gravity rectangle tallies) that later steps
// and printing read.
#pragma once

namespace clt {

struct BalancePlanValues {
};

}  // namespace clt
