// Typed values that the required strength (unit loads, part areas, seismic
// weights, natural period, storey shear) keeps for the later steps and for
// printing.
#pragma once

namespace clt {

struct RequiredStrengthValues {
};

}  // namespace clt
