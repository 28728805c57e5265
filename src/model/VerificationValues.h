// Typed values that the moderate-earthquake evaluation keeps for the later steps and for printing.
#pragma once

namespace clt {

struct VerificationValues {
};

}  // namespace clt
