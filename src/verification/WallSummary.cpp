#include "verification/WallSummary.h"

#include <algorithm>
#include <array>

#include "model/ProjectModel.h"
#include "platform/Numbers.h"

namespace clt {

namespace {

constexpr std::array<const char*, 13> kHeads = {"方向", "通", "始点", "仕様", "壁長", "基準耐", "基準剛",
                                                "耐力", "剛性", "耐小計", "剛小計", "耐力計", "剛性計"};

// Modules from grid line X0 (x 72) and from grid line Y0 (y 1260).
std::string ModulesFromX0(const std::string& x) {
  return "X" + FormatFloat("0.00", (StrToInt(x) - 72) / 36.0L);
}
std::string ModulesFromY0(const std::string& y) {
  return "Y" + FormatFloat("0.00", (1260 - StrToInt(y)) / 36.0L);
}

// Columns 0..10 of one wall: an X wall is named by its Y grid line and its
// left end, a Y wall by its X grid line and its lower end.
void WriteWallRow(StringGrid& g, int row, const TWallTableRow& w, Dir dir) {
  const std::string lineX = ModulesFromX0(w[wt::X1]), lineY = ModulesFromY0(w[wt::Y1]);
  g.SetCell(0, row, dir == DirX ? "X" : "Y");
  g.SetCell(1, row, dir == DirX ? lineY : lineX);
  g.SetCell(2, row, dir == DirX ? lineX : lineY);
  g.SetCell(3, row, w[wt::WallType]);
  g.SetCell(4, row, w[wt::Length]);
  g.SetCell(5, row, w[wt::BaseStrength]);
  g.SetCell(6, row, w[wt::BaseStiffness]);
  g.SetCell(7, row, w[wt::Strength]);
  g.SetCell(8, row, w[wt::Stiffness]);
  // A frame line's subtotals stand in its last row only ("0" elsewhere).
  g.SetCell(9, row, w[wt::LineStrength] != "0" ? w[wt::LineStrength] : "");
  g.SetCell(10, row, w[wt::LineStiffness] != "0" ? w[wt::LineStiffness] : "");
}

// One direction's block: table rows 1..n at grid rows first..first+n-1, and
// the direction's totals in the block's last row. An empty block has no
// row of its own, so its totals are not written (they would land on the
// head row or the separator row).
void WriteBlock(StringGrid& g, int first, const TWallTable& table, int n, Dir dir) {
  for (int i = 1; i <= n; ++i)
    if (table[static_cast<size_t>(i)][wt::X1] != "0") WriteWallRow(g, first + i - 1, table[static_cast<size_t>(i)], dir);
  if (n < 1) return;
  const TWallTableRow& last = table[static_cast<size_t>(n)];
  g.SetCell(11, first + n - 1, last[wt::StoreyStrength]);
  g.SetCell(12, first + n - 1, last[wt::StoreyStiffness]);
}

}  // namespace

std::string WallSummaryGridName(int storey) {
  if (storey == 1) return "StringGrid11";
  if (storey == 2) return "StringGrid21";
  return {};
}

void FillWallSummary(ProjectModel& m, int storey) {
  const std::string name = WallSummaryGridName(storey);
  if (name.empty()) return;
  const int nX = std::clamp(m.WallTableCount[storey][DirX], 0, WallTableLastRow(DirX));
  const int nY = std::clamp(m.WallTableCount[storey][DirY], 0, WallTableLastRow(DirY));
  StringGrid& g = m.Results.Grid(name);
  g.SetColCount(13);
  g.SetRowCount(nX + nY + 2);
  g.FixedRows = 1;
  // Cells of an earlier, longer run would show again once the grid grows.
  g.ClearCells();
  for (int c = 0; c < 13; ++c) g.SetCell(c, 0, kHeads[static_cast<size_t>(c)]);
  WriteBlock(g, 1, m.WallTable[storey][DirX], nX, DirX);
  // Row nX + 1 stays empty between the blocks.
  WriteBlock(g, nX + 2, m.WallTable[storey][DirY], nY, DirY);
}

}  // namespace clt
