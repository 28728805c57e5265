// Shared pieces of the plan-balance steps: the module factor, the unit
// weight and label of a gravity rectangle's kind, the storey's grids.
#pragma once

#include <optional>
#include <string>

#include "model/ProjectModel.h"

namespace clt::planbalance {

// Metres per module (0.91, 0.99, 1.08); none for a module the system does
// not know, where lengths keep their plan units.
inline std::optional<long double> ModuleFactor(int gridModule) {
  switch (gridModule) {
    case 910: return 0.91L;
    case 990: return 0.99L;
    case 1080: return 1.08L;
    default: return std::nullopt;
  }
}

// The square of the factor as the areas use it (written out, not f * f).
inline std::optional<long double> ModuleFactorSquared(int gridModule) {
  switch (gridModule) {
    case 910: return 0.8281L;
    case 990: return 0.9801L;
    case 1080: return 1.1664L;
    default: return std::nullopt;
  }
}

constexpr int kPlanOriginX = 72, kPlanOriginY = 1260;  // grid lines X0, Y0 (plan)
constexpr int kDimLineX = 72, kDimLineY = 1566;        // the same on the balance plans
constexpr int kPlanShift = 306;                        // plan y to balance-plan y

// Plan position of frame line i (X lines: y) or j (Y lines: x).
inline int FrameLinePos(int dir, int line) { return dir == DirX ? 36 + 6 * line : 66 + 6 * line; }

// Label of a gravity rectangle's kind in the eccentricity table; every roof
// kind (7 light to 10 attic storage) is a roof.
inline const char* GravityKindLabel(int kind) {
  if (kind == 1) return "床(1)";
  if (kind == 2) return "床(2)";
  if (kind >= 7 && kind <= 10) return "屋根";
  return "";
}

// Unit weight (kN/m2) of a gravity rectangle's kind from the self-weights
// of the general items; every roof kind weighs as the roof. A kind without
// a self-weight weighs nothing. A self-weight that is not a number stops
// the step with a message naming it.
long double GravityUnitWeight(const ProjectModel& m, int kind);

// What the result tables show where a direction or storey cannot be
// evaluated, in place of a number (the verdict colours read numbers only).
inline constexpr const char* kNotComputable = "算定不可";
inline constexpr const char* kNotScored = "評価不可";

// The eccentricity grid of a storey ("StringGrid13" .. "StringGrid43").
inline std::string EccentricityGridName(int storey) { return "StringGrid" + std::to_string(storey) + "3"; }

}  // namespace clt::planbalance
