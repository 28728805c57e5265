/*
 * Holds the result grids in a map keyed by designer name, giving each grid its designed shape when
 * it is first created. Reset empties the grids in place instead of erasing them: std::map
 * references stay valid, so a grid a window holds stays the one results are written to.
 */
#include "model/EvaluationResults.h"

#include "model/ResultGridDesign.h"

namespace clt {

StringGrid& EvaluationResults::Grid(const std::string& designerName) {
  auto it = grids_.find(designerName);
  if (it != grids_.end()) return it->second;
  // operator[] default-constructs the grid, then ApplyResultGridDesign shapes it once; later calls
  // return it unchanged.
  StringGrid& g = grids_[designerName];
  ApplyResultGridDesign(designerName, g);
  return g;
}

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
  RequiredStrength = RequiredStrengthValues{};
  BalancePlan = BalancePlanValues{};
  Verification = VerificationValues{};
  LimitStrength = LimitStrengthValues{};
  // With the digest gone, ResultsMatchProject is false until an evaluation stores a new one.
  InputsDigest.reset();
}

}  // namespace clt
