// Typed values that the plan-balance check and the moderate-earthquake
// evaluation keep for the balance plans, the later steps and printing.
// Per storey and direction as [storey 1..4][DirX / DirY]; frame-line arrays
// run over the lines 1..204 (X, total at 205) or 1..126 (Y, total at 127).
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace clt {

namespace verification_detail {
template <class T> using ByStoreyDir = std::array<std::array<T, 2>, 5>;
template <class T> using ByStorey = std::array<T, 5>;
}  // namespace verification_detail

// Frame lines per direction and the slot of the storey total.
constexpr int kFrameLines[2] = {204, 126};
constexpr int kFrameLineTotal[2] = {205, 127};
// Gravity rectangles a storey can hold (every per-rectangle table holds all).
constexpr int kGravityRects = 70;

using FrameLineValues = std::array<long double, 209>;
using FrameLineInts = std::array<int32_t, 209>;
using FrameLineTexts = std::array<std::string, 209>;
using FrameLineFlags = std::array<bool, 209>;
using GravityValues = std::array<long double, kGravityRects + 1>;  // [1..70]
using GravityInts = std::array<int32_t, kGravityRects + 1>;
using GravityTexts = std::array<std::string, kGravityRects + 1>;

struct VerificationValues {
  template <class T> using ByStoreyDir = verification_detail::ByStoreyDir<T>;
  template <class T> using ByStorey = verification_detail::ByStorey<T>;

  // ---- stiffness moments per frame line (rigidity plan) ----
  // Coordinate of each line with stiffness in metres from grid line Y0 (X
  // lines) or X0 (Y lines), "0.00"; Y: [127] the sum of the coordinates.
  ByStoreyDir<FrameLineValues> FrameLineCoord{};
  // Stiffness x coordinate, "0"; [205] / [127] the sums.
  ByStoreyDir<FrameLineValues> StiffnessMoment{};
  // Dimensions of the rigidity plan, entry k = 1..: the k-th line with a
  // coordinate above 0, in line order. Value, its "0.00" text ("0" where
  // none), the canvas offset of the dimension line, the canvas position of
  // the line's walls (x for Y lines, y + 306 for X lines), the label corner
  // and whether the plan draws it.
  ByStoreyDir<FrameLineValues> RigidityDimValue{};
  ByStoreyDir<FrameLineTexts> RigidityDimText{};
  ByStoreyDir<FrameLineInts> RigidityDimLine{}, RigidityWallPos{};
  ByStoreyDir<FrameLineInts> RigidityLabelLeft{}, RigidityLabelTop{};
  ByStoreyDir<FrameLineFlags> RigidityDimShown{};

  // ---- torsional stiffness (torsion plan) ----
  // Distance of each line from the centre of rigidity, "0.00", and the term
  // K x d^2 ("0"; storey 1 Y lines "0.00"); [205] / [127] the totals.
  ByStoreyDir<FrameLineValues> TorsionArm{}, TorsionStiffness{};
  // Dimension entries from index 0: wall line position (canvas x for Y,
  // canvas y for X), dimension-line offset, distance text, label corner and
  // whether the plan draws it. TorsionWallCount: entries with a wall line.
  ByStoreyDir<FrameLineInts> TorsionWallPos{}, TorsionDimLine{};
  ByStoreyDir<FrameLineTexts> TorsionArmText{};
  ByStoreyDir<FrameLineInts> TorsionLabelLeft{}, TorsionLabelTop{};
  ByStoreyDir<FrameLineFlags> TorsionDimShown{};
  ByStoreyDir<int> TorsionWallCount{};

  // ---- centre of gravity (gravity plan and eccentricity tables) ----
  // Per rectangle i = 1..count: area (m2), unit weight used (kN/m2),
  // moments area x weight x centroid (kN m) and the centroid texts ("0.00",
  // empty where the rectangle has no extent in that direction).
  ByStorey<GravityValues> GravityRectArea{}, GravityUnitWeight{};
  ByStoreyDir<GravityValues> GravityMoment{};
  ByStoreyDir<GravityTexts> CentroidText{};
  // Sums apart from the rectangle slots: the storey's own (area x weight,
  // moments) and those of the storey with every storey above it.
  ByStorey<long double> GravityWeightSum{}, GravityWeightAllSum{};
  ByStoreyDir<long double> GravityMomentSum{}, GravityMomentAllSum{};
  // Dimension line of rectangle i's centroid (X: y of the horizontal line,
  // Y: x of the vertical line) and its label corner; GravityDimShown: drawn.
  ByStoreyDir<GravityInts> GravityDimLine{}, GravityLabelLeft{}, GravityLabelTop{};
  ByStoreyDir<std::array<bool, kGravityRects + 1>> GravityDimShown{};

  // A direction with a strength total above 0 but no stiffness: its elastic
  // radius, eccentricity ratio and Fe cannot be computed.
  ByStoreyDir<bool> EccentricityNotEvaluable{};

  // ---- storey strength ----
  // The storey total of the frame-line strengths, "0.00", before any
  // reduction (the reduced one is ProjectModel::StoreyStrength).
  ByStoreyDir<long double> StoreyStrengthTotal{};

  // ---- moderate-earthquake summary ----
  // Score S / Qi of each storey and direction; ModerateScored is false where
  // the storey could not be evaluated (Qi <= 0, or no Fe), which gives no
  // score and no rating.
  ByStoreyDir<long double> ModerateScore{};
  ByStoreyDir<bool> ModerateScored{};
  std::array<long double, 2> ModerateScoreMinDir{};  // ModerateScoreMinX / Y
  long double ModerateScoreMin = 0.0L;
  bool ModerateRated = false;           // every storey and direction scored
  std::string ModerateScoreMinText;     // "0.00", empty without a rating
};

}  // namespace clt
