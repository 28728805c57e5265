// Frame skeleton curves: every CLT wall of a storey becomes an element with its strength at the
// five drift angles; the elements are ordered by frame line and summed into the frame curves.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "limitstrength/LimitInputs.h"
#include "limitstrength/LimitStrength.h"
#include "limitstrength/LimitTables.h"
#include "model/ProjectModel.h"
#include "platform/Numbers.h"

namespace clt {

namespace {

using limit::Direction;
using limit::DirectionData;
using limit::F2;
using limit::Num;

constexpr const char* kExteriorClt = "外1";
constexpr const char* kInteriorClt = "内1";

bool IsElement(const std::string& wallType) { return wallType == kExteriorClt || wallType == kInteriorClt; }

// The element-curve column (1..3: CLT 90 mm x1, x2, x3) of a CLT choice, 0 for
// a choice that names none. Exterior walls take the exterior CLT choice
// (slot 46), interior walls the interior one (slot 52), as the wall tables do.
int CurveColumn(const ProjectModel& m, const std::string& wallType) {
  const std::string& choice = m.GeneralItems[wallType == kExteriorClt ? 46 : 52];
  if (choice == "0") return 1;
  if (choice == "1") return 2;
  if (choice == "2") return 3;
  return 0;
}

// Steps 4 and 5: the frame-wall rows of the walls, then one skeleton row per
// CLT element in wall-table order; returns the skeleton row count (elements + 1).
int CollectElements(const std::vector<WallRowText>& walls, int dir, LimitTextTable& frameWalls,
                    LimitTextTable& skeleton) {
  const DirectionData& d = Direction(dir);
  const int wallCount = static_cast<int>(walls.size()) - 1;
  for (int r = 1; r <= wallCount; ++r) {
    const WallRowText& w = walls[static_cast<size_t>(r)];
    if (w.Y1 == "0") continue;  // no wall in this row
    frameWalls.At(r, 0) = d.DirText;
    frameWalls.At(r, 1) = F2(limit::FrameCoordinate(dir, StrToInt(w.X1), StrToInt(w.Y1)));
    if (w.WallType == "外壁(1)") frameWalls.At(r, 2) = kExteriorClt;
    if (w.WallType == "内壁(1)") frameWalls.At(r, 2) = kInteriorClt;
    frameWalls.At(r, 3) = "無開口";
    frameWalls.At(r, 4) = w.Length;
    frameWalls.At(r, 5) = "1.0";
    frameWalls.At(r, 6) = "1.0";
  }
  int count = 1;
  for (int r = 1; r <= wallCount; ++r) {
    if (!IsElement(frameWalls.At(r, 2))) continue;
    for (int c = 0; c <= 6; ++c) skeleton.At(count, c) = frameWalls.At(r, c);
    ++count;
  }
  return count;
}

// Step 6: the exchange sort over rows 1..m, the all "-1" row m included. It
// is not stable, and the element order inside a frame is what it leaves, so
// it stays this loop. Returns the coordinates of rows 0..m as sorted (each
// read once; they move with their rows).
std::vector<long double> SortByFrame(int dir, int m, LimitTextTable& skeleton) {
  const bool highestFirst = Direction(dir).HighestFirst;
  std::vector<long double> coord(static_cast<size_t>(m) + 1, -1);
  for (int r = 1; r <= m; ++r) coord[static_cast<size_t>(r)] = Num(skeleton.At(r, 1));
  for (int r = 1; r <= m - 1; ++r)
    for (int s = r + 1; s <= m; ++s) {
      long double& cr = coord[static_cast<size_t>(r)];
      long double& cs = coord[static_cast<size_t>(s)];
      if (highestFirst ? cs > cr : cs < cr) {
        for (int c = 0; c <= 6; ++c) std::swap(skeleton.At(r, c), skeleton.At(s, c));
        std::swap(cr, cs);
      }
    }
  return coord;
}

// Steps 7 to 10: element strengths, running frame sums, the frame total on
// the frame's last row.
void FillStrengths(const ProjectModel& m, int rows, const std::vector<long double>& coord, LimitTextTable& t) {
  for (int r = 1; r <= rows; ++r) {
    const std::string& wallType = t.At(r, 2);
    if (!IsElement(wallType)) continue;
    const int column = CurveColumn(m, wallType);
    if (column == 0) continue;  // strengths keep "-1"
    const long double length = Num(t.At(r, 4));
    for (int i = 1; i <= 5; ++i)
      t.At(r, 6 + i) = F2(Num(m.ElementCurveTable[static_cast<size_t>(i)][static_cast<size_t>(column)]) * length *
                          1.0L * 1.0L);
  }
  for (int r = 1; r <= rows; ++r)
    for (int c = 12; c <= 16; ++c) t.At(r, c) = t.At(r, c - 5);
  for (int r = 2; r <= rows; ++r)
    if (coord[static_cast<size_t>(r - 1)] == coord[static_cast<size_t>(r)])
      for (int c = 12; c <= 16; ++c) t.At(r, c) = F2(Num(t.At(r, c)) + Num(t.At(r - 1, c)));
  for (int r = 1; r <= rows - 1; ++r) {
    const long double here = coord[static_cast<size_t>(r)];
    if (coord[static_cast<size_t>(r + 1)] == here && here > -1)
      for (int c = 12; c <= 16; ++c) t.At(r, c) = "0";
  }
}

// Steps 11 to 13: elements and frames of both directions as one grid.
void WriteSkeletonGrid(ProjectModel& m, int storey) {
  const LimitStrengthValues& v = m.Results.LimitStrength;
  const int countX = v.SkeletonRowCount[storey][0], countY = v.SkeletonRowCount[storey][1];
  StringGrid& g = m.Results.Grid(storey == 1 ? "StringGrid61" : "StringGrid62");
  limit::ShapeGrid(g, 17, countX + countY + 1, 0);
  const std::array<const char*, 7> headings = {"方向", "構面", "仕様", "タイプ", storey == 1 ? "長さ" : "有効長",
                                               "開口", "低減"};
  for (int c = 0; c < 7; ++c) g.SetCell(c, 0, headings[static_cast<size_t>(c)]);
  for (int i = 0; i < 5; ++i) {
    g.SetCell(7 + i, 0, limit::kDriftHeadings[static_cast<size_t>(i)]);
    g.SetCell(12 + i, 0, limit::kDriftHeadings[static_cast<size_t>(i)]);
  }
  int row = 1;
  for (int dir = 0; dir < 2; ++dir) {
    const LimitTextTable& t = v.SkeletonTable[storey][dir];
    for (int r = 1; r <= v.SkeletonRowCount[storey][dir]; ++r) {
      if (!(Num(t.At(r, 1)) > -1)) continue;
      g.SetCell(0, row, t.At(r, 0));
      g.SetCell(1, row, Direction(dir).FrameLetter + t.At(r, 1));
      for (int c = 2; c <= 16; ++c) g.SetCell(c, row, t.At(r, c));
      ++row;
    }
  }
  for (int c = 12; c <= 16; ++c)
    for (int r = 1; r <= countX + countY; ++r)
      if (g.Cell(c, r) == "0") g.SetCell(c, r, "");
}

}  // namespace

void BuildFrameSkeletonCurves(ProjectModel& m, int storey) {
  LimitStrengthValues& v = m.Results.LimitStrength;
  for (int dir = 0; dir < 2; ++dir) {
    const DirectionData& d = Direction(dir);
    v.FrameWallTable[storey][dir].Reset(d.FrameWallRows, 13, "0");
    v.SkeletonTable[storey][dir].Reset(d.SkeletonRows, 18, "-1");
    v.FrameWallCount[storey][dir] = 0;
    v.SkeletonRowCount[storey][dir] = 0;
  }
  const bool goesOn = storey == 1 ? (m.StoreyCount == 1 || m.StoreyCount == 2) : m.StoreyCount == 2;
  if (!goesOn) return;
  for (int dir = 0; dir < 2; ++dir) {
    const std::vector<WallRowText> walls = ReadWallTableRows(m, storey, dir);
    LimitTextTable& skeleton = v.SkeletonTable[storey][dir];
    const int rows = CollectElements(walls, dir, v.FrameWallTable[storey][dir], skeleton);
    v.FrameWallCount[storey][dir] = static_cast<int>(walls.size()) - 1;
    v.SkeletonRowCount[storey][dir] = rows;
    const std::vector<long double> coord = SortByFrame(dir, rows, skeleton);
    FillStrengths(m, rows, coord, skeleton);
  }
  WriteSkeletonGrid(m, storey);
}

}  // namespace clt
