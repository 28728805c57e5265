// Typed values that the limit strength calculation keeps for the later steps and for printing.
#pragma once

namespace clt {

struct LimitStrengthValues {
};

}  // namespace clt
