// Typed values that the input check keeps for the evaluation run (the wall
// tables live in the model beside the plan).
#pragma once

#include <cstdint>
#include <optional>

namespace clt {

struct CheckValues {
  // Digest of the project as the last input check saw it; the run checks
  // again when the project no longer matches it.
  std::optional<uint64_t> Fingerprint;
};

}  // namespace clt
