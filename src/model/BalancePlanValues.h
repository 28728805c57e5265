// Typed values of the balance plans that the gravity rectangle lists leave
// for the plan-balance check, the balance-plan drawings and printing: the
// drawing origins and the extents of each storey's plan.
#pragma once

#include <array>
#include <cstdint>

namespace clt {

struct BalancePlanValues {
  // Grid lines X0 and Y0 in plan-editor units (PlanOriginX/Y) and in the
  // frame of the balance plans, which draw a plan point 306 px lower
  // (DimLineX/Y). Zero until the first build of the gravity lists.
  int32_t PlanOriginX = 0, PlanOriginY = 0;
  int32_t DimLineX = 0, DimLineY = 0;
  // Per storey 1..4 (index 0 unused): the largest x and the smallest y of
  // the storey's posts and gravity rectangles, in plan-editor units; 0 for
  // a storey the project does not have (PlanMaxX1F.., PlanMinY1F..).
  std::array<int32_t, 5> PlanMaxX{};
  std::array<int32_t, 5> PlanMinY{};
};

}  // namespace clt
