#include "model/EvaluationResults.h"

namespace clt {

const StringGrid* EvaluationResults::FindGrid(const std::string& designerName) const {
  auto it = grids_.find(designerName);
  return it == grids_.end() ? nullptr : &it->second;
}

void EvaluationResults::Reset() {
  for (auto& [name, g] : grids_) {
    g.ClearCells();
    g.ClearCellColors();
  }
  CheckMemo.clear();
  Edits.clear();
  Check = CheckValues{};
  Verification = VerificationValues{};
  LimitStrength = LimitStrengthValues{};
}

}  // namespace clt
