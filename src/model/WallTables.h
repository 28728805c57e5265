// The wall tables of the evaluation: one text row of 42 columns per CLT wall,
// per storey and direction, rebuilt at every input check from the plan.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace clt {

constexpr int kWallTableCols = 42;
constexpr int kWallTableLastRowX = 208;  // rows 0..208 of an X table
constexpr int kWallTableLastRowY = 128;  // rows 0..128 of a Y table
constexpr int kWallTableUsedRows = 100;  // builders use rows 1..100

// Columns that carry values; every other column holds "0".
namespace wt {
constexpr int X1 = 1, Y1 = 2, X2 = 3, Y2 = 4, WallType = 5, Length = 7, BaseStrength = 8, BaseStiffness = 9,
              StrengthPerMetre = 19, StiffnessPerMetre = 20, EffectiveLength = 21, Strength = 22,
              Stiffness = 23, LineStrength = 24, LineStiffness = 25, StoreyStrength = 26,
              StoreyStiffness = 27;
}  // namespace wt

// One row: columns 1..42 (column 0 unused), "0" where nothing was written.
struct TWallTableRow {
  std::array<std::string, kWallTableCols + 1> Col;
  TWallTableRow() { Clear(); }
  void Clear() {
    for (int c = 1; c <= kWallTableCols; ++c) Col[static_cast<size_t>(c)] = "0";
  }
  std::string& operator[](int c) { return Col[static_cast<size_t>(c)]; }
  const std::string& operator[](int c) const { return Col[static_cast<size_t>(c)]; }
  bool operator==(const TWallTableRow&) const = default;
};

// Rows 0..208; a Y table uses rows 0..128 only.
using TWallTable = std::array<TWallTableRow, kWallTableLastRowX + 1>;

inline int WallTableLastRow(int dir) { return dir == 0 ? kWallTableLastRowX : kWallTableLastRowY; }

// WallTable1FX is WallTable[1][DirX]; storeys 1..4, index 0 unused.
using WallTableSet = std::array<std::array<TWallTable, 2>, 5>;
using WallTableCounts = std::array<std::array<int32_t, 2>, 5>;

}  // namespace clt
