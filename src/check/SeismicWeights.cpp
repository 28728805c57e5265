// Seismic weights: unit load times area per building part, the storey
// weights, and the weight grid StringGrid57.
#include <array>

#include "check/RequiredStrength.h"
#include "model/ProjectModel.h"
#include "platform/Numbers.h"
#include "platform/StringGrid.h"

namespace clt {

namespace {

// Two-storey labels of parts 1..38 (index 0 unused); the live loads of the
// first storey, parts 39..46, repeat those of parts 16..23. A one-storey
// grid labels part k with the label of part k + 23.
constexpr std::array<const char*, 39> kPartLabels = {
    "",
    "外壁(1)-3F下", "外壁(2)-3F下", "内壁(1)-3F下", "内壁(2)-3F下",
    "外壁(1)-2F上", "外壁(2)-2F上", "内壁(1)-2F上", "内壁(2)-2F上",
    "妻壁(外壁2F)", "妻壁(内壁2F)", "屋根2F", "3F床(1)", "3F床(2)",
    "積載(2F小屋裏収納)", "積雪(2F)",
    "積載(バルコニー)", "積載(居住・宿泊室)", "積載(事務室)", "積載(教室)",
    "積載(売り場)", "積載(集会室固定席)", "積載(集会室その他)", "積載(書庫・倉庫)",
    "外壁(1)-2F下", "外壁(2)-2F下", "内壁(1)-2F下", "内壁(2)-2F下",
    "外壁(1)-1F上", "外壁(2)-1F上", "内壁(1)-1F上", "内壁(2)-1F上",
    "妻壁(外壁1F)", "妻壁(内壁1F)", "屋根1F", "2F床(1)", "2F床(2)",
    "積載(1F小屋裏収納)", "積雪(1F)",
};

constexpr std::array<const char*, 5> kWeightHeaders = {"　部位", "単位自重", "面積(㎡)", "部位自重", "　計 (Wi)"};
// More rows than any run writes: 46 parts, the header and the one-storey
// total row.
constexpr int kWeightGridRowsMax = 48;

std::string Mask3(long double v) { return FormatFloat("0.000", v); }

// A storey weight into column 4; a weight that shows as "0.000" leaves the
// cell empty.
void SetStoreyWeight(StringGrid& g, int row, long double w) {
  std::string text = Mask3(w);
  if (text != "0.000") g.SetCell(4, row, text);
}

}  // namespace

const char* PartLabel(int part) {
  if (part >= 39 && part <= 46) part -= 23;
  return part >= 1 && part <= 38 ? kPartLabels[static_cast<size_t>(part)] : "";
}

void CalcPartWeights(ProjectModel& m) {
  const int storeys = m.StoreyCount;
  if (storeys != 1 && storeys != 2) return;
  auto& wt = m.WeightTable;
  const int parts = storeys == 2 ? 46 : 23;
  for (int k = 1; k <= parts; ++k) {
    wt[1][k] = m.UnitWeightTable[k][1];
    wt[2][k] = m.PartAreaTable[k][1];
    const long double w = wt[1][k] * wt[2][k];
    // Two storeys keep each part weight as shown; one storey keeps it unrounded.
    wt[3][k] = storeys == 2 ? RoundToMask("0.000", w) : w;
  }
  wt[4][23] = 0.0L;
  for (int k = 1; k <= 23; ++k) wt[4][23] += wt[3][k];
  if (storeys == 2) {
    wt[4][46] = 0.0L;
    for (int k = 24; k <= 46; ++k) wt[4][46] += wt[3][k];
  }

  StringGrid& g = m.Results.Grid("StringGrid57");
  // Every cell below the header goes, labels included: a shorter list must
  // not show the labels of an earlier, longer one in its total row.
  for (int r = 1; r <= kWeightGridRowsMax; ++r)
    for (int c = 0; c <= 4; ++c) g.SetCell(c, r, "");
  for (int c = 0; c <= 4; ++c) g.SetCell(c, 0, kWeightHeaders[static_cast<size_t>(c)]);

  int row = 0, lastUpperRow = 0;
  for (int k = 1; k <= parts; ++k) {
    if (!(wt[3][k] > 0.0L)) continue;
    ++row;
    g.SetCell(0, row, PartLabel(storeys == 2 ? k : k + 23));
    g.SetCell(1, row, Mask3(wt[1][k]));
    g.SetCell(2, row, Mask3(wt[2][k]));
    g.SetCell(3, row, Mask3(wt[3][k]));
    if (k <= 23) lastUpperRow = row;
  }
  g.SetColCount(5);
  g.SetRowCount(storeys == 2 ? row + 1 : row + 2);
  g.FixedCols = 0;
  g.FixedRows = 1;

  if (storeys == 2) {
    // The upper-storey weight closes the upper storey's parts, in whatever
    // row the last of them landed; the first-storey weight closes the list.
    if (lastUpperRow > 0) SetStoreyWeight(g, lastUpperRow, wt[4][23]);
    if (row > lastUpperRow) SetStoreyWeight(g, row, wt[4][46]);
  } else {
    SetStoreyWeight(g, row + 1, wt[4][23]);
  }
}

}  // namespace clt
