#include "model/ResultGridDesign.h"

#include "platform/StringGrid.h"

namespace clt {

void ApplyResultGridDesign(const std::string& /*designerName*/, StringGrid& /*grid*/) {}

}  // namespace clt
