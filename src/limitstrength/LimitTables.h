// The constants and per-direction data of the limit strength calculation: drift angles, table
// sizes, and what tells the X frames from the Y frames.
#pragma once

#include <array>
#include <string>

namespace clt {
class StringGrid;
}

namespace clt::limit {

// Drift angles 1/200, 1/120, 1/60, 1/30, 1/15 as denominators (j = 1..5 at index j - 1).
constexpr std::array<int, 5> kDriftDenominators = {200, 120, 60, 30, 15};
constexpr std::array<const char*, 5> kDriftHeadings = {"1/200", "1/120", "1/60", "1/30", "1/15"};

// What differs between the two directions of a storey.
struct DirectionData {
  const char* DirText;      // column 0 of the tables and grids
  const char* FrameLetter;  // a frame is named by this letter and its coordinate
  int FrameWallRows;        // rows 0..n-1 of the frame-wall table
  int SkeletonRows;         // rows of the skeleton table
  int CurveRows;            // rows of the frame-curve and storey-curve tables
  bool HighestFirst;        // X frames from the highest coordinate down, Y from the lowest up
};

inline const DirectionData& Direction(int dir) {
  static const std::array<DirectionData, 2> kData = {{
      {"X", "Y", 209, 401, 201, true},   // X: horizontal walls, frames along y
      {"Y", "X", 109, 201, 101, false},  // Y: vertical walls, frames along x
  }};
  return kData[static_cast<size_t>(dir)];
}

// Frame coordinate of a wall in modules: X frames from grid line Y0 (y = 1260)
// by the wall's Y1, Y frames from grid line X0 (x = 72) by its X1.
inline long double FrameCoordinate(int dir, int x1, int y1) {
  return dir == 0 ? static_cast<long double>(1260 - y1) / 36 : static_cast<long double>(x1 - 72) / 36;
}

// A table cell read as a number.
long double Num(const std::string& text);
// Rounding to a display mask, the value read back.
long double R0(long double v);
long double R2(long double v);
long double R3(long double v);
std::string F2(long double v);

// Gives a result grid the shape a step writes it in, every cell emptied
// first so that no text of a longer earlier run shows: `cols` columns,
// `rows` rows, one fixed row, `fixedCols` fixed columns, rows 18 pixels high.
void ShapeGrid(StringGrid& g, int cols, int rows, int fixedCols);

}  // namespace clt::limit
