// Typed values that the input check and required strength (wall tables aside) keeps for the later steps and for printing.
#pragma once

namespace clt {

struct CheckValues {
};

}  // namespace clt
