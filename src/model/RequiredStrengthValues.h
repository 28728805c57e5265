// Typed values that the required strength (unit loads, part areas, seismic
// weights, natural period, storey shear) keeps for the later steps and for
// printing.
#pragma once

#include <array>
#include <string>

namespace clt {

// The areas (m2) of the 23 building parts of one storey as measured on its
// plan, in the order of rows 1..23 of PartAreaTable (index 0 unused): 1..4
// zero, 5..8 wall bands, 9..10 gable walls, 11 roof, 12..13 slabs, 14 attic
// storage, 15 snow, 16..23 live loads.
struct StoreyPartAreas {
  std::array<long double, 24> Row{};
  bool operator==(const StoreyPartAreas&) const = default;
};

// Rows of StoreyShearTable: storey 4, 3, 2, 1 in rows 1..4.
constexpr int ShearTableRow(int storey) { return 5 - storey; }

// Columns of StoreyShearTable.
enum ShearColumn : int {
  scStorey = 1, scWi = 2, scSumWi = 3, scAlpha = 4, scAi = 5, scZ = 6, scRt = 7, scCi = 8, scCg = 9, scQi = 10
};

struct RequiredStrengthValues {
  // The first-storey areas that the last one-storey measuring produced; the
  // two-storey areas take them as their rows 28..46.
  StoreyPartAreas FirstStoreyAreas;

  // [1..5][1..2]: [1][1] h, [2][1] T (rounded to 0.001), [3][1] Tc,
  // [4][1] Rt rounded to 0.01; every other cell 0.
  std::array<std::array<long double, 3>, 6> PeriodTable{};
  // Rt unrounded: the one the storey shear uses.
  long double VibrationFactorRt = 0.0L;

  // [column 1..11][row 1..4] (see ShearColumn, ShearTableRow).
  std::array<std::array<long double, 5>, 12> StoreyShearTable{};
  // Qi of storeys 1 and 2 (StoreyShear2F is 0 for one storey).
  long double StoreyShear1F = 0.0L, StoreyShear2F = 0.0L;

  // Qi of the storey; 0 for a storey the last run did not give one.
  long double StoreyShear(int storey) const {
    return storey == 1 ? StoreyShear1F : storey == 2 ? StoreyShear2F : 0.0L;
  }
  // A storey is scored against its required strength only when Qi is above
  // zero: a zero or negative Qi (no weight, no height) makes any ratio
  // meaningless, so the storey is reported as not evaluable instead.
  bool Evaluable(int storey) const { return StoreyShear(storey) > 0.0L; }
};

// The line that reports a storey whose required strength is zero or below.
inline std::string NotEvaluableLine(int storey) {
  const char* name = storey == 2 ? "２階" : "１階";
  return std::string(name) + "の必要耐力 Qi が 0 以下のため、" + name + "は評価できません（重量・高さの入力を確認してください）";
}

}  // namespace clt
